// The rows of tests/cases/captions.json, which every platform's suite reads.
#include "harness.h"

#include "platform/application.h"
#include "platform/implementation.h"

#include <optional>

namespace {

using harness::same;
using std::string_literals::operator""s;

struct Title
{
    String name;
    String path;
    String title;
    // On Windows, which parts folders at a backslash too.
    std::optional<String> windows;
};

const auto titles = harness::rows<Title>({
#include "captions/titles.inc"
});

harness::Register title("ApplicationTitle", [] {
    harness::eachRow(titles, [](const Title& row) {
#ifdef _WIN32
        same(ApplicationTitle(row.path), row.windows.value_or(row.title));
#else
        same(ApplicationTitle(row.path), row.title);
#endif
    });
});

struct LowerCase
{
    String name;
    String text;
    String lower;
};

const auto lowerCases = harness::rows<LowerCase>({
#include "captions/lowerCase.inc"
});

harness::Register lowerCase("NativeLowerCase", [] {
    harness::eachRow(lowerCases,
                     [](const LowerCase& row) { same(NativeLowerCase(row.text), row.lower); });
});

} // namespace
