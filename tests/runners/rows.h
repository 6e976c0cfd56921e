#pragma once

// The case tables of tests/cases read into rows with nlohmann/json, whatever framework runs
// them: the runners' doctest cases (cases.h) and the Qt suites' own (tests/qt/cases.h). Each
// table's text is carried in the test program (calsigno_case_tables, cmake/calsigno.cmake), so
// that a suite under Wine or Node.js reads the same rows as one on Linux. A row's struct names
// its fields as the table does (CASES_ROW).

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A member a row may leave out, or give as null.
template <class T> struct nlohmann::adl_serializer<std::optional<T>>
{
    static void from_json(const json& j, std::optional<T>& value)
    {
        if (j.is_null())
            value.reset();
        else
            value = j.get<T>();
    }
};

// Reads a row's struct from its table, each field from the member of its name, a field the
// row leaves out kept at its default. It is the library's
// NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT without the writer, which no test uses and
// compilers warn of.
#define CASES_ROW(Type, ...)                                                                       \
    inline void from_json(const nlohmann::json& nlohmann_json_j, Type& nlohmann_json_t)            \
    {                                                                                              \
        const Type nlohmann_json_default_obj{};                                                    \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_FROM_WITH_DEFAULT, __VA_ARGS__))    \
    }

namespace cases {

// The array <member> of a table, as rows; nothing where the table has no such member. Each
// framework stops a case that finds none: it would pass every test the table feeds.
template <class Row>
std::optional<std::vector<Row>> readRows(std::string_view table, const char* member)
{
    const nlohmann::json json = nlohmann::json::parse(table);
    if (!json.contains(member))
        return std::nullopt;
    return json.at(member).get<std::vector<Row>>();
}

// A text of a table: as it is, or made of parts each repeated a number of times.
struct Text
{
    Text() = default;
    Text(std::string text) : value(std::move(text)) {}
    Text(std::initializer_list<std::pair<std::string, int>> parts)
    {
        for (const auto& [part, times] : parts)
            for (int i = 0; i < times; ++i)
                value += part;
    }
    operator const std::string&() const { return value; }

    std::string value;
};

inline void from_json(const nlohmann::json& j, Text& text)
{
    if (j.is_string()) {
        text.value = j.get<std::string>();
        return;
    }
    text.value.clear();
    for (const nlohmann::json& part : j)
        for (int i = 0; i < part.at(1).get<int>(); ++i)
            text.value += part.at(0).get<std::string>();
}

} // namespace cases
