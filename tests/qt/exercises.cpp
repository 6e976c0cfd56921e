// Qt's side of the exercises' runners (tests/runners): the real window on Qt's widgets, on the
// offscreen platform. A radio button or the check box is checked as its click checks it, a
// button is clicked with the mouse, and a text is typed key by key; a text that holds a control
// character, which a key would act on instead of typing, comes as pasted. Here also the boxes
// as Qt draws them, the real QMessageBox met and closed as the pupil does.
#define DOCTEST_CONFIG_IMPLEMENT
#include "window.h"

#include "fixture.h"

#include "platform/application.h"
#include "platform/qt/native.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <algorithm>

// A text that differs is shown.
namespace doctest {

template <> struct StringMaker<QString>
{
    static String convert(const QString& text) { return text.toUtf8().constData(); }
};

} // namespace doctest

using accueil::Fm;

namespace {

// The pupil reaches only a window on the screen.
void shown()
{
    QWidget* window = Fm->Native().window;
    if (window->isVisible())
        return;
    Fm->Show();
    window->activateWindow();
    REQUIRE(QTest::qWaitForWindowActive(window));
}

} // namespace

void choose(TControl* control)
{
    shown();
    auto* button = static_cast<QAbstractButton*>(control->Native().widget);
    if (!button->isChecked())
        button->click();
}

void click(TControl* control)
{
    shown();
    QTest::mouseClick(control->Native().widget, Qt::LeftButton);
}

void type(TEdit* box, const String& text)
{
    shown();
    auto* line = static_cast<QLineEdit*>(box->Native().widget);
    const QString typed = QString::fromStdString(text);
    line->clear();
    if (std::all_of(typed.begin(), typed.end(), [](QChar c) { return c.isPrint(); }))
        QTest::keyClicks(line, typed);
    else
        line->insert(typed);
}

// As Qt has it: place, size, visibility, checked state and the length of the text.
std::vector<String> layout()
{
    std::vector<String> rows;
    for (const auto& [name, control] : windowControls()) {
        const QWidget* w = control->Native().widget;
        const QVariant text =
            w->property("text").isValid() ? w->property("text") : w->property("plainText");
        const auto* button = qobject_cast<const QAbstractButton*>(w);
        rows.push_back(QStringLiteral("%1 %2,%3 %4x%5 %6 %7 [%8]")
                           .arg(QString::fromStdString(name))
                           .arg(w->x())
                           .arg(w->y())
                           .arg(w->width())
                           .arg(w->height())
                           .arg(w->isVisibleTo(w->window()) ? "shown" : "hidden")
                           .arg(button && button->isChecked() ? 1 : 0)
                           .arg(text.toString().size())
                           .toStdString());
    }
    return rows;
}

void showWindow()
{
    shown();
}

void focus(TControl* control)
{
    control->Native().widget->setFocus(Qt::TabFocusReason);
}

void pressTab()
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
}

String focused()
{
    const QWidget* focus = QApplication::focusWidget();
    for (const auto& [name, control] : windowControls())
        if (control->Native().widget == focus)
            return name;
    return "none";
}

const String boxCaption = "tst_exercises";

namespace {

// Shows the real box instead of recording it, until the end of the scope.
struct RealBoxes
{
    explicit RealBoxes(Window& window) : window(window) { SetBoxObserver({}); }
    ~RealBoxes()
    {
        Window& recorded = window;
        SetBoxObserver([&recorded](const TShownBox& box) { recorded.boxes.push_back(box); });
    }
    RealBoxes(const RealBoxes&) = delete;
    RealBoxes& operator=(const RealBoxes&) = delete;

