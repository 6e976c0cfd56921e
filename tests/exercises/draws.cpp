// The rows of tests/cases/draws.json: what Nouveau calcul draws and how it sets the window out,
// and the press of it with no kind chosen.
#include "window.h"

#include "platform/random.h"

#include <algorithm>
#include <optional>
#include <regex>
#include <set>
#include <stdexcept>

namespace {

using accueil::Fm;
using harness::check;
using harness::same;
using std::string_literals::operator""s;

// With no kind chosen, pressing Button2 must show exactly the noVariety box and nothing else: the
// layout read before the press must equal the one after, and the answer box must stay hidden.
harness::Register noKind("new exercise without a kind", [] {
    Window window;
    const auto before = layout();
    click(Fm->Button2);
    same(window.texts(), std::vector<String>{message("noVariety")});
    check(layout() == before, "the window unchanged");
    check(!Fm->Edit1->Visible(), "no answer box");
});

// One row of the kinds table: how many terms a draw of this kind has, the operator characters it
// may use, the inclusive range each term lies in, and whether transflag is still set after a draw
// when it was set before.
struct Kind
{
    String name;
    int terms = 0;
    String operators;
    int least = 0, most = 0;
    bool keepsTransformation = false;
};

const auto kinds = harness::rows<Kind>({
#include "draws/kinds.inc"
});

// Finds a kind's rule by a linear search on its name; an unknown name throws, so a row naming a
// kind the table lacks stops rather than being checked against nothing.
const Kind& kindRule(const String& name)
{
    const auto found = std::find_if(kinds.begin(), kinds.end(),
                                    [&](const Kind& kind) { return kind.name == name; });
    if (found == kinds.end())
        throw std::runtime_error("draws.json has no kind " + name);
    return *found;
}

// The operation as the window writes it: its terms, and the operator before each term but the
// first.
struct Operation
{
    std::vector<int> terms;
    String operators;
};

// Parses a caption only if the whole of it is a parenthesised signed term or (0), followed by any
// number of + or - terms of the same form; the second pattern then walks the terms. For
// "(+3)-(-5)" the first match has an empty operator and 3, and the second has "-" and -5. So
// operators is "-" and terms is {3, -5}, with one operator fewer than terms.
std::optional<Operation> readOperation(const String& caption)
{
    // Static, so each pattern is built once for all calls.
    static const std::regex written(R"(\((?:[+-]\d+|0)\)(?:[+-]\((?:[+-]\d+|0)\))*)");
    static const std::regex term(R"(([+-]?)\(([+-]?\d+)\))");
    if (!std::regex_match(caption, written))
        return std::nullopt;
    Operation operation;
    for (auto match = std::sregex_iterator(caption.begin(), caption.end(), term);
         match != std::sregex_iterator(); ++match) {
        operation.operators += (*match)[1].str();
        operation.terms.push_back(std::stoi((*match)[2].str()));
    }
    return operation;
}

// What the window shows of the draw keeps to the kind's rule, and is what the exercise state
// holds.
std::optional<Operation> checkDrawnOperation(const String& kind)
{
    using namespace accueil;
    const Kind& rule = kindRule(kind);
    const String caption = Fm->op->Caption();
    const std::optional<Operation> operation = readOperation(caption);
    check(operation.has_value(), "an operation: " + caption);
    // The failure is already recorded by check, so there is nothing further to compare.
    if (!operation)
        return operation;
    same(static_cast<int>(operation->terms.size()), rule.terms, caption);
    for (const char sign : operation->operators)
        check(rule.operators.find(sign) != String::npos, "an operator of the kind: " + caption);
    for (const int n : operation->terms)
        check(n >= rule.least && n <= rule.most && n != 0, "in range: " + caption);
    // Addresses of the exercise state, so index i walks nb1 to nb4, their texts and the sign
    // before each term after the first; the loop stops at four since there are only four.
    const std::int8_t* numbers[] = {&nb1, &nb2, &nb3, &nb4};
    const String* texts[] = {&nbtext1, &nbtext2, &nbtext3, &nbtext4};
    const char* signs[] = {&sign1, &sign2, &sign3};
    for (std::size_t i = 0; i < operation->terms.size() && i < 4; ++i) {
        same(static_cast<int>(*numbers[i]), operation->terms[i], caption);
        same(*texts[i], parenText(*numbers[i]), caption);
        if (i > 0)
            same(*signs[i - 1], operation->operators[i - 1], caption);
    }
    return operation;
}

// One row of the arrangements table: an optional kind drawn first, the kind then drawn, where op,
// Edit1 and valid must stand, and which of the other controls are shown afterwards.
struct Arrangement
{
    String name;
    String before;
    String kind;
    int opLeft = 0, opTop = 0, edit1Width = 0;
    bool secondBox = false;
    int validLeft = 0, validTop = 0;
    bool simplShown = false, transShown = false;
};

const auto arrangements = harness::rows<Arrangement>({
#include "draws/arrangements.inc"
});

harness::Register arrangement("arrangement of each kind", [] {
    harness::eachRow(arrangements, [](const Arrangement& row) {
        Window window;
        // A fixed seed makes the draw, and so op's caption and width, the same on every run.
        RandSeed(2024);
        // A first draw of another kind, when the row names one, checks that the window is
        // rearranged from that state too.
        if (!row.before.empty()) {
            choose(windowControls().at(row.before));
            click(Fm->Button2);
        }
        choose(windowControls().at(row.kind));
        click(Fm->Button2);
        check(window.boxes.empty(), "no box");
        same(Fm->op->Left(), row.opLeft, "op's left");
        same(Fm->op->Top(), row.opTop, "op's top");
        same(Fm->Edit1->Width(), row.edit1Width, "Edit1's width");
        check(Fm->Edit1->Visible() && Fm->Label5->Visible() && Fm->valid->Visible(),
              "the answer box, its = and Valider shown");
        same(Fm->Edit2->Visible(), row.secondBox, "second box");
        same(Fm->Label4->Visible(), row.secondBox, "its =");
        same(Fm->valid->Left(), row.validLeft, "valid's left");
        same(Fm->valid->Top(), row.validTop, "valid's top");
        same(Fm->simpl->Visible(), row.simplShown, "simpl");
        same(Fm->trans->Visible(), row.transShown, "trans");
        checkDrawnOperation(row.kind);
        // The label takes the width of what it says.
        check(Fm->op->Width() > 40, "op fits its caption");
    });
});

// Read back from the window: each seed draws an operation of the kind, the same again after the
// same seed; the draws differ, and bring every operator of the kind.
harness::Register draws("operations made of the draw", [] {
    // For each kind, twenty seeds are each drawn twice and must give the same caption both times;
    // across the seeds, more than ten distinct captions must appear and every operator of the kind
    // at least once.
    harness::eachRow(kinds, [](const Kind& kind) {
        Window window;
        choose(windowControls().at(kind.name));
        std::set<String> operations;
        std::set<char> operators;
        for (std::uint32_t seed = 1; seed <= 20; ++seed) {
            RandSeed(seed);
            click(Fm->Button2);
            const std::optional<Operation> operation = checkDrawnOperation(kind.name);
            if (!operation)
                return;
            const String caption = Fm->op->Caption();
            RandSeed(seed);
            click(Fm->Button2);
            same(Fm->op->Caption(), caption, "drawn again after the same seed");
            operations.insert(caption);
            operators.insert(operation->operators.begin(), operation->operators.end());
        }
        check(operations.size() > 10, "the draws differ");
        for (const char sign : kind.operators)
            check(operators.count(sign) == 1, String("never drawn: ") + sign);
    });
});

// transflag is set before the draw; afterwards it must equal the kind's keepsTransformation, so a
// draw of a kind that does not keep it must clear it.
harness::Register transformationFlag("transformation asked for before a draw", [] {
    harness::eachRow(kinds, [](const Kind& kind) {
        Window window;
        choose(windowControls().at(kind.name));
        accueil::transflag = true;
        click(Fm->Button2);
        same(accueil::transflag, kind.keepsTransformation);
    });
});

struct NumberText
{
    String name;
    int n = 0;
    String text;
};

const auto numberTexts = harness::rows<NumberText>({
#include "draws/numberTexts.inc"
});

// Each row's number is narrowed to std::int8_t before parenText, so a row's n must lie in -128 to
// 127.
harness::Register parenText("numbers as the operation writes them", [] {
    harness::eachRow(numberTexts, [](const NumberText& row) {
        same(accueil::parenText(static_cast<std::int8_t>(row.n)), row.text);
    });
});

} // namespace
