// The rows of tests/cases/boxtext.json, which every platform's suite reads: how a box draws the
// refusal of a pupil's text, and what a screen reader hears of it.
#include "tables/boxtext.h"
#include "cases.h"

#include "platform/boxtext.h"

#include <string>

namespace {

using cases::Text;

const String before = "'", after = "' is not a valid integer value.";
// U+200E LEFT-TO-RIGHT MARK, U+2068 FIRST STRONG ISOLATE, U+2069 POP DIRECTIONAL ISOLATE.
const String mark = "\xe2\x80\x8e", isolate = "\xe2\x81\xa8", isolateEnd = "\xe2\x81\xa9";

TBoxText refusal(const String& quote)
{
    return BoxText(before + quote + after, {before.size(), quote.size()});
}

bool isolated(const String& drawn)
{
    return drawn.starts_with(mark + before);
}

// The quote as drawn, without the isolate and the mark around it where it has them.
String drawnQuote(const String& drawn)
{
    const bool marked = isolated(drawn);
    const String head = marked ? mark + before + isolate : before;
    const String tail = marked ? isolateEnd + after : after;
    if (!drawn.starts_with(head) || !drawn.ends_with(tail) ||
        drawn.size() < head.size() + tail.size())
        return "<not the sentence around the quote: " + drawn + ">";
    return drawn.substr(head.size(), drawn.size() - head.size() - tail.size());
}

// The characters of a text of UTF-8, which BoxText always gives; the checks count characters and
// look at them one by one, as the page's and the desktop's own text handling does.
std::u32string characters(const String& text)
{
    std::u32string result;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
        char32_t c = length == 1 ? lead : lead & (0x7f >> length);
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3f);
        result += c;
        i += length;
    }
    return result;
}

struct Drawn
{
    String name;
    Text typed;
    Text drawn;
};

CASES_ROW(Drawn, name, typed, drawn)

TEST_CASE("control characters drawn visibly")
{
    const auto rows = cases::rows<Drawn>(calsigno::tables::boxtext, "drawn");
    cases::eachRow(rows, [](const Drawn& row) {
        const TBoxText text = refusal(row.typed);
        CHECK(drawnQuote(text.drawn) == row.drawn.value);
        // What is drawn is one paragraph: no control character, no line or paragraph separator.
        for (const char32_t c : characters(text.drawn))
            CHECK_MESSAGE((c >= 0x20 && !(c >= 0x7f && c <= 0x9f) && c != 0x2028 && c != 0x2029),
                          ("drawn holds U+" + std::to_string(static_cast<unsigned long>(c))));
    });
}

struct Isolated
{
    String name;
    Text typed;
    bool isolated = false;
};

CASES_ROW(Isolated, name, typed, isolated)

TEST_CASE("isolated only where the direction could turn")
{
    const auto rows = cases::rows<Isolated>(calsigno::tables::boxtext, "isolated");
    cases::eachRow(rows, [](const Isolated& row) {
        const String drawn = refusal(row.typed).drawn;
        CHECK_MESSAGE(isolated(drawn) == row.isolated, "isolated");
        const bool marked = drawn.find(mark) != String::npos || drawn.find(isolate) != String::npos;
        CHECK_MESSAGE(marked == row.isolated, "marked");
    });
}

struct Heard
{
    String name;
    Text typed;
    Text heard;
};

CASES_ROW(Heard, name, typed, heard)

TEST_CASE("screen readers hear the text whole")
{
    const auto rows = cases::rows<Heard>(calsigno::tables::boxtext, "heard");
    cases::eachRow(rows, [](const Heard& row) {
        CHECK(refusal(row.typed).heard == before + row.heard.value + after);
    });
}

struct Shortened
{
    String name;
    Text typed;
    int longestDrawn = 0;
    int shorterForms = 0;
};

CASES_ROW(Shortened, name, typed, longestDrawn, shorterForms)

TEST_CASE("long quotes shortened")
{
    const auto rows = cases::rows<Shortened>(calsigno::tables::boxtext, "shortened");
    cases::eachRow(rows, [](const Shortened& row) {
        const TBoxText text = refusal(row.typed);
        const std::u32string drawn = characters(drawnQuote(text.drawn));
        CHECK_MESSAGE(static_cast<int>(drawn.size()) == row.longestDrawn, "the longest drawn");
        CHECK_MESSAGE(static_cast<int>(text.shorter.size()) == row.shorterForms, "shorter forms");
        std::size_t previous = drawn.size();
        for (const String& form : text.shorter) {
            const std::u32string quote = characters(drawnQuote(form));
            const std::size_t half = quote.size() / 2 - 1;
            CHECK_MESSAGE(quote.size() < previous, ("each form shorter: " + form));
            CHECK_MESSAGE(quote.size() >= 12, ("at least twelve characters: " + form));
            CHECK_MESSAGE(quote.find(U'\u2026') != std::u32string::npos, ("an ellipsis: " + form));
            CHECK_MESSAGE(quote.starts_with(drawn.substr(0, half)), ("the start kept: " + form));
            CHECK_MESSAGE(quote.ends_with(drawn.substr(drawn.size() - half)),
                          ("the end kept: " + form));
            previous = quote.size();
        }
        CHECK_MESSAGE(text.heard == before + row.typed.value + after, "heard whole");
    });
}

struct Balanced
{
    String name;
    Text typed;
};

CASES_ROW(Balanced, name, typed)

TEST_CASE("isolates stay balanced")
{
    const auto rows = cases::rows<Balanced>(calsigno::tables::boxtext, "balanced");
    cases::eachRow(rows, [](const Balanced& row) {
        const TBoxText text = refusal(row.typed);
        std::vector<String> forms = text.shorter;
        forms.push_back(text.drawn);
        for (const String& form : forms) {
            int open = 0;
            bool closedOurs = false;
            for (const char32_t c : characters(drawnQuote(form))) {
                if (c >= 0x2066 && c <= 0x2068)
                    ++open;
                else if (c == 0x2069)
                    closedOurs = closedOurs || --open < 0;
            }
            CHECK_MESSAGE(!closedOurs, "a mark in the quote closes the isolate around it");
            CHECK_MESSAGE(open == 0, "isolates left open");
        }
    });
}

// The program's own words are drawn whole, however long, with nothing added; a byte that starts
// no character stands for itself as the replacement character.
TEST_CASE("the program's own words")
{
    const String words = Text{{"Une phrase du programme, à la longueur qu'elle a. ", 20}};
    const TBoxText text = BoxText(words, {});
    CHECK(text.drawn == words);
    CHECK(text.heard == words);
    CHECK_MESSAGE(text.shorter.empty(), "no shorter form");
    const String quote = "1\xff"
                         "2";
    CHECK(BoxText("'" + quote + "'", {1, quote.size()}).drawn == String("'1\xef\xbf\xbd"
                                                                        "2'"));
}

} // namespace
