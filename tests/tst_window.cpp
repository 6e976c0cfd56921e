#include "fixture.h"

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

using accueil::Fm;

class TestWindow : public QObject
{
    Q_OBJECT

private:
    static QWidget* focused() { return QApplication::focusWidget(); }

    // The controls that Tab reaches, starting from the focused one, until it comes back.
    static QStringList tabCycle()
    {
        QStringList names;
        QWidget* start = focused();
        do {
            names << nameOf(focused());
            QTest::keyClick(focused(), Qt::Key_Tab);
        } while (focused() != start && names.size() < 30);
        return names;
    }

private slots:
    void controlsAtStart_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("fontPx");

        auto row = [](const char* name, QRect geometry, bool visible, QString caption, int px) {
            QTest::newRow(name) << QString(name) << geometry << visible << caption << px;
        };
        row("Label1", {24, 88, 194, 18}, true, "Choisissez le style d'exercices :", 13);
        row("Label2", {16, 16, 147, 18}, true, "Bienvenue dans Calsigno.", 13);
        row("Label3", {18, 40, 510, 18}, true,
            "Ce logiciel vous permet de vous entraîner à calculer des sommes de nombres "
            "relatifs.",
            13);
        row("op", {150, 212, 4, 18}, true, "", 13);
        row("Label4", {224, 248, 8, 23}, false, "=", 16);
        row("Label5", {224, 208, 8, 23}, false, "=", 16);
        row("Label6", {16, 64, 390, 18}, true,
            "Cliquez sur Nouveau calcul pour faire apparaître des opérations.", 13);
        row("Button1", {432, 144, 81, 25}, true, "Quitter", 11);
        row("add", {56, 112, 145, 17}, true, "Additions uniquement", 11);
        row("Button2", {296, 144, 97, 25}, true, "Nouveau calcul", 11);
        row("soust", {56, 128, 153, 17}, true, "Soustractions uniquement", 11);
        row("mix", {56, 144, 161, 17}, true, "Additions et soustractions", 11);
        row("alg", {56, 160, 121, 17}, true, "Sommes algébriques", 11);
        row("Edit1", {248, 208, 57, 26}, false, "", 13);
        row("Edit2", {248, 248, 57, 26}, false, "", 13);
        row("simpl", {64, 296, 121, 25}, false, "Ecriture simplifiée", 11);
        row("valid", {432, 208, 81, 25}, false, "Valider", 11);
        row("help", {432, 288, 81, 25}, true, "Aide", 11);
        row("trans", {200, 296, 193, 17}, false, "Ecrire la transformation en addition", 11);
        row("Button3", {296, 104, 97, 25}, true, "Rappels de cours", 11);
        row("Memo", {8, 8, 529, 361}, false, QString(), 13);
        row("quithelp", {368, 312, 161, 33}, false, "Revenir à la page précédente", 11);
    }
    void controlsAtStart()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(bool, visible);
        QFETCH(QString, caption);
        QFETCH(int, fontPx);

        WindowFixture window;
        WindowFixture::show();
        TControl* control = controlsByName().at(name);
        QWidget* widget = control->Native().widget;
        QCOMPARE(widget->geometry(), geometry);
        QCOMPARE(control->Visible(), visible);
        QCOMPARE(widget->isVisible(), visible);
        if (!caption.isNull())
            QCOMPARE(widget->property("text").toString(), caption);
        QCOMPARE(widget->font().pixelSize(), fontPx);
        // The face drawn: Comic Sans MS where the machine has it, else its free look-alike.
        const QString face = QFontDatabase::hasFamily("Comic Sans MS") ? "Comic Sans MS"
                                                                        : "Comic Neue";
        QCOMPARE(QFontInfo(widget->font()).family(), face);
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            QVERIFY(!button->isChecked());
    }

    void windowAtStart()
    {
        WindowFixture window;
        WindowFixture::show();
        QWidget* top = Fm->Native().window;
        QCOMPARE(top->windowTitle(), QString("CALSIGNO"));
        QCOMPARE(top->size(), QSize(561, 384));
        QCOMPARE(top->pos(), QPoint(118, 125));
        QVERIFY(!top->windowIcon().isNull());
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
        Fm->Native().window->resize(300, 200);
        QTRY_VERIFY(area->horizontalScrollBar()->isVisible());
        QVERIFY(area->verticalScrollBar()->isVisible());
        QCOMPARE(Fm->Button1->Native().widget->geometry(), QRect(432, 144, 81, 25));
        Fm->Native().window->resize(700, 500);
        QTRY_VERIFY(!area->horizontalScrollBar()->isVisible());
    }

    void hints_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("hint");
        QTest::newRow("add") << "add"
                             << "On ne vous proposera que des additions de nombres de signes "
                                "identiques ou différents";
        QTest::newRow("soust") << "soust"
                               << "On ne vous proposera que des soustractions de nombres de "
                                  "signes identiques ou différents";
        QTest::newRow("mix") << "mix"
                             << "On vous proposera additions et soustractions au hasard";
        QTest::newRow("alg") << "alg"
                             << "Vous aurez à transformer puis à calculer des expressions "
                                "contenant des nombres relatifs";
        QTest::newRow("simpl") << "simpl"
                               << "Cochez la case si vous voulez écrire l'expression sans "
                                  "parenthèses";
        QTest::newRow("Button2") << "Button2"
                                 << "";
        QTest::newRow("Edit1") << "Edit1"
                               << "";
    }
    void hints()
    {
        QFETCH(QString, name);
        QFETCH(QString, hint);
        WindowFixture window;
        QWidget* widget = controlsByName().at(name)->Native().widget;
        QCOMPARE(widget->toolTip(), hint);
        QCOMPARE(widget->accessibleDescription(), hint);
        if (!hint.isEmpty())
            QCOMPARE(widget->toolTipDuration(), 2500);
        QCOMPARE(widget->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 500);
    }

    void accessibleNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("accessible");
        QTest::newRow("Edit1") << "Edit1"
                               << "Première fenêtre";
        QTest::newRow("Edit2") << "Edit2"
                               << "Seconde fenêtre";
        QTest::newRow("Button2") << "Button2"
                                 << "Nouveau calcul";
        QTest::newRow("quithelp") << "quithelp"
                                  << "Revenir à la page précédente";
        QTest::newRow("alg") << "alg"
                             << "Sommes algébriques";
        QTest::newRow("simpl") << "simpl"
                               << "Ecriture simplifiée";
        QTest::newRow("Label6") << "Label6"
                                << "Cliquez sur Nouveau calcul pour faire apparaître des "
                                   "opérations.";
        QTest::newRow("Memo") << "Memo"
                              << "Rappels de cours";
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
        QVERIFY(!Fm->op->Caption().empty());
    }

    void stacking()
    {
        WindowFixture window;
        WindowFixture::show();
        const QWidget* surface = Fm->Native().surface;
        Fm->Button3->Click();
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
        const QObjectList order = surface->children();
        qsizetype lastLabel = -1, firstOther = order.size();
        for (qsizetype i = 0; i < order.size(); ++i) {
            if (qobject_cast<QLabel*>(order[i]))
                lastLabel = i;
            else if (qobject_cast<QWidget*>(order[i]))
                firstOther = std::min(firstOther, i);
        }
        QVERIFY(lastLabel < firstOther);
    }

    void reminderText()
    {
        WindowFixture window;
        const QStringList expected{
            "ADDITION DE DEUX NOMBRES DE MEME SIGNE",
            "",
            "(+9)+(+5) = 9 + 5 = 14          (-9) + (-5) = - (9+5) = -14",
            "Dans les deux cas, on effectue mentalement une addition.",
            "",
            "ADDITION DE DEUX NOMBRES DE SIGNES DIFFERENTS",
            "",
            "(+7) + (-4) = + (7-4) = 3       (+6) + (-8) = - (8-6) = -2",
            "Dans les deux cas, on effectue mentalement une soustraction.",
            "Le signe du résultat est le signe du nombre qui a la plus grande distance à zéro.",
            "",
            "SOUSTRACTION",
            "",
            "Soustraire, c'est additionner l'opposé.",
            "",
            "On peut transformer (+5) - (+16) en (+5) + (-16).",
            "On peut transformer (-11) - (-4) en (-11) + (+4).",
        };
        QCOMPARE(QString::fromStdString(Fm->Memo->Text()).split('\n'), expected);
        auto* memo = static_cast<QPlainTextEdit*>(Fm->Memo->Native().widget);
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
        if (name == "alg")
            WindowFixture::choose(Fm->add);
        auto* button = static_cast<QAbstractButton*>(controlsByName().at(name)->Native().widget);
        QVERIFY(!button->isChecked());
        const QRect area = button->rect();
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
        QCOMPARE(window.takeTexts(), QStringList{"Sélectionnez la variété d'exercice"});
    }

    void tabOrder_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("draw");
        QTest::addColumn<QStringList>("cycle");
        // With no kind chosen the first radio button stands for the group, or the keyboard
        // could never choose one.
        QTest::newRow("no kind") << "" << false
                                 << QStringList{"Button2", "Button1", "help", "add", "Button3"};
        QTest::newRow("add") << "add" << false
                             << QStringList{"Button2", "Button1", "help", "add", "Button3"};
        QTest::newRow("soust") << "soust" << false
                               << QStringList{"Button2", "Button1", "help", "Button3", "soust"};
        QTest::newRow("mix drawn")
            << "mix" << true
            << QStringList{"Button2", "Button1", "Edit1", "valid", "help", "Button3", "mix"};
        QTest::newRow("soust drawn")
            << "soust" << true << QStringList{"Button2", "Button1", "Edit1",   "valid",
                                              "trans",   "help",    "Button3", "soust"};
        QTest::newRow("alg drawn")
            << "alg" << true << QStringList{"Button2", "Button1", "Edit1", "Edit2", "valid",
                                            "help",    "Button3", "alg",   "simpl"};
    }
    void tabOrder()
    {
        QFETCH(QString, kind);
        QFETCH(bool, draw);
        QFETCH(QStringList, cycle);
        WindowFixture window;
        WindowFixture::show();
        if (!kind.isEmpty())
            WindowFixture::choose(controlsByName().at(kind));
        if (draw)
            Fm->Button2->Click();
        Fm->Button2->Native().widget->setFocus(Qt::TabFocusReason);
        QCOMPARE(tabCycle().join(' '), cycle.join(' '));
    }

    void reminderIsReachedWithTab()
    {
        WindowFixture window;
        WindowFixture::show();
        Fm->Button3->Click();
        Fm->Button3->Native().widget->setFocus(Qt::TabFocusReason);
        const QStringList cycle = tabCycle();
        QCOMPARE(cycle.join(' '), QString("Button3 Memo quithelp Button2 Button1 help add"));
        QVERIFY(Fm->Memo->Visible());
    }

    void enterInAnswerBoxPressesNothing()
    {
        WindowFixture window;
        WindowFixture::show();
        WindowFixture::choose(Fm->add);
        Fm->Button2->Click();
        Fm->Edit1->Native().widget->setFocus();
        QTest::keyClicks(Fm->Edit1->Native().widget, "12");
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
        QTest::keyClick(focused(), Qt::Key_Tab);
        QCOMPARE(nameOf(focused()), QString("Edit1"));
        QCOMPARE(static_cast<QLineEdit*>(Fm->Edit1->Native().widget)->selectedText(),
                 QString("-17"));
    }

    void answerBoxHasNoLengthLimit()
    {
        WindowFixture window;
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
        QVERIFY(line->text().size() < 3);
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
            cursor.setPosition(10);
            cursor.setPosition(course.size() - 10, QTextCursor::KeepAnchor);
            memo->setTextCursor(cursor);
        } else {
            memo->moveCursor(QTextCursor::End);
        }
        memo->paste();
        if (way == "keys")
            QTest::keyClicks(memo, "abc");
        QCOMPARE(memo->toPlainText().size(), limit);
        QVERIFY(memo->toPlainText().startsWith(course.left(10)));
        if (way != "selection") {
            QVERIFY(memo->toPlainText().startsWith(course));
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
        WindowFixture::click(Fm->Button1);
        QVERIFY(!Fm->Native().window->isVisible());
        QVERIFY(window.boxes.empty());
    }
};

QTEST_MAIN(TestWindow)
#include "tst_window.moc"
