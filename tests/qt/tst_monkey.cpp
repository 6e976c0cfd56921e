/*
 * Drives the real window through a long run of random actions chosen by a Mersenne Twister, and
 * after each action checks the boxes shown, the drawn operands and the window's arrangement. The
 * run's seed also goes to the program's generator through RandSeed, so one seed sets both. State
 * flows from randomActions into the helpers: drawn and sumDrawn record whether an exercise may
 * have been drawn, which checkOperands needs, and checkBoxes takes the two box texts read before
 * the action, since an error box quotes them.
 */
#include "cases.h"
#include "fixture.h"

#include "platform/random.h"

#include <QClipboard>
#include <QPlainTextEdit>
#include <QRegularExpression>

#include <random>
#include <set>

using accueil::Fm;

// Thousands of random actions on the real window, as a classroom of pupils would do them,
// with the window's invariants checked after each one. Set CALSIGNO_MONKEY_SEED to replay a
// run, CALSIGNO_MONKEY_ACTIONS to change its length.
class TestMonkey : public QObject
{
    Q_OBJECT

private:
    // The test's own generator, kept apart from the program's Random so that the test's choices do
    // not shift the program's draws.
    std::mt19937 dice;
    // Set once a new exercise was asked for with a kind checked, or with alg checked, and never
    // reset afterwards.
    bool drawn = false, sumDrawn = false;
    // 8 * 1024 = 8192 characters, the most the reminder may hold after any paste.
    static constexpr qsizetype reminderLimit = 8 * 1024;

    // Uniform over 0 to n - 1; n must be at least 1.
    int roll(int n) { return std::uniform_int_distribution<int>(0, n - 1)(dice); }

    QString randomText()
    {
        static const QStringList pieces{
            "0", "7", "-11", "+29", " 5", "$B", "0x1F", "xFF", "2147483648", "(", ")", "+", "-",
            "(+5)", "(-3)", " ", "\t", "\n", "\r\n", "%s", "%n", "%1", "{}", "<b>", "é", "ü", "ж",
            "ج", "中", "🙂", "👩‍🏫", "\u202e", "\x01", "\x7f", "'", "\"", "\\", "00", "٣",
            "１",
            // Directional controls, which the error box must keep to the pupil's text.
            "\u2066", "\u2067", "\u2068", "\u2069", "\u200f", "\u202b", "\u202c", "אב",
            QString(QChar(0))};
        // Cases 0 and 1 together come up 2 times in 20; the other 18 build text from the pieces.
        switch (roll(20)) {
        case 0:
            // A pasted page now and then; rare, since every key typed after it lays it out.
            if (roll(100) == 0)
                return QString(1 << 20, QChar('0' + roll(10)));
            return expectedAnswer();
        case 1:
            return expectedAnswer();
        default: {
            QString text;
            // Runs roll(6) + 1 times, so from 1 to 6 pieces.
            for (int i = roll(6); i >= 0; --i)
                text += pieces[roll(pieces.size())];
            return text;
        }
        }
    }

    // Answers that may be right, so that every verdict comes up.
    QString expectedAnswer()
    {
        using namespace accueil;
        // For example nb1 = 5 and nb2 = -3 give "2", "8", the first operand's text followed by
        // "+(3)", or the caption of op.
        switch (roll(4)) {
        case 0:
            return QString::number(nb1 + nb2);
        case 1:
            return QString::number(nb1 - nb2);
        case 2:
            return QString::fromStdString(nbtext1 + "+" +
                                          parenText(static_cast<std::int8_t>(-nb2)));
        default:
            return QString::fromStdString(Fm->op->Caption());
        }
    }

    TEdit* randomBox() { return roll(2) ? Fm->Edit1 : Fm->Edit2; }

