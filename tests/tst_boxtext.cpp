#include "cases.h"

#include "platform/boxtext.h"

#include <QTest>

// How a box draws a message that quotes the pupil's text, and what a screen reader hears of it:
// the sentence around the quote reads in order whatever the quote holds, with marks only where
// the quote could turn it around, every control character in the quote shows, and the quote is
// shortened in the middle where it is long.
class TestBoxText : public QObject
{
    Q_OBJECT

private:
    static constexpr char before[] = "'";
    static constexpr char after[] = "' is not a valid integer value.";

    static TBoxText refusal(const QString& typed)
    {
        const String quote = typed.toStdString();
        return BoxText(before + quote + after, {sizeof before - 1, quote.size()});
    }
    static bool isolated(const TBoxText& text)
    {
        return QString::fromStdString(text.drawn).startsWith(QChar(0x200e) + QString(before));
    }
    // The quote as drawn, without the isolate and the mark around it where it has them.
    static QString drawnQuote(const TBoxText& text)
    {
        const QString drawn = QString::fromStdString(text.drawn);
        const bool marked = isolated(text);
        const QString head =
            marked ? QChar(0x200e) + QString(before) + QChar(0x2068) : QString(before);
        const QString tail = marked ? QChar(0x2069) + QString(after) : QString(after);
        if (!drawn.startsWith(head) || !drawn.endsWith(tail))
            return QStringLiteral("<not the sentence around the quote: %1>").arg(drawn);
        return drawn.mid(head.size(), drawn.size() - head.size() - tail.size());
    }

private slots:
    void controlCharactersAreDrawnVisibly_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("drawn");
        for (const QJsonValue& row : caseRows("boxtext", "drawn"))
            QTest::newRow(caseName(row)) << caseText(row["typed"]) << caseText(row["drawn"]);
    }
    void controlCharactersAreDrawnVisibly()
    {
        QFETCH(QString, typed);
        QFETCH(QString, drawn);
        const TBoxText text = refusal(typed);
        QCOMPARE(drawnQuote(text), drawn);
        // What is drawn is one paragraph.
        const QString whole = QString::fromStdString(text.drawn);
        for (const QChar c : whole)
            QVERIFY2(c.category() != QChar::Other_Control && c != QChar(0x2028) &&
                         c != QChar(0x2029),
                     qPrintable(QString::number(c.unicode(), 16)));
    }

    // Marks around the quote only where it could turn the sentence around: a copy of the box's
    // text, or a toolkit that draws such marks as boxes, then shows only what was typed.
    void isolatedOnlyWhereTheDirectionCouldTurn_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("isolated");
        for (const QJsonValue& row : caseRows("boxtext", "isolated"))
            QTest::newRow(caseName(row)) << caseText(row["typed"]) << row["isolated"].toBool();
    }
    void isolatedOnlyWhereTheDirectionCouldTurn()
    {
        QFETCH(QString, typed);
        QFETCH(bool, isolated);
        const TBoxText text = refusal(typed);
        QCOMPARE(TestBoxText::isolated(text), isolated);
        const QString drawn = QString::fromStdString(text.drawn);
        const bool marked = drawn.contains(QChar(0x200e)) || drawn.contains(QChar(0x2068));
        QCOMPARE(marked, isolated);
    }

    // A screen reader hears the text whole: only a NUL, which would end what it hears, is
    // replaced by its picture.
    void screenReadersHearTheTextWhole_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("heard");
        for (const QJsonValue& row : caseRows("boxtext", "heard"))
            QTest::newRow(caseName(row)) << caseText(row["typed"]) << caseText(row["heard"]);
    }
    void screenReadersHearTheTextWhole()
    {
        QFETCH(QString, typed);
        QFETCH(QString, heard);
        QCOMPARE(QString::fromStdString(refusal(typed).heard), "'" + heard + after);
    }

    // The quote drawn shortened in the middle to what a box holds, however its words run; shorter
    // forms for a box that would not fit its screen, each shorter than the one before and all
    // read the same way.
    void longQuotesAreShortened_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("longestDrawn");
        QTest::addColumn<int>("shorterForms");
        for (const QJsonValue& row : caseRows("boxtext", "shortened"))
            QTest::newRow(caseName(row)) << caseText(row["typed"]) << row["longestDrawn"].toInt()
                                         << row["shorterForms"].toInt();
    }
    void longQuotesAreShortened()
    {
        QFETCH(QString, typed);
        QFETCH(int, longestDrawn);
        QFETCH(int, shorterForms);
        const TBoxText text = refusal(typed);
        const QString drawn = drawnQuote(text);
        QCOMPARE(drawn.size(), longestDrawn);
        QCOMPARE(int(text.shorter.size()), shorterForms);
        qsizetype previous = drawn.size();
        for (const String& shorter : text.shorter) {
            const QString quote = drawnQuote({shorter, text.heard, {}});
            QVERIFY2(quote.size() < previous, qPrintable(quote));
            QVERIFY(quote.size() >= 12);
            QVERIFY(quote.contains(QChar(0x2026)));
            QVERIFY(quote.startsWith(drawn.left(quote.size() / 2 - 1)));
            QVERIFY(quote.endsWith(drawn.right(quote.size() / 2 - 1)));
            previous = quote.size();
        }
        QCOMPARE(QString::fromStdString(text.heard), before + typed + after);
    }

    // The isolates in the pupil's text are balanced within ours, even where shortening cut
    // between one and its end.
    void isolatesStayBalanced_data()
    {
        QTest::addColumn<QString>("typed");
        for (const QJsonValue& row : caseRows("boxtext", "balanced"))
            QTest::newRow(caseName(row)) << caseText(row["typed"]);
    }
    void isolatesStayBalanced()
    {
        QFETCH(QString, typed);
        const TBoxText text = refusal(typed);
        std::vector<String> forms = text.shorter;
        forms.push_back(text.drawn);
        for (const String& form : forms) {
            const QString quote = drawnQuote({form, text.heard, {}});
            int open = 0;
            for (const QChar c : quote) {
                if (c.unicode() >= 0x2066 && c.unicode() <= 0x2068)
                    ++open;
                else if (c.unicode() == 0x2069)
                    QVERIFY2(--open >= 0, "a mark in the quote closes the isolate around it");
            }
            QCOMPARE(open, 0);
        }
    }

    // The program's own words are drawn whole, however long, with nothing added.
    void ownWordsDrawnWhole()
    {
        const String message = ::message("differentSigns").toStdString();
        const TBoxText text = BoxText(message, {});
        QCOMPARE(text.drawn, message);
        QCOMPARE(text.heard, message);
        QVERIFY(text.shorter.empty());
    }

    // A byte that starts no character stands for itself as the replacement character.
    void malformedTextIsReplaced()
    {
        const String quote = "1\xff"
                             "2";
        const TBoxText text = BoxText("'" + quote + "'", {1, quote.size()});
        QCOMPARE(QString::fromStdString(text.drawn), "'1" + QString(QChar(0xfffd)) + "2'");
    }
};

QTEST_APPLESS_MAIN(TestBoxText)
#include "tst_boxtext.moc"
