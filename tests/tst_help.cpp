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
        QTest::addColumn<char>("sign");
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<bool>("simplified");
        QTest::addColumn<QString>("message");

        const QString same = "Pour additionner deux nombres de même signe, additionnez leur "
                             "distance à zéro et affectez le signe des deux nombres à la somme.";
        const QString different =
            "Pour additionner deux nombres de signes différents, calculez la différence de leur "
            "distance à zéro et affectez-lui le signe du nombre qui a la plus grande distance à "
            "zéro.";
        const QString subtraction = "On peut transformer une addition en soustraction à "
                                    "condition de changer le signe du nombre qui est soustrait.";
        const QString rewrite = "Transformez les soustractions en additions dans la première "
                                "fenêtre et écrivez le résultat final dans la seconde fenêtre.";
        const QString simplified = "Ecrivez la somme sans parenthèses dans la première fenêtre "
                                   "et le résultat final dans la seconde fenêtre";
        auto row = [](const char* tag, QString drawn, QList<int> operands, char sign,
                      QString pressed, bool simpl, QString message) {
            QTest::newRow(tag) << drawn << operands << sign << pressed << simpl << message;
        };
        // "drawn" empty: no exercise yet, the state as at start.
        row("no kind", "", {}, 0, "", false, "Sélectionnez le type d'exercice pour commencer.");
        row("addition before any exercise", "", {}, 0, "add", false, different);
        row("subtraction before any exercise", "", {}, 0, "soust", false, subtraction);
        row("sum before any exercise", "", {}, 0, "alg", false, rewrite);
        row("(+4)+(+9)", "add", {4, 9}, '+', "add", false, same);
        row("(-4)+(-9)", "add", {-4, -9}, '+', "add", false, same);
        row("(+4)+(-9)", "add", {4, -9}, '+', "add", false, different);
        row("(-4)+(+9)", "add", {-4, 9}, '+', "add", false, different);
        row("(+4)-(+9)", "soust", {4, 9}, '-', "soust", false, subtraction);
        row("mixed, (+4)+(+9)", "mix", {4, 9}, '+', "mix", false, same);
        row("mixed, (+4)+(-9)", "mix", {4, -9}, '+', "mix", false, different);
        row("mixed, (+4)-(-9)", "mix", {4, -9}, '-', "mix", false, subtraction);
        row("sum", "alg", {4, -9}, '-', "alg", false, rewrite);
        row("sum, simplified", "alg", {4, -9}, '-', "alg", true, simplified);
        // Switched without a new draw: the last exercise drawn decides.
        row("subtraction, then add", "soust", {4, 9}, '-', "add", false, same);
        row("subtraction, then mix", "soust", {4, 9}, '-', "mix", false, subtraction);
        row("addition, then mix", "add", {-4, 9}, '+', "mix", false, different);
        row("sum, then add", "alg", {-4, -9}, '-', "add", false, same);
        row("addition, then sum", "add", {4, 9}, '+', "alg", true, simplified);
    }
    void help()
    {
        QFETCH(QString, drawn);
        QFETCH(QList<int>, operands);
        QFETCH(char, sign);
        QFETCH(QString, pressed);
        QFETCH(bool, simplified);
        QFETCH(QString, message);

        WindowFixture window;
        if (!drawn.isEmpty()) {
            WindowFixture::choose(controlsByName().at(drawn));
            Fm->Button2->Click();
            WindowFixture::setExercise(operands, QByteArray(1, sign));
        }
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
        Fm->help->Click();
        WindowFixture::choose(Fm->simpl);
        Fm->help->Click();
        const QStringList texts = window.takeTexts();
        QCOMPARE(texts.size(), 2);
        QVERIFY(texts[0].startsWith("Transformez"));
        QVERIFY(texts[1].startsWith("Ecrivez la somme"));
    }
};

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
