/*
 * Qt Test cases for the main window: the controls as laid out at start, then the window's size and
 * scrolling, hints, accessible names and notifications, stacking, the reminder memo, click areas,
 * focus, the answer boxes and quitting. Expected controls come from the shared window table
 * through caseRows into Control rows, which the data functions turn into QTest rows. Each case
 * builds a WindowFixture, and most show it, then reach controls through Fm or controlsByName and
 * their native Qt widgets. NotificationsShown watches the Show events of the whole application to
 * record what accessible notifications say.
 */
#include "cases.h"
#include "fixture.h"
// Out of moc's sight, as in cases.h.
#ifndef Q_MOC_RUN
#include "tables/window.h"
#endif

#include "platform/speech.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

#include <optional>
#include <string>
#include <vector>

using accueil::Fm;

// A control of the window as designed, in the table that every platform's tests share.
struct Control
{
    // The key into controlsByName and the QTest row name.
    std::string name;
    std::optional<std::string> caption;     // nothing: another test reads its text
    std::vector<std::optional<int>> bounds; // a size of nothing: the size of what it says
    // Whether it is visible at start.
    bool shown = false;
    // The expected pixel size of its font.
    int fontPx = 0;
    // Expected tooltip and accessible description alike; empty when it has none.
    std::string hint;
    // Set when the screen-reader name differs from the caption; otherwise the caption serves.
    std::optional<std::string> accessibleName;
};

CASES_ROW(Control, name, caption, bounds, shown, fontPx, hint, accessibleName)

// The notifications that showed while it lived, with what they said: what a screen reader says
// of them when they show.
class NotificationsShown : public QObject
{
public:
    // A filter on qApp sees events of every object; the destructor removes it, so it never
    // outlives this object.
    NotificationsShown() { qApp->installEventFilter(this); }
    ~NotificationsShown() override { qApp->removeEventFilter(this); }

    QStringList texts;

protected:
    // Only Show events of objects whose accessible role is Notification are recorded; returning
    // false lets every event go on as usual.
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object))
                if (face->role() == QAccessible::Notification)
                    texts << face->text(QAccessible::Name);
        return false;
    }
};

class TestWindow : public QObject
{
    Q_OBJECT

private:
    static QWidget* focused() { return QApplication::focusWidget(); }

