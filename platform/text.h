#pragma once

#include <cstddef>
#include <string>

// The program's texts. They hold UTF-8; comparisons are byte for byte, so an answer matches
// only when it is typed exactly as expected.
using String = std::string;

// The language of the program's own texts, as BCP 47 names it: screen readers read them with a
// French voice whatever the machine's language.
inline constexpr char textLanguage[] = "fr";

// Where a message quotes outside text, such as what the pupil typed: byte offsets into it.
// Empty when the message quotes nothing.
struct TQuoted
{
    std::size_t start = 0;
    std::size_t length = 0;
};
