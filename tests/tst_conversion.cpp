/*
 * Tests StrToInt and IntToStr against the conversions case file: an accepted text must give its
 * value, a refused one must throw EConvertError quoting the input, and each IntToStr result must
 * read back to the same value.
 */
#include "cases.h"

#include "platform/conversion.h"

#include <QTest>

class TestConversion : public QObject
{
    Q_OBJECT

private slots:
    void strToInt_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("value");
        for (const QJsonValue& row : caseRows("conversions", "strToInt"))
            QTest::newRow(caseName(row)) << row["text"].toString().toUtf8()
                                         << !row["value"].isNull() << row["value"].toInt();
    }
    void strToInt()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, accepted);
        QFETCH(int, value);
        const String input = text.toStdString();
        if (accepted) {
            QCOMPARE(StrToInt(input), value);
            return;
        }
        try {
            StrToInt(input);
            QFAIL("accepted");
        } catch (const EConvertError& error) {
            QCOMPARE(error.Message(), "'" + input + "' is not a valid integer value");
            // The quoted range starts at 1, just past the opening quote, and spans the whole
            // input.
            QCOMPARE(error.Quoted().start, std::size_t{1});
            QCOMPARE(error.Quoted().length, input.size());
        }
    }

    void intToStr_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        for (const QJsonValue& row : caseRows("conversions", "intToStr"))
            QTest::newRow(caseName(row)) << row["value"].toInt() << row["text"].toString();
    }
    void intToStr()
    {
        QFETCH(int, value);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(IntToStr(value)), text);
        QCOMPARE(StrToInt(IntToStr(value)), value);
    }
};

QTEST_APPLESS_MAIN(TestConversion)
#include "tst_conversion.moc"
