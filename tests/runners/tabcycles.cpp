// The rows of tests/cases/tabcycles.json: the keyboard's round in each state, on each platform's
// real window (the page's on its script over a real DOM, where each Tab is a key that the page's
// own listener takes); the page's browser suite plays them again with the browsers' real keys
// (tests/web/tabcycles.test.mjs).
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
