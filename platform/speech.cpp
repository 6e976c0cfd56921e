#include "speech.h"

#include <vector>

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

String SpokenCalculation(const String& shown)
{
    std::vector<String> words;
    // A word still being read: a number, with the sign said before it.
    String word;
    const auto endWord = [&] {
        if (!word.empty())
            words.push_back(word);
        word.clear();
    };
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const char c = shown[i];
        const bool beforeNumber = i + 1 < shown.size() && isDigit(shown[i + 1]);
        if (c == '(' || c == ')') {
            endWord();
            words.push_back(c == '(' ? "parenthèse ouvrante" : "parenthèse fermante");
        } else if (c == '+' || c == '-') {
            endWord();
            word = c == '+' ? "plus" : "moins";
            if (beforeNumber)
                word += ' ';
            else
                endWord();
        } else if (c == ' ') {
            endWord();
        } else {
            word += c;
        }
    }
    endWord();
    String spoken;
    for (const String& w : words) {
        if (!spoken.empty())
            spoken += ", ";
        spoken += w;
    }
    return spoken;
}
