// The rows of tests/speech.json, which every platform's suite reads.
#include "harness.h"

#include "platform/speech.h"

namespace {

using std::string_literals::operator""s;

struct Spoken
{
    String name;
    String shown;
    String spoken;
};

const auto calculations = harness::rows<Spoken>({
#include "speech/calculations.inc"
});

harness::Register spokenCalculation("calculations said in words", [] {
    harness::eachRow(calculations, [](const Spoken& row) {
        harness::same(SpokenCalculation(row.shown), row.spoken);
    });
});

} // namespace
