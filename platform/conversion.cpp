#include "conversion.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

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

namespace {

// "$", "x", "X", "0x" or "0X" introduce a 32-bit hexadecimal pattern; the rest is read as
// decimal.
std::size_t hexPrefixLength(std::string_view text)
{
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        return 2;
    if (!text.empty() && (text[0] == '$' || text[0] == 'x' || text[0] == 'X'))
        return 1;
    return 0;
}

// At most eight significant digits, whose 32 bits are taken as a signed value.
std::optional<int> hexValueOf(std::string_view digits)
{
    if (digits.empty())
        return std::nullopt;
    std::uint32_t pattern = 0;
    int significant = 0;
    for (const char c : digits) {
        const int digit = hexValue(c);
        if (digit < 0)
            return std::nullopt;
        if (pattern != 0 || digit != 0)
            ++significant;
        if (significant > maxHexDigits)
            return std::nullopt;
        pattern = pattern << 4 | static_cast<std::uint32_t>(digit);
    }
    return static_cast<std::int32_t>(pattern);
}

// An optional sign, then decimal digits (leading zeros allowed) within the 32-bit range.
std::optional<int> decimalValueOf(std::string_view text)
{
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '+' || text[0] == '-'))
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    const std::int64_t limit = negative ? -std::int64_t{std::numeric_limits<int>::min()}
                                        : std::int64_t{std::numeric_limits<int>::max()};
    std::int64_t magnitude = 0;
    for (const char c : text) {
        if (!isDecimalDigit(c))
            return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > limit)
            return std::nullopt;
    }
    return static_cast<int>(negative ? -magnitude : magnitude);
}

} // namespace

// Written by hand because the texts it accepts differ from QString::toInt and std::from_chars:
// only spaces may lead, "$", "x", "X", "0x" and "0X" introduce a 32-bit hexadecimal pattern,
// and nothing may follow the digits, not even a blank.
int StrToInt(const String& text)
{
    std::string_view rest(text);
    rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
    const std::size_t prefix = hexPrefixLength(rest);
    const std::optional<int> value =
        prefix > 0 ? hexValueOf(rest.substr(prefix)) : decimalValueOf(rest);
    if (!value)
        refuse(text);
    return *value;
}
