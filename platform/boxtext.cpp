#include "boxtext.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>
#include <utility>

namespace {

// What a box draws of a long quoted text at most: a pasted page in an answer box would
// otherwise give a box wider and taller than the screen, and be measured whole to find it out.
constexpr std::size_t longestDrawnText = 400;
// A box on a small screen draws the quoted text shorter still, halving it down to this.
constexpr std::size_t shortestDrawnText = 12;
constexpr char32_t ellipsis = 0x2026;

constexpr char32_t leftToRightIsolate = 0x2066;
constexpr char32_t rightToLeftIsolate = 0x2067;
constexpr char32_t firstStrongIsolate = 0x2068;
constexpr char32_t popDirectionalIsolate = 0x2069;
constexpr char32_t leftToRightMark = 0x200e;
constexpr char32_t rightToLeftMark = 0x200f;
constexpr char32_t firstEmbeddingOrOverride = 0x202a;
constexpr char32_t lastEmbeddingOrOverride = 0x202e;
// Screen readers receive texts as C strings: a NUL would end what they hear.
constexpr char32_t nul = 0x0000;
constexpr char32_t symbolForNull = 0x2400;
constexpr char32_t replacementCharacter = 0xfffd;

// Control characters drawn as themselves would break the quoted text into lines and paragraphs
// (where the mark and the isolate that keep the sentence in order end), vanish (NUL) or leave a
// gap (a tab). Each is drawn as a visible picture of itself instead.
constexpr char32_t lastC0Control = 0x001f;
constexpr char32_t deleteCharacter = 0x007f;
constexpr char32_t symbolForDelete = 0x2421;
constexpr char32_t firstC1Control = 0x0080;
constexpr char32_t lastC1Control = 0x009f;
constexpr char32_t nextLine = 0x0085;
constexpr char32_t lineSeparator = 0x2028;
constexpr char32_t paragraphSeparator = 0x2029;
constexpr char32_t symbolForNewline = 0x2424;

// The layer's shared part has no text library beneath it, and the standard's own UTF-8
// conversions are deprecated: these two are the few lines it needs. A byte that does not start
// a well-formed sequence stands for itself as U+FFFD, as the toolkits show it.
std::u32string decoded(const String& text)
{
    std::u32string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80         ? 1
                                   : lead >> 5 == 0x6  ? 2
                                   : lead >> 4 == 0xe  ? 3
                                   : lead >> 3 == 0x1e ? 4
                                                       : 0;
        char32_t c = length == 1   ? lead
                     : length == 2 ? lead & 0x1f
                     : length == 3 ? lead & 0x0f
                                   : lead & 0x07;
        bool wellFormed = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; wellFormed && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            wellFormed = next >> 6 == 0x2;
            c = c << 6 | (next & 0x3f);
        }
        if (!wellFormed) {
            result += replacementCharacter;
            ++i;
            continue;
        }
        result += c;
        i += length;
    }
    return result;
}

String encoded(const std::u32string& text)
{
    String result;
    result.reserve(text.size());
    for (const char32_t c : text) {
        if (c < 0x80) {
            result += static_cast<char>(c);
        } else if (c < 0x800) {
            result += static_cast<char>(0xc0 | c >> 6);
            result += static_cast<char>(0x80 | (c & 0x3f));
        } else if (c < 0x10000) {
            result += static_cast<char>(0xe0 | c >> 12);
            result += static_cast<char>(0x80 | (c >> 6 & 0x3f));
            result += static_cast<char>(0x80 | (c & 0x3f));
        } else {
            result += static_cast<char>(0xf0 | c >> 18);
            result += static_cast<char>(0x80 | (c >> 12 & 0x3f));
            result += static_cast<char>(0x80 | (c >> 6 & 0x3f));
            result += static_cast<char>(0x80 | (c & 0x3f));
        }
    }
    return result;
}

std::u32string elideMiddle(const std::u32string& text, std::size_t length)
{
    if (text.size() <= length)
        return text;
    const std::size_t head = (length - 1) / 2;
    return text.substr(0, head) + ellipsis + text.substr(text.size() - (length - 1 - head));
}