    static std::vector<Control> designedControls()
    {
        return caseRows<Control>(calsigno::tables::window, "controls");
    }

private slots:
    void controlsAtStart_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("place");
        QTest::addColumn<QSize>("size"); // not valid: the size of what it says
        QTest::addColumn<bool>("visible");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("fontPx");
        for (const Control& control : designedControls()) {
            const std::vector<std::optional<int>>& bounds = control.bounds;
            // Bounds are left, top, width and height; left and top must be given, while a missing
            // width or height leaves an invalid QSize, so the size is not compared.
            QVERIFY(bounds.size() == 4 && bounds[0] && bounds[1]);
            const QSize size = bounds[2] && bounds[3] ? QSize(*bounds[2], *bounds[3]) : QSize();
            // A null caption stays a null QString: another test reads that control's text.
            const QString caption =
                control.caption ? QString::fromStdString(*control.caption) : QString();
            QTest::newRow(control.name.c_str())
                << QString::fromStdString(control.name) << QPoint(*bounds[0], *bounds[1]) << size
                << control.shown << caption << control.fontPx;
        }
    }
    void controlsAtStart()
    {
        QFETCH(QString, name);
        QFETCH(QPoint, place);
        QFETCH(QSize, size);
        QFETCH(bool, visible);
        QFETCH(QString, caption);
        QFETCH(int, fontPx);

        WindowFixture window;
        WindowFixture::show();
        TControl* control = controlsByName().at(name);
        QWidget* widget = control->Native().widget;
        // Where it lies on the form, whatever the widget it stands on there.
        QCOMPARE(widget->mapTo(Fm->Native().surface, QPoint()), place);
        QCOMPARE(QPoint(control->Left(), control->Top()), place);
        if (size.isValid())
            QCOMPARE(widget->size(), size);
        QCOMPARE(control->Visible(), visible);
        QCOMPARE(widget->isVisible(), visible);
        if (!caption.isNull())
            QCOMPARE(widget->property("text").toString(), caption);
        QCOMPARE(widget->font().pixelSize(), fontPx);
        // The face drawn: Comic Sans MS where the machine has it, else its free look-alike.
        const QString face =
            QFontDatabase::hasFamily("Comic Sans MS") ? "Comic Sans MS" : "Comic Neue";
        QCOMPARE(QFontInfo(widget->font()).family(), face);
        // Checkable buttons start unchecked.
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            QVERIFY(!button->isChecked());
    }

    void windowAtStart()
    {
        WindowFixture window;
        WindowFixture::show();
        QWidget* top = Fm->Native().window;
        QCOMPARE(top->windowTitle(), QString("CALSIGNO"));
        const std::vector<int> client = caseRows<int>(calsigno::tables::window, "client");
        QCOMPARE(client.size(), std::size_t{2});
        QCOMPARE(top->size(), QSize(client[0], client[1]));
        QCOMPARE(top->pos(), QPoint(118, 125));
        QVERIFY(!top->windowIcon().isNull());
        // The memo's base and the label's background take the window's button colour.
        QCOMPARE(Fm->Memo->Native().widget->palette().color(QPalette::Base),
                 top->palette().color(QPalette::Button));
        QCOMPARE(Fm->Label1->Native().widget->palette().color(QPalette::Window),
                 top->palette().color(QPalette::Button));
    }

    // Made smaller than its controls, the window scrolls; the controls keep their places.
    void smallWindowScrolls()
    {
        WindowFixture window;
        WindowFixture::show();
        auto* area = Fm->Native().window->findChild<QScrollArea*>();
        // 300 by 200 is smaller than the controls; QTRY waits until the scroll bars have been laid
        // out.
        Fm->Native().window->resize(300, 200);
        QTRY_VERIFY(area->horizontalScrollBar()->isVisible());
        QVERIFY(area->verticalScrollBar()->isVisible());
        // Button1 keeps its place and size on the form while the window scrolls.
        QCOMPARE(Fm->Button1->Native().widget->geometry(), QRect(432, 144, 81, 25));
        Fm->Native().window->resize(700, 500);
        QTRY_VERIFY(!area->horizontalScrollBar()->isVisible());
    }

    // The scroll bars come for the controls' places on the form, not the places of their
    // widgets within whatever they stand on: the radio buttons stand on their group.
    void extentOfRadioButtons()
    {
        WindowFixture window;
        TForm form;
        new TRadioButton(&form, {56, 112, 145, 17}, "Additions uniquement");
        new TRadioButton(&form, {56, 160, 121, 17}, "Sommes algébriques");
        form.Show();
        // The minimum size reaches the farthest right and bottom edges: 56 + 145 = 201 wide and
        // 160 + 17 = 177 high.
        QCOMPARE(form.Native().surface->minimumSize(), QSize(56 + 145, 160 + 17));
    }

    void hints_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("hint");
        for (const Control& control : designedControls())
            QTest::newRow(control.name.c_str())
                << QString::fromStdString(control.name) << QString::fromStdString(control.hint);
    }
    void hints()
    {
        QFETCH(QString, name);
        QFETCH(QString, hint);
        WindowFixture window;
        QWidget* widget = controlsByName().at(name)->Native().widget;
        QCOMPARE(widget->toolTip(), hint);
        QCOMPARE(widget->accessibleDescription(), hint);
        // The 2500 ms duration applies only to controls with a hint; every control's style waits
        // 500 ms before showing one.
        if (!hint.isEmpty())
            QCOMPARE(widget->toolTipDuration(), 2500);
        QCOMPARE(widget->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 500);
    }

    // What a screen reader names each control by: its own name where it has one, else what it
    // says. op says the operation, which a test of its own reads.
    void accessibleNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("accessible");
        for (const Control& control : designedControls()) {
            // The accessible name if given, else the caption, else empty; controls with neither
            // get no row.
            const QString accessible = QString::fromStdString(
                control.accessibleName.value_or(control.caption.value_or(std::string())));
            if (!accessible.isEmpty())
                QTest::newRow(control.name.c_str())
                    << QString::fromStdString(control.name) << accessible;
        }
    }
    void accessibleNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, accessible);
        WindowFixture window;
        QAccessibleInterface* face =
            QAccessible::queryAccessibleInterface(controlsByName().at(name)->Native().widget);
        QVERIFY(face);
        QCOMPARE(face->text(QAccessible::Name), accessible);
    }

    // A screen reader hears the operation as it is written on the window.
    void operationIsReadAloud()
    {
        WindowFixture window;
        WindowFixture::choose(Fm->soust);
        Fm->Button2->Click();
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(Fm->op->Native().widget);
        QCOMPARE(face->text(QAccessible::Name).toStdString(), Fm->op->Caption());
        // An empty caption would make the comparison above pass without showing anything.
        QVERIFY(!Fm->op->Caption().empty());
    }

    // A pupil who cannot see the screen is told each exercise drawn, by a notification that
    // shows nothing, and hears it again with each box that answers it; the focus stays where it
    // was, the same exercise drawn again is told again.
    void exerciseIsToldToScreenReaders_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char* kind : {"add", "soust", "mix", "alg"})
            QTest::newRow(kind) << QString(kind);
    }
    void exerciseIsToldToScreenReaders()
    {
        QFETCH(QString, kind);
        WindowFixture window;
        WindowFixture::show();
        WindowFixture::choose(controlsByName().at(kind));
        // Focus goes to Button2 before listening starts, so the Space below clicks it.
        Fm->Button2->Native().widget->setFocus();
        NotificationsShown told;
        QTest::keyClick(focused(), Qt::Key_Space);
        // As when the same exercise comes again.
        Fm->op->Caption(Fm->op->Caption());

        const QString spoken = QString::fromStdString(SpokenCalculation(Fm->op->Caption()));
        QVERIFY(spoken.startsWith("parenthèse ouvrante, "));
        // Exactly two entries: one for the draw and one for the caption set again.
        QCOMPARE(told.texts, QStringList({"Calcul : " + spoken, "Calcul : " + spoken}));
        // The notifications must not move the focus.
        QCOMPARE(nameOf(focused()), QString("Button2"));
        QCOMPARE(Fm->Button2->Native().widget->accessibleDescription(), QString());
        QCOMPARE(Fm->Edit1->Native().widget->accessibleDescription(), "Calcul : " + spoken);
        QCOMPARE(Fm->Edit2->Native().widget->accessibleDescription(), "Valeur de " + spoken);
    }

    // The radio buttons answer a question, which screen readers read as their group's name.
    void radioButtonsAreAGroupNamedByTheQuestion()
    {
        WindowFixture window;
        // The radio buttons' parent must be a group widget of its own, not the form's surface.
        QWidget* group = Fm->add->Native().widget->parentWidget();
        QVERIFY(group != Fm->Native().surface);
        for (TControl* radio : {Fm->soust, Fm->mix, Fm->alg})
            QCOMPARE(radio->Native().widget->parentWidget(), group);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(group);
        QCOMPARE(face->role(), QAccessible::Grouping);
        QCOMPARE(face->text(QAccessible::Name), QString("Choisissez le style d'exercices :"));
        // The group paints no background of its own.
        QVERIFY(!group->autoFillBackground());
    }

    void stacking()
    {
        WindowFixture window;
        WindowFixture::show();
        const QWidget* surface = Fm->Native().surface;
        Fm->Button3->Click();
        // With the reminder open, every other control's centre must be covered by Memo or
        // quithelp; childAt returns the deepest widget, so it climbs to the surface's direct
        // child.
        for (const auto& [name, control] : controlsByName()) {
            if (control == Fm->Memo || control == Fm->quithelp)
                continue;
            QWidget* w = control->Native().widget;
            const QPoint centre = w->geometry().center();
            const QWidget* top = surface->childAt(centre);
            while (top && top->parentWidget() != surface)
                top = top->parentWidget();
            const bool underReturn = Fm->quithelp->Native().widget->geometry().contains(centre);
            QCOMPARE(nameOf(top), underReturn ? QString("quithelp") : QString("Memo"));
        }
        // Shown controls lie above every label, whatever their creation order.
        Fm->quithelp->Click();
        // A widget's children list runs from bottom to top of the stacking order.
        const QObjectList order = surface->children();
        qsizetype lastLabel = -1, firstOther = order.size();
        for (qsizetype i = 0; i < order.size(); ++i) {
            if (qobject_cast<QLabel*>(order[i]))
                lastLabel = i;
            else if (qobject_cast<QWidget*>(order[i]))
                firstOther = std::min(firstOther, i);
        }
        // Every label comes before the first other widget, so no label covers a control.
        QVERIFY(lastLabel < firstOther);
    }

    void reminderText()
    {
        WindowFixture window;
        QStringList expected;
        for (const std::string& line : caseRows<std::string>(calsigno::tables::window, "reminder"))
            expected << QString::fromStdString(line);
        QCOMPARE(QString::fromStdString(Fm->Memo->Text()).split('\n'), expected);
        auto* memo = static_cast<QPlainTextEdit*>(Fm->Memo->Native().widget);
        // The reminder is editable, wraps at the widget's width, shows no scroll bars, and lets
        // Tab move the focus.
        QVERIFY(!memo->isReadOnly());
        QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QVERIFY(memo->tabChangesFocus());
    }

    void reminderLeavesExerciseAsItWas()
    {
        WindowFixture window;
        WindowFixture::show();
        WindowFixture::choose(Fm->soust);
        Fm->Button2->Click();
        Fm->trans->Click();
        WindowFixture::type(Fm->Edit1, "(+5)+(-16)");
        WindowFixture::type(Fm->Edit2, "-11");
        const QStringList before = layoutSnapshot();
        // The program's state beside the layout, compared after the reminder has been opened and
        // closed.
        const auto state =
            std::tuple(accueil::nb1, accueil::nb2, accueil::sign1, accueil::transflag);

        WindowFixture::click(Fm->Button3);
        QVERIFY(Fm->Memo->Native().widget->isVisible());
        QVERIFY(Fm->quithelp->Native().widget->isVisible());
        WindowFixture::click(Fm->quithelp);
        QVERIFY(!Fm->Memo->Visible());
        QVERIFY(!Fm->quithelp->Visible());

        QCOMPARE(layoutSnapshot(), before);
        QCOMPARE(std::tuple(accueil::nb1, accueil::nb2, accueil::sign1, accueil::transflag), state);
        QVERIFY(window.boxes.empty());
    }

    // Young pupils click beside the words: a click anywhere in the rectangle counts.
    void clickAnywhereInTheRectangle_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("from");   // the corner it is measured from: (0|1, 0|1)
        QTest::addColumn<QPoint>("offset"); // towards the inside
        for (const char* name : {"add", "soust", "mix", "alg", "simpl"}) {
            QTest::addRow("%s right edge", name) << name << QPoint(1, 0) << QPoint(2, 8);
            QTest::addRow("%s top right", name) << name << QPoint(1, 0) << QPoint(0, 0);
            QTest::addRow("%s bottom right", name) << name << QPoint(1, 1) << QPoint(0, 0);
            QTest::addRow("%s bottom left", name) << name << QPoint(0, 1) << QPoint(0, 0);
            QTest::addRow("%s beside the words", name) << name << QPoint(1, 0) << QPoint(12, 1);
        }
    }
    void clickAnywhereInTheRectangle()
    {
        QFETCH(QString, name);
        QFETCH(QPoint, from);
        QFETCH(QPoint, offset);
        WindowFixture window;
        WindowFixture::show();
        WindowFixture::choose(Fm->alg);
        Fm->Button2->Click();
        // alg is checked by the setup above, so its case chooses add to leave alg unchecked before
        // the click.
        if (name == "alg")
            WindowFixture::choose(Fm->add);
        auto* button = static_cast<QAbstractButton*>(controlsByName().at(name)->Native().widget);
        QVERIFY(!button->isChecked());
        const QRect area = button->rect();
        // For example from (1, 1) with offset (0, 0) gives the bottom-right pixel, and from (1, 0)
        // with offset (12, 1) gives right - 12, y 1.
        const QPoint corner(from.x() ? area.right() : 0, from.y() ? area.bottom() : 0);
        const QPoint at(corner.x() + (from.x() ? -offset.x() : offset.x()),
                        corner.y() + (from.y() ? -offset.y() : offset.y()));
        QTest::mouseClick(button, Qt::LeftButton, {}, at);
        QVERIFY2(button->isChecked(), qPrintable(QStringLiteral("click at %1,%2 in %3x%4")
                                                     .arg(at.x())
                                                     .arg(at.y())
                                                     .arg(area.width())
                                                     .arg(area.height())));
    }

    void focusStartsOnNewExercise_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void focusStartsOnNewExercise()
    {
        QFETCH(int, key);
        WindowFixture window;
        WindowFixture::show();
        QCOMPARE(nameOf(focused()), QString("Button2"));
        QTest::keyClick(focused(), Qt::Key(key));
        // With no kind chosen, Enter or Space on Button2 gives the noVariety message.
        QCOMPARE(window.takeTexts(), QStringList{message("noVariety")});
    }

    void enterInAnswerBoxPressesNothing()
    {
        WindowFixture window;
        WindowFixture::show();
        WindowFixture::choose(Fm->add);
        Fm->Button2->Click();
        Fm->Edit1->Native().widget->setFocus();
        QTest::keyClicks(Fm->Edit1->Native().widget, "12");
        // Both Return and Enter must leave no box and the text as typed.
        QTest::keyClick(Fm->Edit1->Native().widget, Qt::Key_Return);
        QTest::keyClick(Fm->Edit1->Native().widget, Qt::Key_Enter);
        QVERIFY(window.boxes.empty());
        QCOMPARE(Fm->Edit1->Text(), "12");
    }

    void answerBoxSelectsAllWhenTabbedInto()
    {
        WindowFixture window;
        WindowFixture::show();
        WindowFixture::choose(Fm->add);
        Fm->Button2->Click();
        WindowFixture::type(Fm->Edit1, "-17");
        Fm->Button1->Native().widget->setFocus(Qt::TabFocusReason);
        // Tab from Button1 must land on Edit1 with its whole text selected.
        QTest::keyClick(focused(), Qt::Key_Tab);
        QCOMPARE(nameOf(focused()), QString("Edit1"));
        QCOMPARE(static_cast<QLineEdit*>(Fm->Edit1->Native().widget)->selectedText(),
                 QString("-17"));
    }

    void answerBoxHasNoLengthLimit()
    {
        WindowFixture window;
        // 100000 characters must come back unchanged.
        const String longText(100000, '7');
        Fm->Edit1->Text(longText);
        QCOMPARE(Fm->Edit1->Text(), longText);
    }

    // Pasted pages, as the pupil pastes them: the box keeps no undo history that holds them,
    // so memory stays bounded, while the undo of ordinary typing keeps working.
    void pastedPagesLeaveNoUndoHistory()
    {
        WindowFixture window;
        WindowFixture::show();
        WindowFixture::choose(Fm->add);
        Fm->Button2->Click();
        auto* line = static_cast<QLineEdit*>(Fm->Edit1->Native().widget);
        line->setFocus();
        const QString page((1 << 20), QChar('7'));
        QApplication::clipboard()->setText(page);
        // Eight cycles of select all, delete and paste of a 1 MiB page; no undo step may remain
        // after any of them.
        for (int cycle = 0; cycle < 8; ++cycle) {
            QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(line, Qt::Key_Backspace);
            QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
            QApplication::processEvents();
            QCOMPARE(line->text(), page);
            QVERIFY(!line->isUndoAvailable());
        }
        // The same page through the context menu's "Paste".
        line->selectAll();
        line->paste();
        QApplication::processEvents();
        QCOMPARE(line->text(), page);
        QVERIFY(!line->isUndoAvailable());

        QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(line, Qt::Key_Backspace);
        QApplication::processEvents();
        QTest::keyClicks(line, "-17");
        QVERIFY(line->isUndoAvailable());
        QTest::keyClick(line, Qt::Key_Z, Qt::ControlModifier);
        // One undo takes back the typing, leaving fewer than 3 characters.
        QVERIFY(line->text().size() < 3);
        // A second undo, then three redos, must bring back exactly -17.
        QTest::keyClick(line, Qt::Key_Z, Qt::ControlModifier, 0);
        QTest::keyClick(line, Qt::Key_Y, Qt::ControlModifier);
        QTest::keyClick(line, Qt::Key_Y, Qt::ControlModifier);
        QTest::keyClick(line, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(line->text(), QString("-17"));
    }

    // Whatever way the text comes, the reminder holds no more than its limit, and what it
    // held first stays.
    void reminderHoldsNoMoreThanItsLimit_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("a page pasted at the end") << "end";
        QTest::newRow("a page pasted over a selection") << "selection";
        QTest::newRow("keys typed once it is full") << "keys";
    }
    void reminderHoldsNoMoreThanItsLimit()
    {
        QFETCH(QString, way);
        // The same 8 * 1024 = 8192 characters as the reminder limit.
        constexpr int limit = 8 * 1024;
        WindowFixture window;
        WindowFixture::show();
        Fm->Button3->Click();
        auto* memo = static_cast<QPlainTextEdit*>(Fm->Memo->Native().widget);
        memo->setFocus();
        const QString course = memo->toPlainText();
        QApplication::clipboard()->setText(QString(1 << 20, QChar('x')));
        if (way == "selection") {
            QTextCursor cursor = memo->textCursor();
            // Selects all of the course but its first and last 10 characters, so the paste
            // replaces that middle part.
            cursor.setPosition(10);
            cursor.setPosition(course.size() - 10, QTextCursor::KeepAnchor);
            memo->setTextCursor(cursor);
        } else {
            memo->moveCursor(QTextCursor::End);
        }
        memo->paste();
        if (way == "keys")
            QTest::keyClicks(memo, "abc");
        // Exactly the limit is held, and the course's first 10 characters stay.
        QCOMPARE(memo->toPlainText().size(), limit);
        QVERIFY(memo->toPlainText().startsWith(course.left(10)));
        if (way != "selection") {
            QVERIFY(memo->toPlainText().startsWith(course));
            // Freeing one character lets a typed one in again at the end.
            QTest::keyClick(memo, Qt::Key_Backspace);
            QTest::keyClicks(memo, "a");
            QVERIFY(memo->toPlainText().endsWith("xa"));
        }
    }

    void quitClosesTheWindow()
    {
        WindowFixture window;
        WindowFixture::show();
        WindowFixture::choose(Fm->alg);
        Fm->Button2->Click();
        // Button1 must hide the window without showing any box.
        WindowFixture::click(Fm->Button1);
        QVERIFY(!Fm->Native().window->isVisible());
        QVERIFY(window.boxes.empty());
    }
};

QTEST_MAIN(TestWindow)
#include "tst_window.moc"
