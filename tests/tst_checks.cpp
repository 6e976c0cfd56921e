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

        const QString bravo = "Bravo !", again = "Essayez encore";
        const QString redo = "Recommencez la transformation en addition";
        const QString empty = "Ecrivez votre réponse dans la fenêtre";
        auto row = [](const char* tag, QString kind, QList<int> operands, char sign, bool transform,
                      QString first, QString second, QString verdict) {
            QTest::newRow(tag) << kind << operands << QByteArray(1, sign) << transform << first
                               << second << verdict;
        };
        // The worked examples.
        row("(+5)-(+16) direct", "soust", {5, 16}, '-', false, "-11", "", bravo);
        row("(+5)-(+16) transformed", "soust", {5, 16}, '-', true, "(+5)+(-16)", "-11", bravo);
        row("(-11)-(-4) transformed", "soust", {-11, -4}, '-', true, "(-11)+(+4)", "-7", bravo);
        row("(+8)-(-3) transformed", "soust", {8, -3}, '-', true, "(+8)+(+3)", "11", bravo);
        row("(+8)+(-3)", "add", {8, -3}, '+', false, "5", "", bravo);
        // Wrong answers and wrong writings.
        row("wrong sum", "add", {8, -3}, '+', false, "11", "", again);
        row("wrong difference", "soust", {8, -3}, '-', false, "5", "", again);
        row("wrong value after transformation", "soust", {5, 16}, '-', true, "(+5)+(-16)", "-12",
            again);
        row("value typed in the first box", "soust", {5, 16}, '-', true, "-11", "-11", redo);
        row("blanks in the transformation", "soust", {5, 16}, '-', true, "(+5) + (-16)", "-11",
            redo);
        row("sign left out", "soust", {5, 16}, '-', true, "5+(-16)", "-11", redo);
        row("plus left out", "soust", {5, 16}, '-', true, "(5)+(-16)", "-11", redo);
        row("subtraction kept", "soust", {5, 16}, '-', true, "(+5)-(+16)", "-11", redo);
        // One "+" between the terms, and nothing around them.
        row("operator left out", "soust", {5, 16}, '-', true, "(+5)(-16)", "-11", redo);
        row("operator left out, negative first", "soust", {-11, -4}, '-', true, "(-11)(+4)", "-7",
            redo);
        row("operator doubled", "soust", {5, 16}, '-', true, "(+5)++(-16)", "-11", redo);
        row("minus before the opposite", "soust", {5, 16}, '-', true, "(+5)-(-16)", "-11", redo);
        row("operator before the first term", "soust", {5, 16}, '-', true, "+(+5)+(-16)", "-11",
            redo);
        row("operator after the last term", "soust", {5, 16}, '-', true, "(+5)+(-16)+", "-11",
            redo);
        row("operator moved to the start", "soust", {5, 16}, '-', true, "+(+5)(-16)", "-11", redo);
        row("operator moved to the end", "soust", {5, 16}, '-', true, "(+5)(-16)+", "-11", redo);
        row("wrong transformation, empty value", "soust", {5, 16}, '-', true, "(+5)+(+16)", "",
            redo);
        row("wrong transformation, not a number", "soust", {5, 16}, '-', true, "(+5)+(+16)", "abc",
            redo);
        // Nothing typed comes before anything else.
        row("empty, direct", "add", {8, -3}, '+', false, "", "5", empty);
        row("empty, transformed", "soust", {5, 16}, '-', true, "", "-11", empty);
        // What the conversion reads as a number.
        row("spaces and plus", "add", {8, 3}, '+', false, "  +11", "", bravo);
        row("leading zeros", "soust", {8, 3}, '-', false, "05", "", bravo);
        row("hexadecimal $B", "add", {8, 3}, '+', false, "$B", "", bravo);
        row("hexadecimal xB", "soust", {8, -3}, '-', false, "xB", "", bravo);
        // In the mixed kind the operator drawn decides.
        row("mixed, addition", "mix", {8, -3}, '+', false, "5", "", bravo);
        row("mixed, subtraction", "mix", {8, -3}, '-', false, "11", "", bravo);
        row("mixed, subtraction answered as a sum", "mix", {8, -3}, '-', false, "5", "", again);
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
        if (transform)
            WindowFixture::click(Fm->trans);
        answer(first, second);
        const QStringList before = layoutSnapshot();
        WindowFixture::click(Fm->valid);
        QCOMPARE(window.takeTexts(), QStringList{verdict});
        QCOMPARE(layoutSnapshot(), before);
    }

    void transformationOpensSecondBox()
    {
        WindowFixture window;
        start("soust", {5, 16}, "-");
        Fm->Edit1->Text("(+5)+(-16)");
        Fm->Edit2->Text("left over");
        for (int press = 0; press < 2; ++press) {
            Fm->trans->Click();
            QCOMPARE(Fm->Edit1->Width(), 100);
            QCOMPARE(Fm->Edit1->Text(), "(+5)+(-16)");
            QCOMPARE(Fm->valid->Top(), 248);
            QVERIFY(Fm->Label4->Visible());
            QVERIFY(Fm->Edit2->Visible());
            QCOMPARE(Fm->Edit2->Text(), "");
            QVERIFY(accueil::transflag);
            Fm->Edit2->Text("-11");
        }
        Fm->valid->Click();
        QCOMPARE(window.takeTexts(), QStringList{"Bravo !"});
    }

    // A new single operation drops the transformation: the answer is read from the first box.
    void newExerciseDropsTransformation()
    {
        WindowFixture window;
        start("soust", {5, 16}, "-");
        Fm->trans->Click();
        Fm->Button2->Click();
        WindowFixture::setExercise({5, 16}, "-");
        QVERIFY(!Fm->Edit2->Visible());
        Fm->Edit1->Text("-11");
        Fm->valid->Click();
        QCOMPARE(window.takeTexts(), QStringList{"Bravo !"});
    }

    // The operator drawn decides, not the radio button checked at the press.
    void switchedKindStillChecksTheDraw()
    {
        WindowFixture window;
        start("soust", {8, -3}, "-");
        WindowFixture::choose(Fm->add);
        Fm->Edit1->Text("11");
        Fm->valid->Click();
        WindowFixture::choose(Fm->mix);
        Fm->valid->Click();
        QCOMPARE(window.takeTexts(), (QStringList{"Bravo !", "Bravo !"}));
    }

    void algebraicSum_data()
    {
        QTest::addColumn<QList<int>>("operands");
        QTest::addColumn<QByteArray>("signs");
        QTest::addColumn<bool>("simplified");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("verdict");

        const QString bravo = "Bravo !", again = "Essayez encore";
        const QString redo = "Recommencez la transformation des soustractions";
        const QString fill = "Complétez les fenêtres";
        const QList<int> a{3, -5, 2, 7}, b{-12, -4, 9, 1}, c{1, 1, -1, -1};
        auto row = [](const char* tag, QList<int> operands, QByteArray signs, bool simplified,
                      QString first, QString second, QString verdict) {
            QTest::newRow(tag) << operands << signs << simplified << first << second << verdict;
        };
        // The worked examples, in both writings.
        row("(+3)-(-5)+(+2)-(+7)", a, "-+-", false, "(+3)+(+5)+(+2)+(-7)", "3", bravo);
        row("3+5+2-7", a, "-+-", true, "3+5+2-7", "3", bravo);
        row("(-12)+(-4)-(+9)+(+1)", b, "+-+", false, "(-12)+(-4)+(-9)+(+1)", "-24", bravo);
        row("-12-4-9+1", b, "+-+", true, "-12-4-9+1", "-24", bravo);
        row("(+1)-(+1)-(-1)+(-1)", c, "--+", false, "(+1)+(-1)+(+1)+(-1)", "0", bravo);
        row("1-1+1-1", c, "--+", true, "1-1+1-1", "0", bravo);
        // Wrong values and writings.
        row("wrong value", a, "-+-", false, "(+3)+(+5)+(+2)+(-7)", "17", again);
        row("wrong simplified value", b, "+-+", true, "-12-4-9+1", "-6", again);
        row("operation copied", a, "-+-", false, "(+3)-(-5)+(+2)-(+7)", "3", redo);
        row("plus kept out of the rewriting", b, "+-+", false, "(-12)+(-4)-(+9)+(+1)", "-24", redo);
        row("parentheses when simplified", a, "-+-", true, "(+3)+(+5)+(+2)+(-7)", "3", redo);
        row("simplified when not asked", a, "-+-", false, "3+5+2-7", "3", redo);
        row("plus before the first term", a, "-+-", true, "+3+5+2-7", "3", redo);
        row("later plus left out", a, "-+-", true, "3+5 2-7", "3", redo);
        row("blank in the rewriting", a, "-+-", false, "(+3)+(+5)+(+2)+ (-7)", "3", redo);
        row("wrong rewriting, not a number", a, "-+-", false, "(+3)", "abc", redo);
        // One "+" between each two terms, and nothing around them.
        row("first operator left out", a, "-+-", false, "(+3)(+5)+(+2)+(-7)", "3", redo);
        row("middle operator left out", a, "-+-", false, "(+3)+(+5)(+2)+(-7)", "3", redo);
        row("last operator left out", a, "-+-", false, "(+3)+(+5)+(+2)(-7)", "3", redo);
        row("every operator left out", b, "+-+", false, "(-12)(-4)(-9)(+1)", "-24", redo);
        row("operator doubled", a, "-+-", false, "(+3)+(+5)++(+2)+(-7)", "3", redo);
        row("minus before the opposite", a, "-+-", false, "(+3)+(+5)+(+2)-(-7)", "3", redo);
        row("operator before the first term", a, "-+-", false, "+(+3)+(+5)+(+2)+(-7)", "3", redo);
        row("operator after the last term", a, "-+-", false, "(+3)+(+5)+(+2)+(-7)+", "3", redo);
        row("operator moved to the end", a, "-+-", false, "(+3)(+5)+(+2)+(-7)+", "3", redo);
        // The same in simplified writing, where a term's sign is the operator before it.
        row("simplified, first plus left out", a, "-+-", true, "35+2-7", "3", redo);
        row("simplified, later plus left out", a, "-+-", true, "3+52-7", "3", redo);
        row("simplified, every plus left out", a, "-+-", true, "352-7", "3", redo);
        row("simplified, plus doubled", a, "-+-", true, "3++5+2-7", "3", redo);
        row("simplified, minus doubled", a, "-+-", true, "3+5+2--7", "3", redo);
        row("simplified, subtraction kept", a, "-+-", true, "3-5+2-7", "3", redo);
        row("simplified, operator after the last term", a, "-+-", true, "3+5+2-7+", "3", redo);
        // Both boxes must be filled before anything else is looked at.
        row("first box empty", a, "-+-", false, "", "3", fill);
        row("second box empty", a, "-+-", false, "(+3)+(+5)+(+2)+(-7)", "", fill);
        row("both empty", a, "-+-", true, "", "", fill);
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
        start("alg", {3, -5, 2, 7}, "-+-");
        Fm->Edit2->Text("3");
        Fm->Edit1->Text("3+5+2-7");
        Fm->valid->Click();
        WindowFixture::choose(Fm->simpl);
        Fm->valid->Click();
        Fm->Edit1->Text("(+3)+(+5)+(+2)+(-7)");
        Fm->valid->Click();
        QCOMPARE(window.takeTexts(),
                 (QStringList{"Recommencez la transformation des soustractions", "Bravo !",
                              "Recommencez la transformation des soustractions"}));
    }

    // Checked after a single operation with no sum ever drawn, the missing terms are subtracted
    // zeros: (0) with parentheses, +0 in simplified writing.
    void sumCheckedAfterSingleOperation_data()
    {
        QTest::addColumn<bool>("simplified");
        QTest::addColumn<QString>("first");
        QTest::newRow("parentheses") << false << "(+5)+(-16)+(0)+(0)";
        QTest::newRow("simplified") << true << "5-16+0+0";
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
        Fm->Edit2->Text("-11");
        Fm->valid->Click();
        QCOMPARE(window.takeTexts(), QStringList{"Bravo !"});
    }

    void simplifiedTerm_data()
    {
        QTest::addColumn<char>("sign");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("text");
        QTest::newRow("added positive") << '+' << 7 << "+7";
        QTest::newRow("added negative") << '+' << -7 << "-7";
        QTest::newRow("added zero") << '+' << 0 << "0";
        QTest::newRow("subtracted positive") << '-' << 7 << "-7";
        QTest::newRow("subtracted negative") << '-' << -7 << "+7";
        QTest::newRow("subtracted zero") << '-' << 0 << "+0";
        QTest::newRow("never drawn") << char(0) << 0 << "+0";
        QTest::newRow("subtracted 8-bit bottom") << '-' << -128 << "+128";
    }
    void simplifiedTerm()
    {
        QFETCH(char, sign);
        QFETCH(int, n);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(accueil::simplifiedTerm(sign, std::int8_t(n))), text);
    }

    void algebraicTotal_data()
    {
        QTest::addColumn<QList<int>>("operands");
        QTest::addColumn<QByteArray>("signs");
        QTest::addColumn<int>("total");
        QTest::newRow("worked example") << QList<int>{3, -5, 2, 7} << QByteArray("-+-") << 3;
        QTest::newRow("largest") << QList<int>{29, -29, -29, -29} << QByteArray("---") << 116;
        QTest::newRow("smallest") << QList<int>{-29, 29, 29, 29} << QByteArray("---") << -116;
        QTest::newRow("no sum drawn") << QList<int>{5, 16, 0, 0} << QByteArray("-\0\0", 3) << -11;
    }
    void algebraicTotal()
    {
        QFETCH(QList<int>, operands);
        QFETCH(QByteArray, signs);
        QFETCH(int, total);
        WindowFixture window;
        WindowFixture::setExercise(operands, signs);
        QCOMPARE(int(accueil::algebraicTotal()), total);
    }

    void conversionError_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("transform");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("message");
        QTest::newRow("letters") << "add" << false << "onze"
                                 << ""
                                 << "'onze' is not a valid integer value.";
        QTest::newRow("trailing blank") << "soust" << false << "11 "
                                        << ""
                                        << "'11 ' is not a valid integer value.";
        QTest::newRow("leading tab") << "add" << false << "\t11"
                                     << ""
                                     << "'\t11' is not a valid integer value.";
        QTest::newRow("format directives") << "mix" << false << "%s%n%1"
                                           << ""
                                           << "'%s%n%1' is not a valid integer value.";
        QTest::newRow("empty after transformation") << "soust" << true << "(+5)+(-16)"
                                                    << ""
                                                    << "'' is not a valid integer value.";
        QTest::newRow("sum value") << "alg" << false << "(+5)+(-16)+(-1)+(-2)"
                                   << "-12!"
                                   << "'-12!' is not a valid integer value.";
    }
    void conversionError()
    {
        QFETCH(QString, kind);
        QFETCH(bool, transform);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, message);

        WindowFixture window;
        start(kind, {5, 16, 1, 2}, kind == "add" ? "+" : "---");
        if (transform)
            Fm->trans->Click();
        Fm->Edit1->Text(first.toStdString());
        Fm->Edit2->Text(second.toStdString());
        const QStringList before = layoutSnapshot();
        const auto state = std::tuple(accueil::nb1, accueil::nb2, accueil::nb3, accueil::nb4,
                                      accueil::sign1, accueil::transflag);
        Fm->valid->Click();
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
        SetBoxObserver({});
        SeenBox seen;
        closeRealBoxWith(Qt::Key_Escape, seen);
        WindowFixture::click(Fm->valid);
        QCOMPARE(seen.icon, QMessageBox::Critical);
        QCOMPARE(seen.caption, QString("tst_checks"));
        QCOMPARE(seen.text, QString("'<b>5</b>' is not a valid integer value."));
        QCOMPARE(seen.accessibleText, QString("'<b>5</b>' is not a valid integer value."));
        QVERIFY(seen.plainText);
        QCOMPARE(seen.buttons, QStringList{"OK"});
        QVERIFY(seen.modal);
        QVERIFY(seen.focusOnOk);
        QVERIFY(seen.closedByKey);
        QCOMPARE(layoutSnapshot(), before);

        SetBoxObserver([&window](const TShownBox& box) { window.boxes.push_back(box); });
        WindowFixture::type(Fm->Edit1, "5");
        WindowFixture::click(Fm->valid);
        QCOMPARE(window.takeTexts(), QStringList{"Bravo !"});
    }

    // A pasted page: the box still fits on the screen with its "OK" in reach, draws the text
    // shortened in the middle, and gives a screen reader the whole of it.
    void errorBoxForAPastedPage()
    {
        WindowFixture window;
        WindowFixture::show();
        start("add", {8, -3}, "+");
        const QString page = "1" + QString((1 << 20) - 2, QChar('7')) + "x";
        Fm->Edit1->Text(page.toStdString());
        SetBoxObserver({});
        SeenBox seen;
        closeRealBoxWith(Qt::Key_Escape, seen);
        WindowFixture::click(Fm->valid);
        const QString message = "'" + page + "' is not a valid integer value.";
        QCOMPARE(seen.accessibleText, message);
        QVERIFY(seen.text.size() < 500);
        QVERIFY(seen.text.startsWith("'17777"));
        QVERIFY(seen.text.endsWith("is not a valid integer value."));
        QVERIFY(seen.text.contains(QChar(0x2026)));
        QVERIFY(seen.fitsOnScreen);
        QVERIFY(seen.focusOnOk);
        QVERIFY(seen.closedByKey);
        QCOMPARE(seen.buttons, QStringList{"OK"});
        QCOMPARE(QString::fromStdString(Fm->Edit1->Text()), page);

        SetBoxObserver([&window](const TShownBox& box) { window.boxes.push_back(box); });
        WindowFixture::type(Fm->Edit1, "5");
        WindowFixture::click(Fm->valid);
        QCOMPARE(window.takeTexts(), QStringList{"Bravo !"});
    }

    // The pupil's text is drawn as a unit of its own direction where it could turn the sentence
    // around, whatever bidirectional controls it holds, and as typed where it could not; a screen
    // reader hears the sentence exactly, every character of it.
    void errorBoxIsolatesTheAnswer_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("drawn");
        QTest::addColumn<QString>("heard");
        const QString fsi(QChar(0x2068)), pdi(QChar(0x2069)), lri(QChar(0x2066));
        const QString rlo(QChar(0x202e)), lrm(QChar(0x200e));
        QTest::newRow("Hebrew") << "אבג" << lrm + "'" + fsi + "אבג" + pdi + "'"
                                << "אבג";
        QTest::newRow("right-to-left override")
            << rlo + "12" << lrm + "'" + fsi + rlo + "12" + pdi + "'" << rlo + "12";
        QTest::newRow("an isolate closed too soon")
            << pdi + rlo + "12" << lrm + "'" + fsi + rlo + "12" + pdi + "'" << pdi + rlo + "12";
        QTest::newRow("an isolate left open")
            << lri + "12" << lrm + "'" + fsi + lri + "12" + pdi + pdi + "'" << lri + "12";
        QTest::newRow("NUL") << QString("12") + QChar(0) + "34"
                             << "'12" + QString(QChar(0x2400)) + "34'"
                             << QString("12") + QChar(0x2400) + "34";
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
        WindowFixture::choose(Fm->add);
        SetBoxObserver({});
        SeenBox seen;
        closeRealBoxWith(Qt::Key_Return, seen);
        WindowFixture::click(Fm->help);
        QCOMPARE(seen.text, seen.accessibleText);
        QVERIFY(seen.text.startsWith("Pour additionner deux nombres de signes différents"));
        QVERIFY(seen.fitsOnScreen);
    }
};

QTEST_MAIN(TestChecks)
#include "tst_checks.moc"
