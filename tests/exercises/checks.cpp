// The rows of tests/cases/checks.json: the verdicts of Valider, and the values the checks rest on.
#include "window.h"

#include "exercise/checks.h"

namespace {

using accueil::Fm;
using harness::check;
using harness::same;
using std::string_literals::operator""s;

struct Single
{
    String name;
    String kind;
    std::vector<int> operands;
    String sign;
    bool transform = false;
    String first, second, verdict;
};

const auto singleOperations = harness::rows<Single>({
#include "checks/singleOperations.inc"
});

harness::Register singleOperation("single operations", [] {
    harness::eachRow(singleOperations, [](const Single& row) {
        Window window;
        start(row.kind, row.operands, row.sign);
        if (row.transform)
            click(Fm->trans);
        type(Fm->Edit1, row.first);
        type(Fm->Edit2, row.second);
        const auto before = layout();
        click(Fm->valid);
        same(window.texts(), std::vector<String>{message(row.verdict)});
        check(layout() == before, "the window unchanged");
    });
});

struct Sum
{
    String name;
    std::vector<int> operands;
    String signs;
    bool simplified = false;
    String first, second, verdict;
};

const auto algebraicSums = harness::rows<Sum>({
#include "checks/algebraicSums.inc"
});

harness::Register algebraicSum("algebraic sums", [] {
    harness::eachRow(algebraicSums, [](const Sum& row) {
        Window window;
        start("alg", row.operands, row.signs);
        if (row.simplified)
            choose(Fm->simpl);
        type(Fm->Edit1, row.first);
        type(Fm->Edit2, row.second);
        const auto before = layout();
        click(Fm->valid);
        same(window.texts(), std::vector<String>{message(row.verdict)});
        check(layout() == before, "the window unchanged");
    });
});

struct SumAfterSingle
{
    String name;
    bool simplified = false;
    String first;
};

const auto sumsAfterSingleOperation = harness::rows<SumAfterSingle>({
#include "checks/sumsAfterSingleOperation.inc"
});

harness::Register sumAfterSingle("a sum checked after a single operation", [] {
    harness::eachRow(sumsAfterSingleOperation, [](const SumAfterSingle& row) {
        Window window;
        start("soust", {5, 16}, "-");
        click(Fm->trans);
        choose(Fm->alg);
        if (row.simplified)
            choose(Fm->simpl);
        type(Fm->Edit1, row.first);
        type(Fm->Edit2, "-11");
        click(Fm->valid);
        same(window.texts(), std::vector<String>{message("bravo")});
    });
});

struct SimplifiedTerm
{
    String name;
    String sign;
    int n = 0;
    String text;
};

const auto simplifiedTerms = harness::rows<SimplifiedTerm>({
#include "checks/simplifiedTerms.inc"
});

harness::Register simplifiedTerm("terms in simplified writing", [] {
    harness::eachRow(simplifiedTerms, [](const SimplifiedTerm& row) {
        const char sign = row.sign.empty() ? '\0' : row.sign[0];
        same(accueil::simplifiedTerm(sign, static_cast<std::int8_t>(row.n)), row.text);
    });
});

struct Total
{
    String name;
    std::vector<int> operands;
    String signs;
    int total = 0;
};

const auto algebraicTotals = harness::rows<Total>({
#include "checks/algebraicTotals.inc"
});

harness::Register algebraicTotal("values of sums", [] {
    harness::eachRow(algebraicTotals, [](const Total& row) {
        Window window;
        setExercise(row.operands, row.signs);
        same(static_cast<int>(accueil::algebraicTotal()), row.total);
    });
});

struct Refusal
{
    String name;
    String kind;
    bool transform = false;
    String first, second, message;
};

const auto refusals = harness::rows<Refusal>({
#include "checks/refusals.inc"
});

// The conversion error reaches the application's default handler from the button's click.
harness::Register conversionError("conversion errors", [] {
    harness::eachRow(refusals, [](const Refusal& row) {
        Window window;
        start(row.kind, {5, 16, 1, 2}, row.kind == "add" ? "+" : "---");
        if (row.transform)
            click(Fm->trans);
        type(Fm->Edit1, row.first);
        type(Fm->Edit2, row.second);
        const auto before = layout();
        click(Fm->valid);
        same(window.boxes.size(), std::size_t{1}, "boxes");
        if (window.boxes.size() != 1)
            return;
        check(window.boxes[0].kind == TBoxKind::Error, "an error box");
        same(window.boxes[0].caption, boxCaption);
        same(window.boxes[0].text, row.message);
        check(layout() == before, "the window unchanged");
    });
});

} // namespace
