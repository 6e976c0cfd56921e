/*
 * Tests the help button. A case may draw an exercise of one kind and fix its numbers, then check
 * another kind's radio button and the simpl box. The help press must then give one message and
 * change neither the layout nor the first two numbers and the first sign.
 */
#include "cases.h"
#include "fixture.h"

using accueil::Fm;

class TestHelp : public QObject
{
    Q_OBJECT

private slots:
    void help_data()
    {
        QTest::addColumn<QString>("drawn");
        QTest::addColumn<QList<int>>("operands");
        QTest::addColumn<QByteArray>("sign");
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<bool>("simplified");
        QTest::addColumn<QString>("message");
        for (const QJsonValue& row : caseRows("help", "help"))
            QTest::newRow(caseName(row))
                << row["drawn"].toString() << caseNumbers(row["operands"])
                << row["sign"].toString().toLatin1() << row["pressed"].toString()
                << row["simplified"].toBool() << message(row["message"].toString());
    }
    void help()
    {
        QFETCH(QString, drawn);
        QFETCH(QList<int>, operands);
        QFETCH(QByteArray, sign);
        QFETCH(QString, pressed);
        QFETCH(bool, simplified);
        QFETCH(QString, message);

        WindowFixture window;
        // An empty drawn name tests help before any exercise was drawn.
        if (!drawn.isEmpty()) {
            WindowFixture::choose(controlsByName().at(drawn));
            Fm->Button2->Click();
            WindowFixture::setExercise(operands, sign);
        }
        // pressed is checked after the draw, so the radio button and the drawn exercise can
        // disagree.
        if (!pressed.isEmpty())
            WindowFixture::choose(controlsByName().at(pressed));
        if (simplified)
            WindowFixture::choose(Fm->simpl);
        const QStringList before = layoutSnapshot();
        const auto state = std::tuple(accueil::nb1, accueil::nb2, accueil::sign1);

        Fm->help->Click();
        QCOMPARE(window.takeTexts(), QStringList{message});
        QCOMPARE(layoutSnapshot(), before);
        QCOMPARE(std::tuple(accueil::nb1, accueil::nb2, accueil::sign1), state);
    }

    // The check box counts as it stands at the press.
    void checkBoxReadAtThePress()
    {
        WindowFixture window;
        WindowFixture::choose(Fm->alg);
        Fm->Button2->Click();
        // With a sum drawn, help gives rewrite while simpl is unchecked and simplified once it is
        // checked, with no new draw between.
        Fm->help->Click();
        WindowFixture::choose(Fm->simpl);
        Fm->help->Click();
        QCOMPARE(window.takeTexts(), (QStringList{message("rewrite"), message("simplified")}));
    }
};

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
