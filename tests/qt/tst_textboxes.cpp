#include "fixture.h"

#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>

using accueil::Fm;

// What the pupil brings into the answer boxes and the course reminder, by each of the ways the
// desktop offers: a page keeps no undo step, not even for a moment, and the reminder keeps its
// limit; an idle box costs nothing, whatever it holds.
class TestTextBoxes : public QObject
{
    Q_OBJECT

private:
    static constexpr int reminderLimit = 8 * 1024;

    static QLineEdit* firstBox()
    {
        WindowFixture::choose(Fm->add);
        Fm->Button2->Click();
        auto* line = static_cast<QLineEdit*>(Fm->Edit1->Native().widget);
        line->setFocus();
        return line;
    }

    // Triggers an action of the context menu the box opens at the pointer.
    static void fromContextMenu(QWidget* box, const QString& action)
    {
        bool triggered = false;
        QTimer::singleShot(0, [&] {
            QMenu* menu = nullptr;
            if (!QTest::qWaitFor([&menu] {
                    menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                    return menu != nullptr;
                }))
                return;
            for (QAction* item : menu->actions()) {
                if (item->text().endsWith(action)) {
                    item->trigger();
                    triggered = true;
                }
            }
            menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, box->rect().center(),
                                box->mapToGlobal(box->rect().center()));
        QApplication::sendEvent(box, &event);
        QVERIFY(triggered);
    }

    static void drop(QWidget* box, const QString& text)
    {
        QMimeData data;
        data.setText(text);
        const QPointF at = box->rect().center();
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &enter);
        QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &move);
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &dropped);
    }

private slots:
    void pastedPagesKeepNoUndoStep_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("Ctrl+V") << "keys";
        QTest::newRow("Shift+Insert") << "insert";
        QTest::newRow("the context menu's Paste") << "menu";
        QTest::newRow("a drop from another program") << "drop";
    }
    void pastedPagesKeepNoUndoStep()
    {
        QFETCH(QString, way);
        WindowFixture window;
        WindowFixture::show();
        QLineEdit* line = firstBox();
        QTest::keyClicks(line, "-1");
        line->selectAll();
        // Well over what a pupil types, and small enough to lay out quickly.
        const QString page(64 * 1024, QChar('7'));
        QApplication::clipboard()->setText(page);
        if (way == "keys")
            QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
        else if (way == "insert")
            QTest::keyClick(line, Qt::Key_Insert, Qt::ShiftModifier);
        else if (way == "menu")
            fromContextMenu(line, "Paste\t" + QKeySequence(QKeySequence::Paste).toString());
        else
            drop(line, page);
        // At once, before the box could forget steps it had kept.
        QVERIFY(!line->isUndoAvailable());
        // A drop goes where it is dropped, the selection left as it was.
        QCOMPARE(line->text().size(), page.size() + (way == "drop" ? 2 : 0));
        QApplication::processEvents();
        QVERIFY(!line->isUndoAvailable());
        // Ordinary typing keeps its undo.
        QTest::keyClicks(line, "8");
        QVERIFY(line->isUndoAvailable());
        QTest::keyClick(line, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(line->text().endsWith(page));
    }

    // Short pastes and drops stay Qt's own, with their undo.
    void shortPastesKeepTheirUndo_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("Ctrl+V") << "keys";
        QTest::newRow("the context menu's Paste") << "menu";
        QTest::newRow("a drop from another program") << "drop";
    }
    void shortPastesKeepTheirUndo()
    {
        QFETCH(QString, way);
        WindowFixture window;
        WindowFixture::show();
        QLineEdit* line = firstBox();
        QApplication::clipboard()->setText("-12");
        if (way == "keys")
            QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
        else if (way == "menu")
            fromContextMenu(line, "Paste\t" + QKeySequence(QKeySequence::Paste).toString());
        else
            drop(line, "-12");
        QCOMPARE(line->text(), QString("-12"));
        QTest::keyClick(line, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(line->text(), QString());
    }

    // Text composed through the input method, as a dead key and a letter give it, counts
    // towards the reminder's limit as typed text does.
    void reminderLimitHoldsForComposedText_data()
    {
        QTest::addColumn<QString>("committed");
        QTest::addColumn<QString>("preedit");
        QTest::newRow("dead acute and e") << "é"
                                          << "";
        QTest::newRow("dead circumflex and a, while composing the next") << "â"
                                                                         << "^";
        QTest::newRow("a word at once") << "déjà"
                                        << "";
    }
    void reminderLimitHoldsForComposedText()
    {
        QFETCH(QString, committed);
        QFETCH(QString, preedit);
        WindowFixture window;
        WindowFixture::show();
        Fm->Button3->Click();
        auto* memo = static_cast<QPlainTextEdit*>(Fm->Memo->Native().widget);
        memo->setFocus();
        memo->moveCursor(QTextCursor::End);
        const qsizetype room = reminderLimit - memo->toPlainText().size();
        memo->insertPlainText(QString(room - 1, QChar('x')));
        for (int round = 0; round < 5; ++round) {
            QInputMethodEvent event(preedit, {});
            event.setCommitString(committed);
            QApplication::sendEvent(memo, &event);
        }
        QCOMPARE(memo->toPlainText().size(), reminderLimit);
        QVERIFY(memo->toPlainText().endsWith("x" + committed.left(1)));
        // Room made again takes composed text again.
        QTest::keyClick(memo, Qt::Key_Backspace);
        QInputMethodEvent event;
        event.setCommitString("é");
        QApplication::sendEvent(memo, &event);
        QVERIFY(memo->toPlainText().endsWith("xé"));
    }

    // The cursor blinks in a box of ordinary length, and stays still, drawn once, in a box that
    // holds a page: each blink draws the box's whole line again.
    void cursorBlinksOnlyInOrdinaryBoxes_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("blinks");
        QTest::newRow("an answer") << 3 << true;
        QTest::newRow("a line") << 4096 << true;
        QTest::newRow("more than a pupil types") << 4097 << false;
        QTest::newRow("a page") << (64 * 1024) << false;
    }
    void cursorBlinksOnlyInOrdinaryBoxes()
    {
        QFETCH(int, length);
        QFETCH(bool, blinks);
        WindowFixture window;
        WindowFixture::show();
        QLineEdit* line = firstBox();
        const int desktopFlashMs = QApplication::cursorFlashTime();
        QApplication::clipboard()->setText(QString(length, QChar('7')));
        QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
        QApplication::processEvents();
        QCOMPARE(QApplication::cursorFlashTime() > 0, blinks);
        // Leaving for a box of ordinary length brings the blinking back.
        WindowFixture::choose(Fm->alg);
        Fm->Button2->Click();
        QApplication::processEvents();
        auto* second = static_cast<QLineEdit*>(Fm->Edit2->Native().widget);
        QTest::mouseClick(second, Qt::LeftButton);
        QApplication::processEvents();
        QVERIFY(QApplication::cursorFlashTime() > 0);
        QCOMPARE(QApplication::cursorFlashTime(), desktopFlashMs ? desktopFlashMs : 1);
    }
};

QTEST_MAIN(TestTextBoxes)
#include "tst_textboxes.moc"
