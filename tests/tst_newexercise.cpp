#include "fixture.h"

#include "exercise/newexercise.h"

#include "platform/random.h"

#include <QRegularExpression>

#include <cmath>
#include <set>

using accueil::Fm;

class TestNewExercise : public QObject
{
    Q_OBJECT

private:
    // One operand as the draw makes it: two distances in 0..29, their difference, never 0.
    static int expectedOperand()
    {
        for (;;) {
            const int first = Random(30);
            const int second = Random(30);
            if (first != second)
                return first - second;
        }
    }

private slots:
    void parenText_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("text");
        QTest::newRow("positive") << 7 << "(+7)";
        QTest::newRow("negative") << -12 << "(-12)";
        QTest::newRow("zero") << 0 << "(0)";
        QTest::newRow("one") << 1 << "(+1)";
        QTest::newRow("minus one") << -1 << "(-1)";
        QTest::newRow("largest drawn") << 29 << "(+29)";
        QTest::newRow("smallest drawn") << -29 << "(-29)";
        QTest::newRow("8-bit top") << 127 << "(+127)";
        QTest::newRow("8-bit bottom") << -128 << "(-128)";
    }
    void parenText()
    {
        QFETCH(int, n);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(accueil::parenText(static_cast<std::int8_t>(n))), text);
    }

    void noKindSelected()
    {
        WindowFixture window;
        const QStringList before = layoutSnapshot();
        Fm->Button2->Click();
        QCOMPARE(window.takeTexts(), QStringList{"Sélectionnez la variété d'exercice"});
        QCOMPARE(layoutSnapshot(), before);
        QVERIFY(!Fm->Edit1->Visible());
        QCOMPARE(accueil::nb1, 0);
        QCOMPARE(accueil::nbtext1, "");
        QCOMPARE(accueil::sign1, 0);
    }

    void arrangement_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("opLeft");
        QTest::addColumn<int>("edit1Width");
        QTest::addColumn<bool>("secondBox");
        QTest::addColumn<int>("validTop");
        QTest::addColumn<bool>("simplShown");
        QTest::addColumn<bool>("transShown");
        QTest::addColumn<QString>("pattern");

        const QString term = R"(\((\+[1-9]|\+[12][0-9]|-[1-9]|-[12][0-9])\))";
        const QString single = "^" + term + "[+-]" + term + "$";
        const QString sum = "^" + term + "([+-]" + term + "){3}$";
        auto row = [&](const char* tag, QString before, QString kind, int opLeft, int width,
                       bool second, int top, bool simpl, bool trans, QString pattern) {
            QTest::newRow(tag) << before << kind << opLeft << width << second << top << simpl
                               << trans << pattern;
        };
        row("add", "", "add", 150, 57, false, 208, false, false, "^" + term + "\\+" + term + "$");
        row("soust", "", "soust", 150, 57, false, 208, false, true, "^" + term + "-" + term + "$");
        row("mix", "", "mix", 150, 57, false, 208, false, false, single);
        row("alg", "", "alg", 80, 150, true, 248, true, false, sum);
        row("add after alg", "alg", "add", 150, 57, false, 208, false, false, single);
        row("soust after alg", "alg", "soust", 150, 57, false, 208, false, true, single);
        row("mix after alg", "alg", "mix", 150, 57, false, 208, false, false, single);
        row("alg after soust", "soust", "alg", 80, 150, true, 248, true, false, sum);
    }
    void arrangement()
    {
        QFETCH(QString, before);
        QFETCH(QString, kind);
        QFETCH(int, opLeft);
        QFETCH(int, edit1Width);
        QFETCH(bool, secondBox);
        QFETCH(int, validTop);
        QFETCH(bool, simplShown);
        QFETCH(bool, transShown);
        QFETCH(QString, pattern);

        WindowFixture window;
        RandSeed(2024);
        if (!before.isEmpty()) {
            WindowFixture::choose(controlsByName().at(before));
            Fm->Button2->Click();
        }
        WindowFixture::choose(controlsByName().at(kind));
        Fm->Button2->Click();

        QVERIFY(window.boxes.empty());
        QCOMPARE(Fm->op->Left(), opLeft);
        QCOMPARE(Fm->op->Top(), 212);
        QCOMPARE(Fm->Edit1->Width(), edit1Width);
        QVERIFY(Fm->Edit1->Visible());
        QVERIFY(Fm->Label5->Visible());
        QVERIFY(Fm->valid->Visible());
        QCOMPARE(Fm->Edit2->Visible(), secondBox);
        QCOMPARE(Fm->Label4->Visible(), secondBox);
        QCOMPARE(Fm->valid->Top(), validTop);
        QCOMPARE(Fm->valid->Left(), 432);
        QCOMPARE(Fm->simpl->Visible(), simplShown);
        QCOMPARE(Fm->trans->Visible(), transShown);
        const QString operation = QString::fromStdString(Fm->op->Caption());
        QVERIFY2(QRegularExpression(pattern).match(operation).hasMatch(), qPrintable(operation));
        // The label takes the width of what it says.
        QVERIFY(Fm->op->Width() > 40);
    }

    void operationIsMadeOfTheDraw_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char* kind : {"add", "soust", "mix", "alg"})
            QTest::newRow(kind) << kind;
    }
    void operationIsMadeOfTheDraw()
    {
        QFETCH(QString, kind);
        using namespace accueil;
        WindowFixture window;
        WindowFixture::choose(controlsByName().at(kind));
        for (std::uint32_t seed = 1; seed <= 20; ++seed) {
            RandSeed(seed);
            // The order of the draws: for a sum the last two terms first, the operators last.
            int n3 = 0, n4 = 0;
            if (kind == "alg") {
                n3 = expectedOperand();
                n4 = expectedOperand();
            }
            const int n1 = expectedOperand();
            const int n2 = expectedOperand();
            auto sign = [] { return Random(2) == 0 ? '+' : '-'; };
            const char s1 = kind == "add" ? '+' : kind == "soust" ? '-' : sign();
            const char s2 = kind == "alg" ? sign() : 0;
            const char s3 = kind == "alg" ? sign() : 0;

            RandSeed(seed);
            Fm->Button2->Click();
            QCOMPARE(int(nb1), n1);
            QCOMPARE(int(nb2), n2);
            QCOMPARE(sign1, s1);
            QCOMPARE(nbtext1, accueil::parenText(nb1));
            QCOMPARE(nbtext2, accueil::parenText(nb2));
            String expected = nbtext1 + sign1 + nbtext2;
            if (kind == "alg") {
                QCOMPARE(int(nb3), n3);
                QCOMPARE(int(nb4), n4);
                QCOMPARE(sign2, s2);
                QCOMPARE(sign3, s3);
                expected += sign2 + nbtext3 + sign3 + nbtext4;
            }
            QCOMPARE(Fm->op->Caption(), expected);
        }
    }

    void mixDrawsBothOperators()
    {
        WindowFixture window;
        WindowFixture::choose(Fm->mix);
        RandSeed(5);
        std::set<char> seen;
        for (int i = 0; i < 50; ++i) {
            Fm->Button2->Click();
            seen.insert(accueil::sign1);
        }
        QCOMPARE(seen, (std::set<char>{'+', '-'}));
    }

    // Each value v is drawn in proportion to 30 - |v|: 1 about 29 times as often as 29.
    void operandDistribution()
    {
        constexpr int draws = 200000;
        RandSeed(20261216);
        std::map<int, int> counts;
        for (int i = 0; i < draws; ++i) {
            std::int8_t n = 0;
            String text;
            accueil::drawNumber(n, text);
            QVERIFY(n >= -29 && n <= 29 && n != 0);
            ++counts[n];
        }
        QCOMPARE(counts.size(), std::size_t{58});
        for (const auto& [value, count] : counts) {
            const double expected = draws * (30.0 - std::abs(value)) / 870.0;
            QVERIFY2(std::abs(count - expected) < 5 * std::sqrt(expected),
                     qPrintable(QString("%1 drawn %2 times").arg(value).arg(count)));
        }
        const double ratio = double(counts[1] + counts[-1]) / (counts[29] + counts[-29]);
        QVERIFY2(ratio > 25 && ratio < 33, qPrintable(QString::number(ratio)));
    }

    void answerBoxesEmptied()
    {
        WindowFixture window;
        WindowFixture::choose(Fm->alg);
        Fm->Button2->Click();
        Fm->Edit1->Text("(+1)+(-2)");
        Fm->Edit2->Text("-1");
        Fm->Button2->Click();
        QCOMPARE(Fm->Edit1->Text(), "");
        QCOMPARE(Fm->Edit2->Text(), "");

        Fm->Edit1->Text("4");
        Fm->Edit2->Text("kept");
        WindowFixture::choose(Fm->add);
        Fm->Button2->Click();
        QCOMPARE(Fm->Edit1->Text(), "");
        QCOMPARE(Fm->Edit2->Text(), "kept");
    }

    void singleOperationAfterSum()
    {
        using namespace accueil;
        WindowFixture window;
        WindowFixture::choose(Fm->simpl);
        WindowFixture::choose(Fm->alg);
        Fm->Button2->Click();
        const auto sumTail = std::tuple(nb3, nb4, nbtext3, nbtext4, sign2, sign3);

        WindowFixture::choose(Fm->soust);
        Fm->Button2->Click();
        QVERIFY(!Fm->simpl->Visible());
        QVERIFY(Fm->simpl->Checked());
        QCOMPARE(std::tuple(nb3, nb4, nbtext3, nbtext4, sign2, sign3), sumTail);

        WindowFixture::choose(Fm->alg);
        Fm->Button2->Click();
        QVERIFY(Fm->simpl->Visible());
        QVERIFY(Fm->simpl->Checked());
    }

    void transformationFlag_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("flagAfter");
        QTest::newRow("add clears") << "add" << false;
        QTest::newRow("soust clears") << "soust" << false;
        QTest::newRow("mix clears") << "mix" << false;
        QTest::newRow("alg leaves") << "alg" << true;
    }
    void transformationFlag()
    {
        QFETCH(QString, kind);
        QFETCH(bool, flagAfter);
        WindowFixture window;
        WindowFixture::choose(controlsByName().at(kind));
        accueil::transflag = true;
        Fm->Button2->Click();
        QCOMPARE(accueil::transflag, flagAfter);
    }

    void switchingKindChangesNothing()
    {
        WindowFixture window;
        WindowFixture::choose(Fm->soust);
        Fm->Button2->Click();
        const QStringList before = layoutSnapshot();
        const String operation = Fm->op->Caption();
        for (TControl* kind : {Fm->add, Fm->mix, Fm->alg}) {
            WindowFixture::choose(kind);
            QCOMPARE(layoutSnapshot(), before);
        }
        QCOMPARE(Fm->op->Caption(), operation);
    }
};

QTEST_MAIN(TestNewExercise)
#include "tst_newexercise.moc"
