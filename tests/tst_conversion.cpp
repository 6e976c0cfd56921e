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

        auto yes = [](const char* tag, QByteArray text, int value) {
            QTest::newRow(tag) << text << true << value;
        };
        auto no = [](const char* tag, QByteArray text) {
            QTest::newRow(tag) << text << false << 0;
        };
        yes("digits", "42", 42);
        yes("zero", "0", 0);
        yes("minus zero", "-0", 0);
        yes("leading spaces", "   42", 42);
        yes("space then plus", " +11", 11);
        yes("plus", "+11", 11);
        yes("minus", "-11", -11);
        yes("leading zeros", "007", 7);
        yes("minus leading zeros", "-0000000000000000000029", -29);
        yes("top of range", "2147483647", 2147483647);
        yes("top with zeros", "+0002147483647", 2147483647);
        yes("bottom of range", "-2147483648", -2147483647 - 1);
        no("one past the top", "2147483648");
        no("one past the bottom", "-2147483649");
        no("far past the top", "99999999999999999999");
        yes("dollar", "$B", 11);
        yes("dollar lower case", "$b", 11);
        yes("x", "xB", 11);
        yes("X", "XB", 11);
        yes("0x", "0xB", 11);
        yes("0X", "0Xb", 11);
        yes("spaces before hex", "  $1D", 29);
        yes("eight digits, negative", "$FFFFFFF5", -11);
        yes("eight digits, all ones", "0xffffffff", -1);
        yes("eight digits, sign bit", "$80000000", -2147483647 - 1);
        yes("eight digits, largest", "x7FFFFFFF", 2147483647);
        yes("zeros before eight digits", "$00000000FFFFFFF5", -11);
        yes("hex zero", "$0", 0);
        no("nine digits", "$100000000");
        no("nine digits after zeros", "0x0123456789");
        no("minus before a prefix", "-$B");
        no("plus before a prefix", "+0xB");
        no("minus after a prefix", "0x-1");
        no("bare minus", "-");
        no("bare plus", "+");
        no("two signs", "+-5");
        no("sign then space", "- 5");
        no("bare dollar", "$");
        no("bare x", "x");
        no("bare 0x", "0x");
        no("not a hex digit", "$G");
        no("space after prefix", "$ B");
        no("trailing blank", "42 ");
        no("blank inside", "4 2");
        no("leading tab", "\t42");
        no("leading newline", "\n42");
        no("trailing newline", "42\n");
        no("empty", "");
        no("only spaces", "   ");
        no("letters", "abc");
        no("digits then letters", "12a");
        no("exponent", "1e3");
        no("decimal point", "1.0");
        no("decimal comma", "1,0");
        no("binary prefix", "0b101");
        no("accented letter", "é");
        no("fullwidth digits", "\xef\xbc\x91\xef\xbc\x92");
        no("Arabic-Indic digit", "\xd9\xa3");
        no("minus sign U+2212", "\xe2\x88\x92"
                                "5");
        no("NUL after digits", QByteArray("5\0", 2));
        // The refused text stands in the message as typed, whatever it holds.
        no("format directives", "%s%n%1");
        no("placeholders", "{}{0}");
        no("quotes", "'quoted'");
        no("markup", "<b>x</b>");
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
        }
    }

    void intToStr_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("positive") << 14 << "14";
        QTest::newRow("negative") << -29 << "-29";
        QTest::newRow("zero") << 0 << "0";
        QTest::newRow("bottom") << -2147483647 - 1 << "-2147483648";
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
