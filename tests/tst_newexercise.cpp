/*
 * Tests what the new-exercise button draws and how it lays out the window. readOperation parses
 * the operation label, and kindRule fetches a kind's limits from the draws case file.
 * checkDrawnOperation ties the two together: the label must keep to the rule and match the
 * exercise variables term by term. RandSeed fixes the random stream so that draws repeat, and
 * operandDistribution calls drawNumber directly to test how often each value comes. The remaining
 * tests check which boxes, flags and exercise variables a draw clears, keeps or shows.
 */
#include "cases.h"
#include "fixture.h"

#include "exercise/newexercise.h"

#include "platform/random.h"

#include <QRegularExpression>

#include <cmath>
#include <optional>
#include <set>

using accueil::Fm;

class TestNewExercise : public QObject
{
    Q_OBJECT

private:
    // The operation as the window writes it: its terms, and the operator before each term but
    // the first.
    struct Operation
    {
        QList<int> terms;
        QString operators;
    };
    static std::optional<Operation> readOperation(const QString& caption)
    {
        // The whole caption must be parenthesized terms joined by + or -, each a signed number or
        // a bare 0, as in (+5)-(-16); anything else yields nullopt.
        static const QRegularExpression written(R"(^\((?:[+-]\d+|0)\)(?:[+-]\((?:[+-]\d+|0)\))*$)");
        // Captures an optional operator before each parenthesized number; the first term has none,
        // so (+5)-(-16) gives terms {5, -16} and operators "-".
        static const QRegularExpression term(R"(([+-]?)\(([+-]?\d+)\))");
        if (!written.match(caption).hasMatch())
            return std::nullopt;
        Operation operation;
        for (const QRegularExpressionMatch& match : term.globalMatch(caption)) {
            operation.operators += match.captured(1);
            operation.terms << match.captured(2).toInt();
        }
        return operation;
    }

    // The rule of the kind in draws.json.
    static QJsonObject kindRule(const QString& kind)
    {
        for (const QJsonValue& row : caseRows("draws", "kinds"))
            if (row["name"].toString() == kind)
                return row.toObject();
        // qFatal ends the program, so a kind missing from the file stops all the tests instead of
        // returning an empty rule.
        qFatal("draws.json has no kind %s", qPrintable(kind));
    }