char32_t pictured(char32_t c)
{
    if (c <= lastC0Control)
        return symbolForNull + c;
    if (c == deleteCharacter)
        return symbolForDelete;
    if (c == nextLine || c == lineSeparator || c == paragraphSeparator)
        return symbolForNewline;
    // Unicode pictures no other C1 control: the mark toolkits draw for what they cannot show.
    if (c >= firstC1Control && c <= lastC1Control)
        return replacementCharacter;
    return c;
}

std::u32string pictured(std::u32string text)
{
    for (char32_t& c : text)
        c = pictured(c);
    return text;
}

// Whether the text could turn the sentence around it: it holds a right-to-left letter, or a mark
// or control of direction. The shared part has no Unicode database beneath it: the blocks of
// the right-to-left scripts stand for their letters, so the odd digit or sign among them is
// isolated too, at the cost of two marks no one sees.
bool turnsDirection(const std::u32string& text)
{
    constexpr std::pair<char32_t, char32_t> rightToLeftBlocks[] = {
        {0x0590, 0x08ff},   // Hebrew, Arabic, Syriac, Thaana, NKo, Samaritan, Mandaic
        {0xfb1d, 0xfdff},   // Hebrew and Arabic presentation forms
        {0xfe70, 0xfeff},   // Arabic presentation forms B
        {0x10800, 0x10fff}, // historic right-to-left scripts, Hanifi Rohingya, Yezidi
        {0x1e800, 0x1efff}, // Mende Kikakui, Adlam, Arabic mathematical letters
    };
    return std::any_of(text.begin(), text.end(), [&](char32_t c) {
        if (c == rightToLeftMark ||
            (c >= firstEmbeddingOrOverride && c <= lastEmbeddingOrOverride) ||
            (c >= leftToRightIsolate && c <= popDirectionalIsolate))
            return true;
        return std::any_of(
            std::begin(rightToLeftBlocks), std::end(rightToLeftBlocks),
            [c](const auto& block) { return c >= block.first && c <= block.second; });
    });
}

// The text as one isolate of its own direction. The isolates it holds itself are balanced
// first, so that none of them closes ours early or leaves one open after it.
std::u32string isolated(const std::u32string& text)
{
    std::u32string result(1, firstStrongIsolate);
    std::size_t open = 0;
    for (const char32_t c : text) {
        if (c == leftToRightIsolate || c == rightToLeftIsolate || c == firstStrongIsolate) {
            ++open;
        } else if (c == popDirectionalIsolate) {
            if (open == 0)
                continue;
            --open;
        }
        result += c;
    }
    return result + std::u32string(open + 1, popDirectionalIsolate);
}

} // namespace

TBoxText BoxText(const String& text, const TQuoted& quoted)
{
    const std::size_t start = std::min(quoted.start, text.size());
    const std::size_t length = std::min(quoted.length, text.size() - start);
    const std::u32string before = decoded(text.substr(0, start));
    const std::u32string after = decoded(text.substr(start + length));
    const std::u32string quote = pictured(decoded(text.substr(start, length)));
    // A quote that could turn the sentence around is drawn as an isolate of its own direction;
    // toolkits take the direction of a paragraph from its first strong character, even one inside
    // an isolate, so a mark before keeps the sentence, which is ours, left to right. A quote that
    // cannot needs neither, and draws and copies as it was typed.
    const bool isolate = turnsDirection(quote);
    auto drawn = [&](std::size_t longest) {
        const std::u32string shown = elideMiddle(quote, longest);
        return encoded(isolate ? leftToRightMark + before + isolated(shown) + after
                               : before + shown + after);
    };

    TBoxText result;
    std::u32string heard = decoded(text);
    std::replace(heard.begin(), heard.end(), nul, symbolForNull);
    result.heard = encoded(heard);
    if (length == 0) {
        result.drawn = encoded(before + after);
        return result;
    }
    result.drawn = drawn(longestDrawnText);
    for (std::size_t longest = longestDrawnText / 2; longest >= shortestDrawnText; longest /= 2) {
        if (quote.size() > longest)
            result.shorter.push_back(drawn(longest));
    }
    return result;
}
