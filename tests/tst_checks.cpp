/*
 * Drives the exercise window through the fixture to test how the check button judges answers and
 * how the error box shows a text that is not a number. Most cases draw an exercise of one kind,
 * replace it with fixed operands and signs, type the answers and press the check button. They then
 * compare the message taken from the fixture with the one named in the checks case file. Layout
 * snapshots and the exercise variables, taken before and after the press, show that a check moves
 * nothing. The real-box tests clear the observer, arm closeRealBoxWith before the press, and then
 * set the observer back to collect later verdicts.
 */
#include "cases.h"
#include "fixture.h"

#include "exercise/checks.h"

using accueil::Fm;

class TestChecks : public QObject
{
    Q_OBJECT

private:
    // Draws an exercise of this kind for its layout, then makes it the given one.
    static void start(const QString& kind, const QList<int>& operands, const QByteArray& signs)
    {
        WindowFixture::choose(controlsByName().at(kind));
        Fm->Button2->Click();
        // setExercise comes after the press so that the fixed operands replace the random draw and
        // are not replaced by it, while the layout stays the one the draw arranged.
        WindowFixture::setExercise(operands, signs);
    }

    static void answer(const QString& first, const QString& second)
    {
        WindowFixture::type(Fm->Edit1, first);
        WindowFixture::type(Fm->Edit2, second);
    }

private slots:
    void singleOperation_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QList<int>>("operands");
        QTest::addColumn<QByteArray>("sign");
        QTest::addColumn<bool>("transform");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("verdict");
        // Each row of the singleOperations group becomes one data row; message() turns the verdict
        // key into the full text the window shows, so whole texts are compared.
        for (const QJsonValue& row : caseRows("checks", "singleOperations"))
            QTest::newRow(caseName(row))
                << row["kind"].toString() << caseNumbers(row["operands"])
                << row["sign"].toString().toLatin1() << row["transform"].toBool()
                << row["first"].toString() << row["second"].toString()
                << message(row["verdict"].toString());
    }
    void singleOperation()
    {
        QFETCH(QString, kind);
        QFETCH(QList<int>, operands);
        QFETCH(QByteArray, sign);
        QFETCH(bool, transform);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, verdict);

        WindowFixture window;
        WindowFixture::show();
        start(kind, operands, sign);
        // Pressing the transformation button before typing opens the second box for the result of
        // the rewritten operation.
        if (transform)
            WindowFixture::click(Fm->trans);
        answer(first, second);
        // The snapshot is taken after typing and compared after the press, so only the check
        // itself is tested for moving or hiding controls.
        const QStringList before = layoutSnapshot();
        WindowFixture::click(Fm->valid);
        // QStringList{verdict} has one entry, so exactly one message may come from the press.
        QCOMPARE(window.takeTexts(), QStringList{verdict});
        QCOMPARE(layoutSnapshot(), before);
    }

    void transformationOpensSecondBox()
    {
        WindowFixture window;
        // 5 - 16 = -11; its transformation is written (+5)+(-16), with -11 as the result in the
        // second box.
        start("soust", {5, 16}, "-");
        Fm->Edit1->Text("(+5)+(-16)");
        Fm->Edit2->Text("left over");
        // Two presses: the second must give the same layout as the first and empty the second box
        // again, so the button opens the box rather than toggling it.
        for (int press = 0; press < 2; ++press) {
            Fm->trans->Click();
            QCOMPARE(Fm->Edit1->Width(), 100);
            QCOMPARE(Fm->Edit1->Text(), "(+5)+(-16)");
            QCOMPARE(Fm->valid->Top(), 248);
            QVERIFY(Fm->Label4->Visible());
            QVERIFY(Fm->Edit2->Visible());
            QCOMPARE(Fm->Edit2->Text(), "");
            QVERIFY(accueil::transflag);
            // Typed inside the loop so the second press finds a non-empty box to clear.
            Fm->Edit2->Text("-11");
        }
        // After the last press Edit2 holds -11, which the check accepts together with the
        // transformation left in Edit1.
        Fm->valid->Click();
        QCOMPARE(window.takeTexts(), QStringList{message("bravo")});
    }

    // A new single operation drops the transformation: the answer is read from the first box.
    void newExerciseDropsTransformation()
    {
        WindowFixture window;
        start("soust", {5, 16}, "-");
        Fm->trans->Click();
        Fm->Button2->Click();
        // The new draw is overwritten with the same 5 - 16, so only the dropped transformation
        // differs from transformationOpensSecondBox.
        WindowFixture::setExercise({5, 16}, "-");
        QVERIFY(!Fm->Edit2->Visible());
        Fm->Edit1->Text("-11");
        Fm->valid->Click();
        QCOMPARE(window.takeTexts(), QStringList{message("bravo")});
    }

    // The operator drawn decides, not the radio button checked at the press.
    void switchedKindStillChecksTheDraw()
    {
        WindowFixture window;
        // 8 - (-3) = 11; addition and then mixed are checked before the two presses, and both must
        // still judge 11 right for the drawn subtraction.
        start("soust", {8, -3}, "-");
        WindowFixture::choose(Fm->add);
        Fm->Edit1->Text("11");
        Fm->valid->Click();
        WindowFixture::choose(Fm->mix);
        Fm->valid->Click();
        QCOMPARE(window.takeTexts(), (QStringList{message("bravo"), message("bravo")}));
    }

    void algebraicSum_data()
    {
        QTest::addColumn<QList<int>>("operands");
        QTest::addColumn<QByteArray>("signs");
        QTest::addColumn<bool>("simplified");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("verdict");
        for (const QJsonValue& row : caseRows("checks", "algebraicSums"))
            QTest::newRow(caseName(row))
                << caseNumbers(row["operands"]) << row["signs"].toString().toLatin1()
                << row["simplified"].toBool() << row["first"].toString() << row["second"].toString()
                << message(row["verdict"].toString());
    }
    void algebraicSum()
    {
        QFETCH(QList<int>, operands);
        QFETCH(QByteArray, signs);
        QFETCH(bool, simplified);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, verdict);

        WindowFixture window;
        WindowFixture::show();
        start("alg", operands, signs);
        // Checking simpl before typing makes the first answer be judged in simplified writing.
        if (simplified)
            WindowFixture::choose(Fm->simpl);
        answer(first, second);
        const QStringList before = layoutSnapshot();
        WindowFixture::click(Fm->valid);
        QCOMPARE(window.takeTexts(), QStringList{verdict});
        QCOMPARE(layoutSnapshot(), before);
    }

    // The check box counts as it stands at the press, not as it stood at the draw.
    void checkBoxReadAtThePress()
    {
        WindowFixture window;
        // 3 - (-5) + 2 - 7 = 3, so the second answer 3 is right at every press and only the
        // writing in the first box decides the message.
        start("alg", {3, -5, 2, 7}, "-+-");
        Fm->Edit2->Text("3");
        // 3+5+2-7 is simplified writing: it is refused while simpl is unchecked and accepted once
        // it is checked; the parenthesized writing is then refused because simpl stays checked.
        Fm->Edit1->Text("3+5+2-7");
        Fm->valid->Click();
        WindowFixture::choose(Fm->simpl);
        Fm->valid->Click();
        Fm->Edit1->Text("(+3)+(+5)+(+2)+(-7)");
        Fm->valid->Click();
        QCOMPARE(window.takeTexts(), (QStringList{message("redoSubtractions"), message("bravo"),
                                                  message("redoSubtractions")}));
    }

    // Checked after a single operation with no sum ever drawn, the missing terms are subtracted
    // zeros: (0) with parentheses, +0 in simplified writing.
    void sumCheckedAfterSingleOperation_data()
    {
        QTest::addColumn<bool>("simplified");
        QTest::addColumn<QString>("first");
        for (const QJsonValue& row : caseRows("checks", "sumsAfterSingleOperation"))
            QTest::newRow(caseName(row)) << row["simplified"].toBool() << row["first"].toString();
    }
    void sumCheckedAfterSingleOperation()
    {
        QFETCH(bool, simplified);
        QFETCH(QString, first);
        WindowFixture window;
        start("soust", {5, 16}, "-");
        Fm->trans->Click();
        WindowFixture::choose(Fm->alg);
        if (simplified)
            WindowFixture::choose(Fm->simpl);
        Fm->Edit1->Text(first.toStdString());
        // -11 is the value of 5 - 16, so only the writing in the first box, with or without
        // simplification, is under test.
        Fm->Edit2->Text("-11");
        Fm->valid->Click();
        QCOMPARE(window.takeTexts(), QStringList{message("bravo")});
    }

    void simplifiedTerm_data()
    {
        QTest::addColumn<char>("sign");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("text");
        for (const QJsonValue& row : caseRows("checks", "simplifiedTerms"))
            QTest::newRow(caseName(row)) << row["sign"].toString().toLatin1().append('\0').at(0)
                                         << row["n"].toInt() << row["text"].toString();
    }
    void simplifiedTerm()
    {
        QFETCH(char, sign);
        QFETCH(int, n);
        QFETCH(QString, text);
        // n is narrowed to std::int8_t, the type simplifiedTerm takes.
        QCOMPARE(QString::fromStdString(accueil::simplifiedTerm(sign, std::int8_t(n))), text);
    }

    void algebraicTotal_data()
    {
        QTest::addColumn<QList<int>>("operands");
        QTest::addColumn<QByteArray>("signs");
        QTest::addColumn<int>("total");
        for (const QJsonValue& row : caseRows("checks", "algebraicTotals"))
            QTest::newRow(caseName(row))
                << caseNumbers(row["operands"]) << row["signs"].toString().toLatin1()
                << row["total"].toInt();
    }
    void algebraicTotal()
    {
        QFETCH(QList<int>, operands);
        QFETCH(QByteArray, signs);
        QFETCH(int, total);
        WindowFixture window;
        // No draw is needed: the total is read right after setExercise fills the exercise state.
        WindowFixture::setExercise(operands, signs);
        // The int cast gives both sides of QCOMPARE the same type.
        QCOMPARE(int(accueil::algebraicTotal()), total);
    }

    void conversionError_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("transform");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("message");
        for (const QJsonValue& row : caseRows("checks", "refusals"))
            QTest::newRow(caseName(row))
                << row["kind"].toString() << row["transform"].toBool() << row["first"].toString()
                << row["second"].toString() << row["message"].toString();
    }
    void conversionError()
    {
        QFETCH(QString, kind);
        QFETCH(bool, transform);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, message);

        WindowFixture window;
        // Four operands cover the terms of a sum; add gets a single '+', every other kind three
        // '-'.
        start(kind, {5, 16, 1, 2}, kind == "add" ? "+" : "---");
        if (transform)
            Fm->trans->Click();
        Fm->Edit1->Text(first.toStdString());
        Fm->Edit2->Text(second.toStdString());
        const QStringList before = layoutSnapshot();
        // The numbers, the first sign and the transformation flag are saved so the comparison
        // after the press shows that a refused answer changes none of them.
        const auto state = std::tuple(accueil::nb1, accueil::nb2, accueil::nb3, accueil::nb4,
                                      accueil::sign1, accueil::transflag);
        Fm->valid->Click();
        // One error box and nothing else: no verdict follows the refusal.
        QCOMPARE(window.boxes.size(), std::size_t{1});
        QCOMPARE(window.boxes[0].kind, TBoxKind::Error);
        QCOMPARE(window.boxes[0].caption, "tst_checks");
        QCOMPARE(QString::fromStdString(window.boxes[0].text), message);
        QCOMPARE(layoutSnapshot(), before);
        QCOMPARE(std::tuple(accueil::nb1, accueil::nb2, accueil::nb3, accueil::nb4, accueil::sign1,
                            accueil::transflag),
                 state);
    }

    // The error box as the pupil meets it, then the same exercise answered again.
    void realErrorBox()
    {
        WindowFixture window;
        WindowFixture::show();
        start("add", {8, -3}, "+");
        WindowFixture::type(Fm->Edit1, "<b>5</b>");
        const QStringList before = layoutSnapshot();
        // Clearing the observer lets the real message box appear; closeRealBoxWith is armed before
        // the press because the box is modal and must be shut by a key for the press to finish.
        SetBoxObserver({});
        SeenBox seen;
        closeRealBoxWith(Qt::Key_Escape, seen);
        WindowFixture::click(Fm->valid);
        QCOMPARE(seen.icon, QMessageBox::Critical);
        QCOMPARE(seen.caption, QString("tst_checks"));
        // The tags come back as typed because the box shows plain text, as plainText confirms.
        QCOMPARE(seen.text, QString("'<b>5</b>' is not a valid integer value."));
        QCOMPARE(seen.accessibleText, QString("'<b>5</b>' is not a valid integer value."));
        QVERIFY(seen.plainText);
        QCOMPARE(seen.buttons, QStringList{"OK"});
        QVERIFY(seen.modal);
        QVERIFY(seen.focusOnOk);
        QVERIFY(seen.closedByKey);
        QCOMPARE(layoutSnapshot(), before);

        // The observer is set back so the verdict of the second try is collected by the fixture
        // rather than shown in a real box.
        SetBoxObserver([&window](const TShownBox& box) { window.boxes.push_back(box); });
        WindowFixture::type(Fm->Edit1, "5");
        WindowFixture::click(Fm->valid);
        QCOMPARE(window.takeTexts(), QStringList{message("bravo")});
    }

    // A pasted page: the box still fits on the screen with its "OK" in reach, draws the text
    // shortened in the middle, and gives a screen reader the whole of it.
    void errorBoxForAPastedPage()
    {
        WindowFixture window;
        WindowFixture::show();
        start("add", {8, -3}, "+");
        // "1", then 2^20 - 2 sevens, then "x" makes 1,048,576 characters, and the trailing x keeps
        // the whole from being a number.
        const QString page = "1" + QString((1 << 20) - 2, QChar('7')) + "x";
        Fm->Edit1->Text(page.toStdString());
        SetBoxObserver({});
        SeenBox seen;
        closeRealBoxWith(Qt::Key_Escape, seen);
        WindowFixture::click(Fm->valid);
        QCOMPARE(seen.accessibleText, "'" + page + "' is not a valid integer value.");
        // Fewer than 500 characters are drawn, yet the start of the answer and the end of the
        // sentence remain, with the ellipsis U+2026 between them.
        QVERIFY(seen.text.size() < 500);
        QVERIFY(seen.text.startsWith("'17777"));
        QVERIFY(seen.text.endsWith("is not a valid integer value."));
        QVERIFY(seen.text.contains(QChar(0x2026)));
        QVERIFY(seen.fitsOnScreen);
        QVERIFY(seen.focusOnOk);
        QVERIFY(seen.closedByKey);
        QCOMPARE(seen.buttons, QStringList{"OK"});
        // The refusal leaves the pasted text in the box untouched.
        QCOMPARE(QString::fromStdString(Fm->Edit1->Text()), page);

        SetBoxObserver([&window](const TShownBox& box) { window.boxes.push_back(box); });
        WindowFixture::type(Fm->Edit1, "5");
        WindowFixture::click(Fm->valid);
        QCOMPARE(window.takeTexts(), QStringList{message("bravo")});
    }

    // The pupil's text is drawn as a unit of its own direction where it could turn the sentence
    // around, whatever bidirectional controls it holds, and as typed where it could not; a screen
    // reader hears the sentence exactly, every character of it.
    void errorBoxIsolatesTheAnswer_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("drawn");
        QTest::addColumn<QString>("heard");
        // FSI, PDI, LRI, RLO and LRM are the Unicode first strong isolate, pop directional
        // isolate, left-to-right isolate, right-to-left override and left-to-right mark.
        const QString fsi(QChar(0x2068)), pdi(QChar(0x2069)), lri(QChar(0x2066));
        const QString rlo(QChar(0x202e)), lrm(QChar(0x200e));
        // Right-to-left text is wrapped in FSI and PDI inside the quotes, and the LRM before the
        // opening quote keeps the sentence running left to right.
        QTest::newRow("Hebrew") << "אבג" << lrm + "'" + fsi + "אבג" + pdi + "'"
                                << "אבג";
        QTest::newRow("right-to-left override")
            << rlo + "12" << lrm + "'" + fsi + rlo + "12" + pdi + "'" << rlo + "12";
        // A leading PDI is left out of the drawn text, where it would close the wrapping isolate
        // early, but it is still heard.
        QTest::newRow("an isolate closed too soon")
            << pdi + rlo + "12" << lrm + "'" + fsi + rlo + "12" + pdi + "'" << pdi + rlo + "12";
        // An LRI left open gets an extra PDI of its own, so the closing PDI before the quote still
        // ends the wrapping FSI.
        QTest::newRow("an isolate left open")
            << lri + "12" << lrm + "'" + fsi + lri + "12" + pdi + pdi + "'" << lri + "12";
        // NUL is drawn and heard as U+2400, the visible symbol for null.
        QTest::newRow("NUL") << QString("12") + QChar(0) + "34"
                             << "'12" + QString(QChar(0x2400)) + "34'"
                             << QString("12") + QChar(0x2400) + "34";
        // Plain Latin text cannot turn the sentence around, so it is drawn between quotes only,
        // with no LRM or isolate.
        QTest::newRow("Latin") << "abc"
                               << "'abc'"
                               << "abc";
    }
    void errorBoxIsolatesTheAnswer()
    {
        QFETCH(QString, typed);
        QFETCH(QString, drawn);
        QFETCH(QString, heard);
        WindowFixture window;
        WindowFixture::show();
        start("add", {8, -3}, "+");
        Fm->Edit1->Text(typed.toStdString());
        SetBoxObserver({});
        SeenBox seen;
        closeRealBoxWith(Qt::Key_Return, seen);
        WindowFixture::click(Fm->valid);
        QCOMPARE(seen.text, drawn + " is not a valid integer value.");
        QCOMPARE(seen.accessibleText, "'" + heard + "' is not a valid integer value.");
    }

    // The program's own messages are drawn whole, however long.
    void longMessagesDrawnWhole()
    {
        WindowFixture window;
        WindowFixture::show();
        // Addition is checked and nothing is drawn, so the help press shows one of the program's
        // own texts, which must not be shortened the way a pupil's answer is.
        WindowFixture::choose(Fm->add);
        SetBoxObserver({});
        SeenBox seen;
        closeRealBoxWith(Qt::Key_Return, seen);
        WindowFixture::click(Fm->help);
        QCOMPARE(seen.text, message("differentSigns"));
        // The drawn and heard texts are equal, so nothing was cut.
        QCOMPARE(seen.accessibleText, message("differentSigns"));
        QVERIFY(seen.fitsOnScreen);
    }
};

QTEST_MAIN(TestChecks)
#include "tst_checks.moc"