    // What the window shows of the draw keeps to the kind's rule, and is what the exercise
    // state holds.
    static void checkDrawnOperation(const QString& kind)
    {
        using namespace accueil;
        const QJsonObject rule = kindRule(kind);
        const QString caption = QString::fromStdString(Fm->op->Caption());
        const std::optional<Operation> operation = readOperation(caption);
        QVERIFY2(operation, qPrintable(caption));
        // The rule's terms, operators, least and most set the count, the allowed operators and the
        // range; zero is refused even when the range spans it.
        QCOMPARE(operation->terms.size(), rule["terms"].toInt());
        for (const QChar sign : operation->operators)
            QVERIFY2(rule["operators"].toString().contains(sign), qPrintable(caption));
        for (const int n : operation->terms)
            QVERIFY2(n >= rule["least"].toInt() && n <= rule["most"].toInt() && n != 0,
                     qPrintable(caption));
        // The pointer arrays let the loop compare term i with the i-th exercise number and text
        // and the operator before it with the sign before; they reach at most four terms and three
        // signs.
        const std::int8_t* numbers[] = {&nb1, &nb2, &nb3, &nb4};
        const String* texts[] = {&nbtext1, &nbtext2, &nbtext3, &nbtext4};
        const char* signs[] = {&sign1, &sign2, &sign3};
        for (qsizetype i = 0; i < operation->terms.size(); ++i) {
            QCOMPARE(int(*numbers[i]), operation->terms[i]);
            // Each term's text must equal parenText of its number.
            QCOMPARE(*texts[i], accueil::parenText(*numbers[i]));
            if (i > 0)
                QCOMPARE(QChar(*signs[i - 1]), operation->operators[i - 1]);
        }
    }

private slots:
    void parenText_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("text");
        for (const QJsonValue& row : caseRows("draws", "numberTexts"))
            QTest::newRow(caseName(row)) << row["n"].toInt() << row["text"].toString();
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
        // With no kind chosen the press gives the noVariety message and draws nothing: the first
        // number stays 0, its text empty and the first sign NUL.
        Fm->Button2->Click();
        QCOMPARE(window.takeTexts(), QStringList{message("noVariety")});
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
        QTest::addColumn<int>("opTop");
        QTest::addColumn<int>("edit1Width");
        QTest::addColumn<bool>("secondBox");
        QTest::addColumn<int>("validLeft");
        QTest::addColumn<int>("validTop");
        QTest::addColumn<bool>("simplShown");
        QTest::addColumn<bool>("transShown");
        for (const QJsonValue& row : caseRows("draws", "arrangements"))
            QTest::newRow(caseName(row))
                << row["before"].toString() << row["kind"].toString() << row["opLeft"].toInt()
                << row["opTop"].toInt() << row["edit1Width"].toInt() << row["secondBox"].toBool()
                << row["validLeft"].toInt() << row["validTop"].toInt() << row["simplShown"].toBool()
                << row["transShown"].toBool();
    }
    void arrangement()
    {
        QFETCH(QString, before);
        QFETCH(QString, kind);
        QFETCH(int, opLeft);
        QFETCH(int, opTop);
        QFETCH(int, edit1Width);
        QFETCH(bool, secondBox);
        QFETCH(int, validLeft);
        QFETCH(int, validTop);
        QFETCH(bool, simplShown);
        QFETCH(bool, transShown);

        WindowFixture window;
        // A fixed seed makes the draw, and so the label and its width, repeat from run to run.
        RandSeed(2024);
        // A non-empty before draws another kind first, so the layout is checked after switching
        // from that kind's arrangement.
        if (!before.isEmpty()) {
            WindowFixture::choose(controlsByName().at(before));
            Fm->Button2->Click();
        }
        WindowFixture::choose(controlsByName().at(kind));
        Fm->Button2->Click();

        // A kind was chosen, so no message box may appear.
        QVERIFY(window.boxes.empty());
        QCOMPARE(Fm->op->Left(), opLeft);
        QCOMPARE(Fm->op->Top(), opTop);
        QCOMPARE(Fm->Edit1->Width(), edit1Width);
        QVERIFY(Fm->Edit1->Visible());
        QVERIFY(Fm->Label5->Visible());
        QVERIFY(Fm->valid->Visible());
        QCOMPARE(Fm->Edit2->Visible(), secondBox);
        QCOMPARE(Fm->Label4->Visible(), secondBox);
        QCOMPARE(Fm->valid->Top(), validTop);
        QCOMPARE(Fm->valid->Left(), validLeft);
        QCOMPARE(Fm->simpl->Visible(), simplShown);
        QCOMPARE(Fm->trans->Visible(), transShown);
        checkDrawnOperation(kind);
        // The label takes the width of what it says.
        QVERIFY(Fm->op->Width() > 40);
    }

    void operationIsMadeOfTheDraw_data()
    {
        QTest::addColumn<QString>("kind");
        for (const QJsonValue& row : caseRows("draws", "kinds"))
            QTest::newRow(caseName(row)) << row["name"].toString();
    }
    // Read back from the window: each seed draws an operation of the kind, the same again after
    // the same seed; the draws differ, and bring every operator of the kind.
    void operationIsMadeOfTheDraw()
    {
        QFETCH(QString, kind);
        WindowFixture window;
        WindowFixture::choose(controlsByName().at(kind));
        std::set<String> operations;
        std::set<char> operators;
        for (std::uint32_t seed = 1; seed <= 20; ++seed) {
            RandSeed(seed);
            Fm->Button2->Click();
            checkDrawnOperation(kind);
            // Stops at the first failed draw, so the dereference of readOperation below only meets
            // captions that already matched.
            if (QTest::currentTestFailed())
                return;
            const String operation = Fm->op->Caption();
            // Drawing again from the same seed must give the same caption.
            RandSeed(seed);
            Fm->Button2->Click();
            QCOMPARE(Fm->op->Caption(), operation);
            operations.insert(operation);
            const QString signs = readOperation(QString::fromStdString(operation))->operators;
            for (const QChar sign : signs)
                operators.insert(sign.toLatin1());
        }
        // More than 10 distinct operations out of 20 seeds shows that the seed changes the draw.
        QVERIFY(operations.size() > 10);
        const std::string ruled = kindRule(kind)["operators"].toString().toStdString();
        for (const char sign : ruled)
            QVERIFY2(operators.count(sign), qPrintable(QString("%1 never drawn").arg(sign)));
    }

    void mixDrawsBothOperators()
    {
        WindowFixture window;
        WindowFixture::choose(Fm->mix);
        RandSeed(5);
        std::set<char> seen;
        for (int i = 0; i < 50; ++i) {
            Fm->Button2->Click();
            // sign1 is read after each of 50 draws from seed 5; the set must hold '+' and '-' and
            // nothing else.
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
        // 58 values: 1 to 29 and their negatives, none missing and zero never drawn.
        QCOMPARE(counts.size(), std::size_t{58});
        for (const auto& [value, count] : counts) {
            // 870 is the total weight: 2 × (29 + 28 + … + 1) = 2 × 435; for v = 1 the expected
            // count is 200000 × 29 / 870 ≈ 6667, for v = 29 about 230.
            const double expected = draws * (30.0 - std::abs(value)) / 870.0;
            // The allowance is five times the square root of the expected count: about ±408 for v
            // = 1 and ±76 for v = 29.
            QVERIFY2(std::abs(count - expected) < 5 * std::sqrt(expected),
                     qPrintable(QString("%1 drawn %2 times").arg(value).arg(count)));
        }
        // The weights 29 and 1 make the expected ratio 29; the range 25 to 33 leaves room for
        // chance.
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
        // A second sum draw empties both answer boxes.
        Fm->Button2->Click();
        QCOMPARE(Fm->Edit1->Text(), "");
        QCOMPARE(Fm->Edit2->Text(), "");

        Fm->Edit1->Text("4");
        Fm->Edit2->Text("kept");
        WindowFixture::choose(Fm->add);
        // A single addition draw empties only Edit1; the second box keeps what it held.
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
        // The third and fourth terms and the second and third signs of the sum are saved to show
        // that a single draw leaves them alone.
        const auto sumTail = std::tuple(nb3, nb4, nbtext3, nbtext4, sign2, sign3);

        WindowFixture::choose(Fm->soust);
        Fm->Button2->Click();
        // The simpl box is hidden for a single operation but keeps its check, which shows again
        // with the next sum.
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
        for (const QJsonValue& row : caseRows("draws", "kinds"))
            QTest::newRow(caseName(row))
                << row["name"].toString() << row["keepsTransformation"].toBool();
    }
    void transformationFlag()
    {
        QFETCH(QString, kind);
        QFETCH(bool, flagAfter);
        WindowFixture window;
        WindowFixture::choose(controlsByName().at(kind));
        // The flag is forced on before the draw; keepsTransformation in the case file says whether
        // that kind's draw leaves it on.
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
        // Only the new-exercise button redraws: checking another kind's radio button changes
        // neither the layout nor the label.
        for (TControl* kind : {Fm->add, Fm->mix, Fm->alg}) {
            WindowFixture::choose(kind);
            QCOMPARE(layoutSnapshot(), before);
        }
        QCOMPARE(Fm->op->Caption(), operation);
    }
};

QTEST_MAIN(TestNewExercise)
#include "tst_newexercise.moc"
