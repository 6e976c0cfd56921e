// The rows of tests/cases/tabcycles.json: the keyboard's round in each state, on the desktop's
// and Windows' real window; the page's browser suite plays them with the browser's own Tab
// (tests/web/tabcycles.test.mjs), which the page's unit tests have no document for.
#include "tables/tabcycles.h"
#include "window.h"

namespace {

using accueil::Fm;

struct Cycle
{
    String name;
    String kind;
    bool draw = false;
    bool reminder = false;
    std::vector<String> cycle;
};

CASES_ROW(Cycle, name, kind, draw, reminder, cycle)

TEST_CASE("tab cycles")
{
    const auto rows = cases::rows<Cycle>(calsigno::tables::tabcycles, "cycles");
    cases::eachRow(rows, [](const Cycle& row) {
        Window window;
        showWindow();
        if (!row.kind.empty())
            choose(windowControls().at(row.kind));
        if (row.draw)
            click(Fm->Button2);
        if (row.reminder)
            click(Fm->Button3);
        focus(windowControls().at(row.cycle.front()));
        std::vector<String> names;
        do {
            names.push_back(focused());
            pressTab();
        } while (focused() != names.front() && names.size() < 30);
        CHECK(names == row.cycle);
        CHECK_MESSAGE(Fm->Memo->Visible() == row.reminder, "the reminder");
    });
}

} // namespace
