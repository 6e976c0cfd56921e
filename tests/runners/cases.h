#pragma once

// The case tables of tests/cases as every platform's runners read them, with doctest for the
// cases and nlohmann/json for the tables: each table's text is carried in the test program
// (calsigno_case_tables, cmake/calsigno.cmake), so that a suite under Wine or Node.js reads the
// same rows as one on Linux. A row's struct names its fields as the table does (CASES_ROW).

#include <doctest/doctest.h>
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

// Texts compared whole are shown whole when they differ.
template <> struct doctest::StringMaker<std::vector<std::string>>
{
    static doctest::String convert(const std::vector<std::string>& texts)
    {
        std::string shown = "{";
        for (std::size_t i = 0; i < texts.size(); ++i)
            shown += (i ? ", \"" : "\"") + texts[i] + "\"";
        return (shown + "}").c_str();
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

// The array <member> of a table, as rows; a table without such rows would pass every test it
// feeds, and stops the case.
template <class Row> std::vector<Row> rows(std::string_view table, const char* member)
{
    const nlohmann::json json = nlohmann::json::parse(table);
    REQUIRE_MESSAGE(json.contains(member), "the table has no ", member);
    std::vector<Row> rows = json.at(member).get<std::vector<Row>>();
    REQUIRE_MESSAGE(!rows.empty(), member, " holds no rows");
    return rows;
}

// Checks each row, whose name names its failures.
template <class Row, class Check> void eachRow(const std::vector<Row>& rows, Check check)
{
    for (const Row& row : rows) {
        INFO("row: ", row.name);
        check(row);
    }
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
