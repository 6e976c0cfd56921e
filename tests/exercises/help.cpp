// The rows of tests/cases/help.json: the help Aide gives in each state.
#include "window.h"

namespace {

using accueil::Fm;
using harness::check;
using harness::same;
using std::string_literals::operator""s;

// One row of the help table. It names a kind drawn when drawn is set, and setExercise then
// replaces that random draw with the given operands and sign. It also names an optional control
// chosen afterwards, and says whether simpl is ticked before Aide is pressed.
struct Help
{
    String name;
    String drawn; // empty: no exercise yet
    std::vector<int> operands;
    String sign;
    String pressed;
    bool simplified = false;
    String message;
};

const auto helpRows = harness::rows<Help>({
#include "help/help.inc"
});

harness::Register help("help", [] {
    harness::eachRow(helpRows, [](const Help& row) {
        Window window;
        if (!row.drawn.empty()) {
            choose(windowControls().at(row.drawn));
            click(Fm->Button2);
            setExercise(row.operands, row.sign);
        }
        if (!row.pressed.empty())
            choose(windowControls().at(row.pressed));
        if (row.simplified)
            choose(Fm->simpl);
        const auto before = layout();
        click(Fm->help);
        // Aide must show exactly one box, the named message, and leave the layout as it was.
        same(window.texts(), std::vector<String>{message(row.message)});
        check(layout() == before, "the window unchanged");
    });
});

} // namespace
