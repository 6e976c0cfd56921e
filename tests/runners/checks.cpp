// The rows of tests/cases/checks.json: the verdicts of Valider, and the values the checks rest on.
#include "tables/checks.h"
#include "window.h"

#include "exercise/checks.h"

namespace {

using accueil::Fm;

// One row of singleOperations: kind, operands and sign set up the drawn exercise, transform
// presses trans before typing, and verdict names the only message expected after Valider.
struct Single
{
    String name;
    String kind;
    std::vector<int> operands;
    String sign;
    bool transform = false;
    String first, second, verdict;
};

CASES_ROW(Single, name, kind, operands, sign, transform, first, second, verdict)

TEST_CASE("single operations")
{
    const auto rows = cases::rows<Single>(calsigno::tables::checks, "singleOperations");
    cases::eachRow(rows, [](const Single& row) {
        Window window;
        start(row.kind, row.operands, row.sign);
        if (row.transform)
            click(Fm->trans);
        type(Fm->Edit1, row.first);
        type(Fm->Edit2, row.second);
        // The layout is taken after typing and just before the press, so the comparison sees only
        // what Valider changes; a verdict must move, show or hide nothing.
        const auto before = layout();
        click(Fm->valid);
        // The window must hold exactly the verdict's message; no message, or a second one, fails
        // the vector comparison.
        CHECK(window.texts() == std::vector<String>{message(row.verdict)});
        CHECK_MESSAGE(layout() == before, "the window unchanged");
    });
}

// Like Single, but always of the "alg" kind, with one sign between each pair of operands, as "-+-"
// for four; simplified chooses simpl before typing.
struct Sum
{
    String name;
    std::vector<int> operands;
    String signs;
    bool simplified = false;
    String first, second, verdict;
};

CASES_ROW(Sum, name, operands, signs, simplified, first, second, verdict)

TEST_CASE("algebraic sums")
{
    const auto rows = cases::rows<Sum>(calsigno::tables::checks, "algebraicSums");
    cases::eachRow(rows, [](const Sum& row) {
        Window window;
        start("alg", row.operands, row.signs);
        if (row.simplified)
            choose(Fm->simpl);
        type(Fm->Edit1, row.first);
        type(Fm->Edit2, row.second);
        const auto before = layout();
        click(Fm->valid);
        CHECK(window.texts() == std::vector<String>{message(row.verdict)});
        CHECK_MESSAGE(layout() == before, "the window unchanged");
    });
}

struct SumAfterSingle
{
    String name;
    bool simplified = false;
    String first;
};

CASES_ROW(SumAfterSingle, name, simplified, first)

TEST_CASE("a sum checked after a single operation")
{
    const auto rows =
        cases::rows<SumAfterSingle>(calsigno::tables::checks, "sumsAfterSingleOperation");
    cases::eachRow(rows, [](const SumAfterSingle& row) {
        Window window;
        // 5 - 16 is drawn as a single subtraction, transformed, then switched to algebraic sums;
        // Edit2 always holds -11, the value of 5 - 16, and every row expects bravo for its own
        // writing in Edit1.
        start("soust", {5, 16}, "-");
        click(Fm->trans);
        choose(Fm->alg);
        if (row.simplified)
            choose(Fm->simpl);
        type(Fm->Edit1, row.first);
        type(Fm->Edit2, "-11");
        click(Fm->valid);
        CHECK(window.texts() == std::vector<String>{message("bravo")});
    });
}

struct SimplifiedTerm
{
    String name;
    String sign;
    int n = 0;
    String text;
};

CASES_ROW(SimplifiedTerm, name, sign, n, text)

TEST_CASE("terms in simplified writing")
{
    const auto rows = cases::rows<SimplifiedTerm>(calsigno::tables::checks, "simplifiedTerms");
    cases::eachRow(rows, [](const SimplifiedTerm& row) {
        // An empty sign in the table becomes the null character, so a term with no sign can be
        // checked; n is narrowed to std::int8_t, so table values must stay within -128 to 127.
        const char sign = row.sign.empty() ? '\0' : row.sign[0];
        CHECK(accueil::simplifiedTerm(sign, static_cast<std::int8_t>(row.n)) == row.text);
    });
}

struct Total
{
    String name;
    std::vector<int> operands;
    String signs;
    int total = 0;
};

CASES_ROW(Total, name, operands, signs, total)

TEST_CASE("values of sums")
{
    const auto rows = cases::rows<Total>(calsigno::tables::checks, "algebraicTotals");
    cases::eachRow(rows, [](const Total& row) {
        Window window;
        // setExercise sets the operands and signs without start, and algebraicTotal is read from
        // that exercise.
        setExercise(row.operands, row.signs);
        CHECK(static_cast<int>(accueil::algebraicTotal()) == row.total);
    });
}

struct Refusal
{
    String name;
    String kind;
    bool transform = false;
    String first, second, message;
};

CASES_ROW(Refusal, name, kind, transform, first, second, message)

// The conversion error reaches the application's default handler from the button's click.
TEST_CASE("conversion errors")
{
    const auto rows = cases::rows<Refusal>(calsigno::tables::checks, "refusals");
    cases::eachRow(rows, [](const Refusal& row) {
        Window window;
        // Every refusal draws 5, 16, 1, 2, with "+" for the "add" kind and "---" for any other,
        // one sign between each pair of the four operands.
        start(row.kind, {5, 16, 1, 2}, row.kind == "add" ? "+" : "---");
        if (row.transform)
            click(Fm->trans);
        type(Fm->Edit1, row.first);
        type(Fm->Edit2, row.second);
        const auto before = layout();
        // The exercise state is taken before the press, so a refused answer is shown to change
        // nothing in it.
        const auto state = exerciseState();
        click(Fm->valid);
        CHECK_MESSAGE(exerciseState() == state, "the exercise unchanged");
        CHECK_MESSAGE(window.boxes.size() == std::size_t{1}, "boxes");
        // Without exactly one box, boxes[0] below would index out of range, so the row stops after
        // the failed check.
        if (window.boxes.size() != 1)
            return;
        CHECK_MESSAGE(window.boxes[0].kind == TBoxKind::Error, "an error box");
        CHECK(window.boxes[0].caption == boxCaption);
        CHECK(window.boxes[0].text == row.message);
        CHECK_MESSAGE(layout() == before, "the window unchanged");
    });
}

// The second press must repeat the first's layout: Edit1 at width 100 keeping its text, Valider
// moved to 248, Label4 and Edit2 shown, Edit2 emptied even of the -11 typed after the first press,
// and transflag set.
TEST_CASE("the transformation opens the second box")
{
    Window window;
    start("soust", {5, 16}, "-");
    type(Fm->Edit1, "(+5)+(-16)");
    // Left in the hidden box by an earlier exercise.
    Fm->Edit2->Text("left over");
    for (int press = 0; press < 2; ++press) {
        INFO("press ", press + 1);
        click(Fm->trans);
        CHECK(Fm->Edit1->Width() == 100);
        CHECK(Fm->Edit1->Text() == "(+5)+(-16)");
        CHECK(Fm->valid->Top() == 248);
        CHECK(Fm->Label4->Visible());
        CHECK(Fm->Edit2->Visible());
        CHECK(Fm->Edit2->Text() == "");
        CHECK(accueil::transflag);
        type(Fm->Edit2, "-11");
    }
    click(Fm->valid);
    CHECK(window.texts() == std::vector<String>{message("bravo")});
}

// A new single operation drops the transformation: the answer is read from the first box.
TEST_CASE("a new exercise drops the transformation")
{
    Window window;
    start("soust", {5, 16}, "-");
    click(Fm->trans);
    click(Fm->Button2);
    // Button2 and a new draw of the same 5 - 16 leave Edit2 hidden, so -11 typed in Edit1 is the
    // answer checked.
    setExercise({5, 16}, "-");
    CHECK(!Fm->Edit2->Visible());
    type(Fm->Edit1, "-11");
    click(Fm->valid);
    CHECK(window.texts() == std::vector<String>{message("bravo")});
}

// The operator drawn decides, not the radio button checked at the press.
TEST_CASE("a kind chosen after the draw still checks the draw")
{
    Window window;
    // 8 - (-3) is 11; the same 11 earns bravo after add is chosen and again after mix.
    start("soust", {8, -3}, "-");
    choose(Fm->add);
    type(Fm->Edit1, "11");
    click(Fm->valid);
    choose(Fm->mix);
    click(Fm->valid);
    CHECK(window.texts() == std::vector<String>{message("bravo"), message("bravo")});
}

// The check box counts as it stands at the press, not as it stood at the draw.
TEST_CASE("the check box read at the press of Valider")
{
    Window window;
    // 3 - (-5) + 2 - 7 is 3; 3+5+2-7 is refused before simpl is chosen and accepted after, and the
    // bracketed writing is then refused with simpl still chosen.
    start("alg", {3, -5, 2, 7}, "-+-");
    type(Fm->Edit2, "3");
    type(Fm->Edit1, "3+5+2-7");
    click(Fm->valid);
    choose(Fm->simpl);
    click(Fm->valid);
    type(Fm->Edit1, "(+3)+(+5)+(+2)+(-7)");
    click(Fm->valid);
    CHECK(window.texts() == std::vector<String>{message("redoSubtractions"), message("bravo"),
                                                message("redoSubtractions")});
}

} // namespace
