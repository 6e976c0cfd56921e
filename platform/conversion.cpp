#include "conversion.h"

#include <cstdint>
#include <limits>

namespace {

constexpr int maxHexDigits = 8; // 32 bits

bool isDecimalDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(char c)
{
    if (isDecimalDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

[[noreturn]] void refuse(const String& text)
{
    // Concatenated, never formatted: the pupil's text is data.
    throw EConvertError("'", text, "' is not a valid integer value");
}

} // namespace

String IntToStr(int value)
{
    return std::to_string(value);
}

// Written by hand because the texts it accepts differ from QString::toInt and std::from_chars:
// only spaces may lead, "$", "x", "X", "0x" and "0X" introduce a 32-bit hexadecimal pattern,
// and nothing may follow the digits, not even a blank.
int StrToInt(const String& text)
{
    auto pos = text.begin();
    const auto end = text.end();
    while (pos != end && *pos == ' ')
        ++pos;
    if (pos == end)
        refuse(text);

    const bool zeroX = *pos == '0' && pos + 1 != end && (pos[1] == 'x' || pos[1] == 'X');
    if (zeroX || *pos == '$' || *pos == 'x' || *pos == 'X') {
        pos += zeroX ? 2 : 1;
        if (pos == end)
            refuse(text);
        std::uint32_t pattern = 0;
        int significant = 0;
        for (; pos != end; ++pos) {
            const int digit = hexValue(*pos);
            if (digit < 0)
                refuse(text);
            if (pattern != 0 || digit != 0)
                ++significant;
            if (significant > maxHexDigits)
                refuse(text);
            pattern = pattern << 4 | static_cast<std::uint32_t>(digit);
        }
        return static_cast<std::int32_t>(pattern);
    }

    const bool negative = *pos == '-';
    if (*pos == '+' || *pos == '-')
        ++pos;
    if (pos == end)
        refuse(text);
    const std::int64_t limit = negative ? -std::int64_t{std::numeric_limits<int>::min()}
                                        : std::int64_t{std::numeric_limits<int>::max()};
    std::int64_t magnitude = 0;
    for (; pos != end; ++pos) {
        if (!isDecimalDigit(*pos))
            refuse(text);
        magnitude = magnitude * 10 + (*pos - '0');
        if (magnitude > limit)
            refuse(text);
    }
    return static_cast<int>(negative ? -magnitude : magnitude);
}
