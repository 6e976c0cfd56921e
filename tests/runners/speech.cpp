// The rows of tests/cases/speech.json, which every platform's suite reads.
#include "tables/speech.h"
#include "cases.h"

#include "platform/speech.h"

namespace {

struct Spoken
{
    String name;
    String shown;
    String spoken;
};

// Reads a row given as a three-element array, taken by position as name, shown, then spoken,
// rather than an object with named members.
void from_json(const nlohmann::json& j, Spoken& row)
{
    row = {j.at(0), j.at(1), j.at(2)};
}

TEST_CASE("calculations said in words")
{
    const auto rows = cases::rows<Spoken>(calsigno::tables::speech, "calculations");
    cases::eachRow(rows,
                   [](const Spoken& row) { CHECK(SpokenCalculation(row.shown) == row.spoken); });
}

} // namespace