    Window& window;
};

// The error box as the pupil meets it, then the same exercise answered again.
TEST_CASE("the real error box")
{
    Window window;
    start("add", {8, -3}, "+");
    type(Fm->Edit1, "<b>5</b>");
    const auto before = layout();
    SeenBox seen;
    {
        const RealBoxes real(window);
        closeRealBoxWith(Qt::Key_Escape, seen);
        click(Fm->valid);
    }
    CHECK(seen.icon == QMessageBox::Critical);
    CHECK(seen.caption == "tst_exercises");
    CHECK(seen.text == "'<b>5</b>' is not a valid integer value.");
    CHECK(seen.accessibleText == "'<b>5</b>' is not a valid integer value.");
    CHECK(seen.plainText);
    CHECK(seen.buttons == QStringList{"OK"});
    CHECK(seen.modal);
    CHECK(seen.focusOnOk);
    CHECK(seen.closedByKey);
    CHECK(layout() == before);

    type(Fm->Edit1, "5");
    click(Fm->valid);
    CHECK(window.texts() == std::vector<String>{message("bravo")});
}

// A pasted page: the box still fits on the screen with its "OK" in reach, draws the text
// shortened in the middle, and gives a screen reader the whole of it.
TEST_CASE("the error box for a pasted page")
{
    Window window;
    start("add", {8, -3}, "+");
    const QString page = "1" + QString((1 << 20) - 2, QChar('7')) + "x";
    Fm->Edit1->Text(page.toStdString());
    SeenBox seen;
    {
        const RealBoxes real(window);
        closeRealBoxWith(Qt::Key_Escape, seen);
        click(Fm->valid);
    }
    CHECK(seen.accessibleText == "'" + page + "' is not a valid integer value.");
    CHECK(seen.text.size() < 500);
    CHECK(seen.text.startsWith("'17777"));
    CHECK(seen.text.endsWith("is not a valid integer value."));
    CHECK(seen.text.contains(QChar(0x2026)));
    CHECK(seen.fitsOnScreen);
    CHECK(seen.focusOnOk);
    CHECK(seen.closedByKey);
    CHECK(seen.buttons == QStringList{"OK"});
    CHECK(QString::fromStdString(Fm->Edit1->Text()) == page);

    type(Fm->Edit1, "5");
    click(Fm->valid);
    CHECK(window.texts() == std::vector<String>{message("bravo")});
}

// The pupil's text is drawn as a unit of its own direction where it could turn the sentence
// around, whatever bidirectional controls it holds, and as typed where it could not; a screen
// reader hears the sentence exactly, every character of it.
TEST_CASE("the error box isolates the answer")
{
    struct Row
    {
        const char* name;
        QString typed, drawn, heard;
    };
    const QString fsi(QChar(0x2068)), pdi(QChar(0x2069)), lri(QChar(0x2066));
    const QString rlo(QChar(0x202e)), lrm(QChar(0x200e));
    const Row rows[] = {
        {"Hebrew", "אבג", lrm + "'" + fsi + "אבג" + pdi + "'", "אבג"},
        {"right-to-left override", rlo + "12", lrm + "'" + fsi + rlo + "12" + pdi + "'",
         rlo + "12"},
        {"an isolate closed too soon", pdi + rlo + "12", lrm + "'" + fsi + rlo + "12" + pdi + "'",
         pdi + rlo + "12"},
        {"an isolate left open", lri + "12", lrm + "'" + fsi + lri + "12" + pdi + pdi + "'",
         lri + "12"},
        {"NUL", QString("12") + QChar(0) + "34", "'12" + QString(QChar(0x2400)) + "34'",
         QString("12") + QChar(0x2400) + "34"},
        {"Latin", "abc", "'abc'", "abc"},
    };
    for (const Row& row : rows) {
        INFO("row: ", row.name);
        Window window;
        start("add", {8, -3}, "+");
        Fm->Edit1->Text(row.typed.toStdString());
        SeenBox seen;
        const RealBoxes real(window);
        closeRealBoxWith(Qt::Key_Return, seen);
        click(Fm->valid);
        CHECK(seen.text == row.drawn + " is not a valid integer value.");
        CHECK(seen.accessibleText == "'" + row.heard + "' is not a valid integer value.");
    }
}

// The program's own messages are drawn whole, however long.
TEST_CASE("long messages drawn whole")
{
    Window window;
    choose(Fm->add);
    SeenBox seen;
    const RealBoxes real(window);
    closeRealBoxWith(Qt::Key_Return, seen);
    click(Fm->help);
    CHECK(seen.text.toStdString() == message("differentSigns"));
    CHECK(seen.accessibleText.toStdString() == message("differentSigns"));
    CHECK(seen.fitsOnScreen);
}

} // namespace

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    return doctest::Context(argc, argv).run();
}