    void enter(TEdit* edit, const QString& text)
    {
        auto* line = static_cast<QLineEdit*>(edit->Native().widget);
        // A hidden box takes nothing, and nothing is cleared.
        if (!edit->Visible())
            return;
        // A third of the time the box is emptied first; otherwise the text goes in at the cursor.
        if (roll(3) == 0)
            line->clear();
        // Only printable ASCII from 0x20 to 0x7e counts; such text under 12 characters is typed
        // key by key half the time, and everything else comes through the clipboard.
        const bool typeable = std::all_of(text.begin(), text.end(), [](QChar c) {
            return c.unicode() >= 0x20 && c.unicode() < 0x7f;
        });
        if (typeable && text.size() < 12 && roll(2)) {
            QTest::keyClicks(line, text);
        } else {
            QApplication::clipboard()->setText(text);
            line->paste();
        }
    }

    // A real box, minimised and restored before it is closed: it must come back as the one
    // modal box. The help it shows is left out of the boxes checked.
    void helpInAMinimisedBox(WindowFixture& window)
    {
        // With an empty observer the click shows a real box, as realMessageBox in the application
        // tests expects.
        SetBoxObserver({});
        bool cameBack = false;
        // A zero timer runs once the modal box's event loop is going, since the Click below does
        // not return while the box is open.
        QTimer::singleShot(0, [&cameBack] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            box->showMinimized();
            QApplication::processEvents();
            box->showNormal();
            QApplication::processEvents();
            cameBack = box->isVisible() && QApplication::activeModalWidget() == box;
            // Closing it lets Click return.
            box->buttons().value(0)->click();
        });
        Fm->help->Click();
        // Box recording is restored, so boxes from later actions are checked again.
        SetBoxObserver([&window](const TShownBox& box) { window.boxes.push_back(box); });
        QVERIFY(cameBack);
        QVERIFY(!QApplication::activeModalWidget());
    }

    static QString arrangement()
    {
        // Before any exercise the answer boxes are hidden and the other measures are not compared.
        if (!Fm->Edit1->Visible())
            return "start";
        return QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
            .arg(Fm->Edit1->Width())
            .arg(Fm->op->Left())
            .arg(Fm->valid->Top())
            .arg(Fm->Edit2->Visible())
            .arg(Fm->Label4->Visible())
            .arg(Fm->simpl->Visible())
            .arg(Fm->trans->Visible());
    }

    // Opening or closing the reminder may change only the Memo and quithelp rows, so they are
    // dropped before comparing.
    static QStringList withoutReminder()
    {
        QStringList rows = layoutSnapshot();
        rows.removeIf([](const QString& row) {
            return row.startsWith("Memo ") || row.startsWith("quithelp ");
        });
        return rows;
    }

    void checkBoxes(WindowFixture& window, const QString& first, const QString& second)
    {
        // Built once for the whole run from the texts of the program's messages.
        static const std::set<QString> boxTexts = [] {
            std::set<QString> texts;
            for (const Message& row : messages())
                texts.insert(QString::fromStdString(row.text));
            return texts;
        }();
        for (const TShownBox& box : window.boxes) {
            const QString text = QString::fromStdString(box.text);
            if (box.kind == TBoxKind::Message) {
                QVERIFY2(boxTexts.count(text), qPrintable(text.left(200)));
                continue;
            }
            // For example a first box holding 7x allows only "'7x' is not a valid integer value.".
            const bool fromFirst = text == "'" + first + "' is not a valid integer value.";
            const bool fromSecond = text == "'" + second + "' is not a valid integer value.";
            QVERIFY2(fromFirst || fromSecond, qPrintable(text.left(200)));
        }
        // Cleared so that each box is checked after the action that showed it only.
        window.boxes.clear();
    }

    void checkOperands()
    {
        using namespace accueil;
        // Drawn operands are nonzero and lie from -29 to 29.
        auto drawnOperand = [](int n) { return n >= -29 && n <= 29 && n != 0; };
        if (drawn) {
            QVERIFY(drawnOperand(nb1));
            QVERIFY(drawnOperand(nb2));
            QVERIFY(sign1 == '+' || sign1 == '-');
        }
        if (sumDrawn) {
            QVERIFY(drawnOperand(nb3));
            QVERIFY(drawnOperand(nb4));
        }
    }

