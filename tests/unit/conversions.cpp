// The rows of tests/cases/conversions.json, which every platform's suite reads.
#include "harness.h"

#include "platform/conversion.h"

#include <optional>

namespace {

using harness::check;
using harness::same;
using std::string_literals::operator""s;

struct Conversion
{
    String name;
    String text;
    std::optional<int> value; // nothing: refused
};

const auto conversions = harness::rows<Conversion>({
#include "conversions/strToInt.inc"
});

harness::Register strToInt("StrToInt", [] {
    harness::eachRow(conversions, [](const Conversion& row) {
        if (row.value) {
            same(StrToInt(row.text), *row.value);
            return;
        }
        try {
            StrToInt(row.text);
            check(false, "accepted");
        } catch (const EConvertError& error) {
            same(error.Message(), "'" + row.text + "' is not a valid integer value");
            same(error.Quoted().start, std::size_t{1});
            same(error.Quoted().length, row.text.size());
        }
    });
});

struct Written
{
    String name;
    int value;
    String text;
};

const auto written = harness::rows<Written>({
#include "conversions/intToStr.inc"
});

harness::Register intToStr("IntToStr", [] {
    harness::eachRow(written, [](const Written& row) {
        same(IntToStr(row.value), row.text);
        same(StrToInt(IntToStr(row.value)), row.value);
    });
});

} // namespace
