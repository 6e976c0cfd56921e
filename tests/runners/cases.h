#pragma once

// The case tables of tests/cases as every platform's runners read them: doctest for the cases,
// and the rows read by rows.h.

#include "rows.h"

#include <doctest/doctest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

namespace cases {

// The array <member> of a table, as rows; a table without such rows stops the case.
template <class Row> std::vector<Row> rows(std::string_view table, const char* member)
{
    std::optional<std::vector<Row>> rows = readRows<Row>(table, member);
    REQUIRE_MESSAGE(rows.has_value(), "the table has no ", member);
    REQUIRE_MESSAGE(!rows->empty(), member, " holds no rows");
    return std::move(*rows);
}

// Checks each row, whose name names its failures.
template <class Row, class Check> void eachRow(const std::vector<Row>& rows, Check check)
{
    for (const Row& row : rows) {
        INFO("row: ", row.name);
        check(row);
    }
}

} // namespace cases