private slots:
    void randomActions()
    {
        const QByteArray seedText = qgetenv("CALSIGNO_MONKEY_SEED");
        // toUInt yields 0 for text that is not a number.
        const std::uint32_t seed = seedText.isEmpty() ? std::random_device{}() : seedText.toUInt();
        // An unset or non-positive count falls back to 20000.
        const int actions = qEnvironmentVariableIntValue("CALSIGNO_MONKEY_ACTIONS") > 0
                                ? qEnvironmentVariableIntValue("CALSIGNO_MONKEY_ACTIONS")
                                : 20000;
        qInfo("monkey seed %u, %d actions (CALSIGNO_MONKEY_SEED=%u replays it)", seed, actions,
              seed);
        dice.seed(seed);
        RandSeed(seed);

        WindowFixture window;
        WindowFixture::show();
        const std::set<QString> arrangements{"start", "57 150 208 0 0 0 0", "57 150 208 0 0 0 1",
                                             "150 80 248 1 1 1 0", "100 150 248 1 1 0 1"};
        TControl* kinds[] = {Fm->add, Fm->soust, Fm->mix, Fm->alg};
        for (int action = 0; action < actions; ++action) {
            const QString first = QString::fromStdString(Fm->Edit1->Text());
            const QString second = QString::fromStdString(Fm->Edit2->Text());
            // Out of 16: 2 choose a kind, 1 toggles simpl, 2 ask for an exercise, 3 validate, 1
            // help, 1 trans, 1 opens the reminder, 1 closes it, 1 pastes into it, and the
            // remaining 3 enter text.
            switch (roll(16)) {
            case 0:
            case 1:
                WindowFixture::choose(kinds[roll(4)]);
                break;
            case 2:
                static_cast<QAbstractButton*>(Fm->simpl->Native().widget)->click();
                break;
            case 3:
            case 4: {
                // Read before the click, since a draw needs a kind that was already checked.
                const bool kindChosen = Fm->add->Checked() || Fm->soust->Checked() ||
                                        Fm->mix->Checked() || Fm->alg->Checked();
                Fm->Button2->Click();
                drawn = drawn || kindChosen;
                sumDrawn = sumDrawn || Fm->alg->Checked();
                break;
            }
            case 5:
            case 6:
            case 7:
                if (Fm->valid->Visible())
                    Fm->valid->Click();
                break;
            case 8:
                if (roll(20) == 0)
                    helpInAMinimisedBox(window);
                else
                    Fm->help->Click();
                break;
            case 9:
                if (Fm->trans->Visible())
                    Fm->trans->Click();
                break;
            case 10: {
                const QStringList before = withoutReminder();
                Fm->Button3->Click();
                QVERIFY(Fm->Memo->Visible() && Fm->quithelp->Visible());
                QCOMPARE(withoutReminder(), before);
                break;
            }
            case 11: {
                if (!Fm->quithelp->Visible())
                    break;
                const QStringList before = withoutReminder();
                Fm->quithelp->Click();
                QVERIFY(!Fm->Memo->Visible() && !Fm->quithelp->Visible());
                QCOMPARE(withoutReminder(), before);
                break;
            }
            case 12:
                if (Fm->Memo->Visible()) {
                    auto* memo = static_cast<QPlainTextEdit*>(Fm->Memo->Native().widget);
                    memo->moveCursor(roll(2) ? QTextCursor::End : QTextCursor::Start);
                    // One time in 50 a 1 MiB page, else at most 50 characters.
                    QApplication::clipboard()->setText(roll(50) == 0 ? QString(1 << 20, QChar('x'))
                                                                     : randomText().left(50));
                    memo->paste();
                    QVERIFY(memo->toPlainText().size() <= reminderLimit);
                }
                break;
            default:
                enter(randomBox(), randomText());
                break;
            }
            // The comma operators run checkBoxes and then checkOperands, stopping at the first
            // failure so that later checks do not pile up and the log gives the action and seed to
            // replay.
            if (QTest::currentTestFailed() ||
                (checkBoxes(window, first, second), QTest::currentTestFailed()) ||
                (checkOperands(), QTest::currentTestFailed())) {
                qWarning("failed at action %d of seed %u", action, seed);
                return;
            }
            // The message shows the arrangement that was found.
            QVERIFY2(arrangements.count(arrangement()), qPrintable(arrangement()));
        }
    }
};

QTEST_MAIN(TestMonkey)
#include "tst_monkey.moc"
