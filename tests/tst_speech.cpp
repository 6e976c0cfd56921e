#include "platform/speech.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

// The rows of tests/speech.json, which every platform's suite reads.
class tst_speech : public QObject
{
    Q_OBJECT

private slots:
    void spokenCalculation_data();
    void spokenCalculation();
};

void tst_speech::spokenCalculation_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("spoken");
    QFile table(CALSIGNO_SPEECH_TABLE);
    QVERIFY2(table.open(QIODevice::ReadOnly), CALSIGNO_SPEECH_TABLE);
    const QJsonArray rows = QJsonDocument::fromJson(table.readAll())["calculations"].toArray();
    QVERIFY2(!rows.isEmpty(), "the table holds no calculations");
    for (const QJsonValue& row : rows) {
        const QJsonArray cells = row.toArray();
        QTest::newRow(cells[0].toString().toUtf8()) << cells[1].toString() << cells[2].toString();
    }
}

void tst_speech::spokenCalculation()
{
    QFETCH(QString, shown);
    QFETCH(QString, spoken);
    QCOMPARE(QString::fromStdString(SpokenCalculation(shown.toStdString())), spoken);
}

QTEST_APPLESS_MAIN(tst_speech)
#include "tst_speech.moc"
