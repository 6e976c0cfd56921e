// The rows of tests/cases/captions.json, which every platform's suite reads.
#include "tables/captions.h"
#include "cases.h"

#include "platform/application.h"
#include "platform/implementation.h"

#include <optional>

namespace {

// One row of the "titles" table, which names the path given to ApplicationTitle and the title
// expected back; windows is set only on rows where parting at a backslash gives a different title.
struct Title
{
    String name;
    String path;
    String title;
    // On Windows, which parts folders at a backslash too.
    std::optional<String> windows;
};

CASES_ROW(Title, name, path, title, windows)

TEST_CASE("ApplicationTitle")
{
    const auto rows = cases::rows<Title>(calsigno::tables::captions, "titles");
    cases::eachRow(rows, [](const Title& row) {
#ifdef _WIN32
        // A row without its own windows value expects the same title on Windows as on every other
        // platform, through value_or.
        CHECK(ApplicationTitle(row.path) == row.windows.value_or(row.title));
#else
        CHECK(ApplicationTitle(row.path) == row.title);
#endif
    });
}

struct LowerCase
{
    String name;
    String text;
    String lower;
};

CASES_ROW(LowerCase, name, text, lower)

TEST_CASE("NativeLowerCase")
{
    const auto rows = cases::rows<LowerCase>(calsigno::tables::captions, "lowerCase");
    cases::eachRow(rows,
                   [](const LowerCase& row) { CHECK(NativeLowerCase(row.text) == row.lower); });
}

} // namespace
