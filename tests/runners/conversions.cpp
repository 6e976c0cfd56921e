// The rows of tests/cases/conversions.json, which every platform's suite reads.
#include "tables/conversions.h"
#include "cases.h"

#include "platform/conversion.h"

#include <optional>

namespace {

// A row of the strToInt table: the text StrToInt reads and the value it must give, or no value
// where the call must throw EConvertError.
struct Conversion
{
    String name;
    String text;
    std::optional<int> value; // nothing: refused
};

CASES_ROW(Conversion, name, text, value)

TEST_CASE("StrToInt")
{
    const auto rows = cases::rows<Conversion>(calsigno::tables::conversions, "strToInt");
    cases::eachRow(rows, [](const Conversion& row) {
        if (row.value) {
            CHECK(StrToInt(row.text) == *row.value);
            return;
        }
        try {
            StrToInt(row.text);
            // Reached only when StrToInt returned for a text the row refuses.
            CHECK_MESSAGE(false, "accepted");
        } catch (const EConvertError& error) {
            // For text 12a the message reads '12a' is not a valid integer value, and the quoted
            // part starts at 1, just past the opening quote, with length 3.
            CHECK(error.Message() == "'" + row.text + "' is not a valid integer value");
            CHECK(error.Quoted().start == std::size_t{1});
            CHECK(error.Quoted().length == row.text.size());
        }
    });
}

struct Written
{
    String name;
    int value;
    String text;
};

CASES_ROW(Written, name, value, text)

TEST_CASE("IntToStr")
{
    const auto rows = cases::rows<Written>(calsigno::tables::conversions, "intToStr");
    cases::eachRow(rows, [](const Written& row) {
        CHECK(IntToStr(row.value) == row.text);
        // Writing the value and then reading it back must give the value again.
        CHECK(StrToInt(IntToStr(row.value)) == row.value);
    });
}

} // namespace
