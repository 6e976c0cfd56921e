#pragma once

#include <cstddef>
#include <string>

// The program's texts. They hold UTF-8; comparisons are byte for byte, so an answer matches
// only when it is typed exactly as expected.
using String = std::string;

// Where a message quotes outside text, such as what the pupil typed: byte offsets into it.
// Empty when the message quotes nothing.
struct TQuoted
{
    std::size_t start = 0;
    std::size_t length = 0;
};
