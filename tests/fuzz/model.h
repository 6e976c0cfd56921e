/*
 * Reference models the fuzzers hold the program to: which texts convert to an int and to what, the
 * refusal message for the others, and how a number is written in parentheses.
 */
#pragma once

// Plain models of what the program must do, written apart from it, for the fuzzers to compare
// the program with.

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The integer a text stands for, or nothing when the program must refuse it.
inline std::optional<int> modelInteger(std::string_view text)
{
    auto all = [](std::string_view s, int (*is)(int)) {
        return !s.empty() &&
               std::all_of(s.begin(), s.end(), [is](char c) { return is((unsigned char)c); });
    };
    std::string_view rest = text.substr(std::min(text.find_first_not_of(' '), text.size()));
    // A hex prefix needs at least one hex digit after it. Leading zeros are dropped, more than
    // eight digits are refused, and the bits are read as a 32-bit signed value, so $FFFFFFFF gives
    // -1.
    for (std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
        if (!rest.starts_with(prefix))
            continue;
        std::string_view digits = rest.substr(prefix.size());
        if (!all(digits, isxdigit))
            return std::nullopt;
        digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));
        if (digits.size() > 8)
            return std::nullopt;
        const unsigned long bits =
            digits.empty() ? 0 : std::stoul(std::string(digits), nullptr, 16);
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
    }
    const bool negative = !rest.empty() && rest.front() == '-';
    if (!rest.empty() && (rest.front() == '-' || rest.front() == '+'))
        rest.remove_prefix(1);
    if (!all(rest, isdigit))
        return std::nullopt;
    // Leading zeros go but one digit stays, so 000 reads 0. More than ten digits are refused
    // before stoll, which then cannot overflow, and the range check refuses 2147483648 but keeps
    // -2147483648.
    rest.remove_prefix(std::min(rest.find_first_not_of('0'), rest.size() - 1));
    if (rest.size() > 10)
        return std::nullopt;
    const long long magnitude = std::stoll(std::string(rest));
    const long long value = negative ? -magnitude : magnitude;
    if (value < INT_MIN || value > INT_MAX)
        return std::nullopt;
    return static_cast<int>(value);
}

inline std::string modelRefusal(const std::string& text)
{
    return "'" + text + "' is not a valid integer value.";
}

inline std::string modelParen(int n)
{
    return (n > 0 ? "(+" : "(") + std::to_string(n) + ")";
}
