// The rows of tests/cases/help.json: the help Aide gives in each state.
#include "tables/help.h"
#include "window.h"

namespace {

using accueil::Fm;

// One state in which Aide is pressed: a kind to draw, the operands and operators put in place of
// its draw, a control chosen afterwards, whether simpl is ticked, and the name of the message Aide
// must show.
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

CASES_ROW(Help, name, drawn, operands, sign, pressed, simplified, message)

TEST_CASE("help")
{
    const auto rows = cases::rows<Help>(calsigno::tables::help, "help");
    cases::eachRow(rows, [](const Help& row) {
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
        // Layout and state are taken after all the setup, so only the press of Aide is compared.
        // It must show exactly this one box and change neither.
        const auto before = layout();
        const auto state = exerciseState();
        click(Fm->help);
        CHECK_MESSAGE(exerciseState() == state, "the exercise unchanged");
        CHECK(window.texts() == std::vector<String>{message(row.message)});
        CHECK_MESSAGE(layout() == before, "the window unchanged");
    });
}

// The check box counts as it stands at the press.
TEST_CASE("the check box read at the press of Aide")
{
    Window window;
    choose(Fm->alg);
    click(Fm->Button2);
    click(Fm->help);
    choose(Fm->simpl);
    click(Fm->help);
    // There is no texts() call between the two presses, so both boxes come back in order: rewrite
    // before simpl is ticked, and simplified after.
    CHECK(window.texts() == std::vector<String>{message("rewrite"), message("simplified")});
}

} // namespace
