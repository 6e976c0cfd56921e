#pragma once

#include "windowstate.h"

#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/qt/native.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <map>

// A fresh window and exercise state for one test. The boxes the window shows are recorded
// instead of being shown.
class WindowFixture
{
public:
    WindowFixture()
    {
        static int argc = 0;
        static TApplication application(argc, nullptr);
        ::resetExercise();
        accueil::Fm = new accueil::TFm;
        SetBoxObserver([this](const TShownBox& box) { boxes.push_back(box); });
    }
    ~WindowFixture()
    {
        SetBoxObserver({});
        delete accueil::Fm;
        accueil::Fm = nullptr;
    }
    WindowFixture(const WindowFixture&) = delete;
    WindowFixture& operator=(const WindowFixture&) = delete;

    // Shows the window and waits until it can take the keyboard.
    static void show()
    {
        accueil::Fm->Show();
        QWidget* window = accueil::Fm->Native().window;
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
    }

    static void click(TControl* control)
    {
        QTest::mouseClick(control->Native().widget, Qt::LeftButton);
    }
    // Checks a radio button or ticks the check box as the pupil's click does.
    static void choose(TControl* control)
    {
        auto* button = static_cast<QAbstractButton*>(control->Native().widget);
        if (!button->isChecked())
            button->click();
    }
    static void type(TEdit* edit, const QString& text)
    {
        auto* line = static_cast<QLineEdit*>(edit->Native().widget);
        line->clear();
        QTest::keyClicks(line, text);
    }

    static void setExercise(const QList<int>& operands, const QByteArray& signs)
    {
        ::setExercise({operands.begin(), operands.end()}, signs.toStdString());
    }

    // The texts shown so far, and forgets them.
    QStringList takeTexts()
    {
        QStringList texts;
        for (const TShownBox& box : boxes)
            texts << QString::fromStdString(box.text);
        boxes.clear();
        return texts;
    }

    std::vector<TShownBox> boxes;
};

// Each control of the window by its name.
inline const std::map<QString, TControl*> controlsByName()
{
    std::map<QString, TControl*> controls;
    for (const auto& [name, control] : windowControls())
        controls.emplace(QString::fromStdString(name), control);
    return controls;
}

inline QString nameOf(const QWidget* widget)
{
    for (const auto& [name, control] : controlsByName())
        if (control->Native().widget == widget)
            return name;
    return widget ? widget->metaObject()->className() : QStringLiteral("none");
}

// What the pupil can see of every control: place, size, visibility and text.
inline QStringList layoutSnapshot()
{
    QStringList rows;
    for (const auto& [name, control] : controlsByName()) {
        const QWidget* w = control->Native().widget;
        const QVariant text =
            w->property("text").isValid() ? w->property("text") : w->property("plainText");
        rows << QStringLiteral("%1 %2,%3 %4x%5 %6 [%7]")
                    .arg(name)
                    .arg(w->x())
                    .arg(w->y())
                    .arg(w->width())
                    .arg(w->height())
                    .arg(control->Visible() ? "shown" : "hidden")
                    .arg(text.toString());
    }
    return rows;
}

// A real box as the pupil met it.
struct SeenBox
{
    QString caption, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    bool plainText = false, modal = false, centred = false, focusOnOk = false;
    bool closedByKey = false, fitsOnScreen = false;
    // Transient for the program's window and without a minimise button of its own.
    bool keptWithWindow = false;
    QString accessibleText;
};

// Waits for the real box to come up, reads it as the pupil sees it and closes it with key.
// Whatever goes wrong, the box is closed, so a failure never leaves the test waiting.
inline void closeRealBoxWith(Qt::Key key, SeenBox& seen)
{
    QTimer::singleShot(0, [key, &seen] {
        QMessageBox* box = nullptr;
        const bool active = QTest::qWaitFor([&box] {
            box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            return box && box->isActiveWindow();
        });
        if (!box)
            return;
        if (!active) {
            box->reject();
            return;
        }
        seen.caption = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        for (QAbstractButton* button : box->buttons())
            seen.buttons << button->text();
        seen.plainText = box->textFormat() == Qt::PlainText;
        seen.modal = box->isModal();
        const QPoint screenCentre = box->screen()->availableGeometry().center();
        seen.centred = (box->frameGeometry().center() - screenCentre).manhattanLength() < 4;
        seen.focusOnOk = QApplication::focusWidget() == box->buttons().value(0);
        seen.fitsOnScreen = box->screen()->availableGeometry().contains(box->frameGeometry());
        seen.keptWithWindow = box->windowHandle()->transientParent() ==
                                  accueil::Fm->Native().window->windowHandle() &&
                              !(box->windowFlags() & Qt::WindowMinimizeButtonHint);
        if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
            seen.accessibleText = label->accessibleName();
        QTest::keyClick(QApplication::focusWidget(), key);
        seen.closedByKey = !box->isVisible();
        if (!seen.closedByKey)
            box->reject();
    });
}
