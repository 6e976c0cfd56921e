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
        const QChar nul(0), lineFeed(0x240a), carriageReturn(0x240d), newline(0x2424);
        const QString hebrew = "אבג";
        QTest::newRow("NUL") << QString("1") + nul + "2" << QString("1") + QChar(0x2400) + "2";
        QTest::newRow("line feed and right-to-left text")
            << "12\n" + hebrew << "12" + QString(lineFeed) + hebrew;
        QTest::newRow("CR LF") << "12\r\n" + hebrew
                               << "12" + QString(carriageReturn) + lineFeed + hebrew;
        QTest::newRow("paragraph separator")
            << "12" + QString(QChar(0x2029)) + hebrew << "12" + QString(newline) + hebrew;
        QTest::newRow("line separator")
            << "12" + QString(QChar(0x2028)) + hebrew << "12" + QString(newline) + hebrew;
        QTest::newRow("next line") << "12" + QString(QChar(0x85)) + "3"
                                   << "12" + QString(newline) + "3";
        QTest::newRow("tab") << "1\t2"
                             << "1" + QString(QChar(0x2409)) + "2";
        QTest::newRow("escape and unit separator")
            << "\x1b" + QString("\x1f") << QString(QChar(0x241b)) + QChar(0x241f);
        QTest::newRow("delete") << "1\x7f"
                                << "1" + QString(QChar(0x2421));
        QTest::newRow("other C1 control")
            << QString(QChar(0x9b)) + "1" << QString(QChar(0xfffd)) + "1";
        QTest::newRow("information separators that end paragraphs")
            << "\x1c\x1d\x1e" << QString(QChar(0x241c)) + QChar(0x241d) + QChar(0x241e);
        // Directional controls are not drawn: the isolate holds them.
        QTest::newRow("right-to-left override")
            << QString(QChar(0x202e)) + "12" << QString(QChar(0x202e)) + "12";
        QTest::newRow("plain text") << "le chat"
                                    << "le chat";
        QTest::newRow("markup") << "<b>5</b>"
                                << "<b>5</b>";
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
        QTest::newRow("Latin letters") << "abc" << false;
        QTest::newRow("accents and digits") << "élève 12" << false;
        QTest::newRow("markup") << "<b>5</b>" << false;
        QTest::newRow("emoji") << "😀" << false;
        QTest::newRow("a control character") << "1	2" << false;
        QTest::newRow("Hebrew") << "אבג" << true;
        QTest::newRow("Arabic") << "١٢ عدد" << true;
        QTest::newRow("Arabic presentation form") << QString(QChar(0xfe8d)) << true;
        QTest::newRow("Adlam") << QString::fromUcs4(U"𞤀") << true;
        QTest::newRow("right-to-left mark") << "12" + QString(QChar(0x200f)) << true;
        QTest::newRow("right-to-left override") << QString(QChar(0x202e)) + "12" << true;
        QTest::newRow("left-to-right embedding") << QString(QChar(0x202a)) + "12" << true;
        QTest::newRow("an isolate's end alone") << QString(QChar(0x2069)) << true;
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
        QTest::newRow("NUL") << QString("1") + QChar(0) + "2" << QString("1") + QChar(0x2400) + "2";
        QTest::newRow("line feed") << "12\nאבג"
                                   << "12\nאבג";
        QTest::newRow("tab and CR") << "1\t2\r"
                                    << "1\t2\r";
        QTest::newRow("paragraph separator") << "1" + QString(QChar(0x2029)) + "2"
                                             << "1" + QString(QChar(0x2029)) + "2";
        QTest::newRow("a page") << QString(5000, 'x') << QString(5000, 'x');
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
        QTest::newRow("short") << "12" << 2 << 0;
        QTest::newRow("a word of sixty") << QString(60, '7') << 60 << 3;
        QTest::newRow("one long word") << QString(1000, '7') << 400 << 5;
        QTest::newRow("a tall paste") << QString("12 \n").repeated(300) << 400 << 5;
        QTest::newRow("many lines") << QString("le chat\n").repeated(100) << 400 << 5;
        QTest::newRow("words of two") << QString("ab ").repeated(1000) << 400 << 5;
        QTest::newRow("just over a box") << QString("ab ").repeated(134) << 400 << 5;
        QTest::newRow("just within a box") << QString("ab ").repeated(133) << 399 << 5;
        QTest::newRow("twelve characters") << "1234567 9012" << 12 << 0;
        QTest::newRow("thirteen characters") << "1234567 90123" << 13 << 1;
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
        const QChar lri(0x2066), pdi(0x2069);
        QTest::newRow("closed too soon") << pdi + QString("12");
        QTest::newRow("left open") << lri + QString("12");
        QTest::newRow("cut by shortening") << lri + QString(1000, 'x') + pdi;
        QTest::newRow("many left open") << QString(lri).repeated(500);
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
        const String message = "Pour additionner deux nombres de signes différents, calculez la "
                               "différence de leur distance à zéro.";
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
