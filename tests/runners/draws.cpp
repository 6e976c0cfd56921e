// The rows of tests/cases/draws.json: what Nouveau calcul draws and how it sets the window out,
// and the press of it with no kind chosen.
#include "tables/draws.h"
#include "window.h"

#include "platform/random.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
// GCC 12 with AddressSanitizer warns of std::function state that std::regex sets before use.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <regex>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
#include <set>
#include <stdexcept>

namespace {

using accueil::Fm;

// With no kind chosen, Nouveau calcul shows only the noVariety box and draws nothing. The layout
// stays, the answer box stays hidden, and the first operand, its text and the first operator keep
// the values a fresh Window set.
TEST_CASE("new exercise without a kind")
{
    Window window;
    const auto before = layout();
    click(Fm->Button2);
    CHECK(window.texts() == std::vector<String>{message("noVariety")});
    CHECK_MESSAGE(layout() == before, "the window unchanged");
    CHECK_MESSAGE(!Fm->Edit1->Visible(), "no answer box");
    CHECK(accueil::nb1 == 0);
    CHECK(accueil::nbtext1 == "");
    CHECK(accueil::sign1 == 0);
}

// One row of the kinds table: how many terms a draw of the kind has, the operator characters it
// may use, the bounds each operand keeps to, and whether a transformation asked for survives
// Nouveau calcul.
struct Kind
{
    String name;
    int terms = 0;
    String operators;
    int least = 0, most = 0;
    bool keepsTransformation = false;
};

CASES_ROW(Kind, name, terms, operators, least, most, keepsTransformation)

const std::vector<Kind>& kinds()
{
    // Parsed once, on the first call, and kept for the program's life; later calls return the same
    // vector.
    static const auto rows = cases::rows<Kind>(calsigno::tables::draws, "kinds");
    return rows;
}

// Finds the rule by a linear search on its name. An unknown name throws, so a case that names a
// kind missing from the table fails instead of being checked against no rule.
const Kind& kindRule(const String& name)
{
    const std::vector<Kind>& kinds = ::kinds();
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

std::optional<Operation> readOperation(const String& caption)
{
    // The whole caption must be parenthesized terms joined by + or -, each term a signed number or
    // a bare 0. Any other caption gives nothing.
    static const std::regex written(R"(\((?:[+-]\d+|0)\)(?:[+-]\((?:[+-]\d+|0)\))*)");
    static const std::regex term(R"(([+-]?)\(([+-]?\d+)\))");
    if (!std::regex_match(caption, written))
        return std::nullopt;
    Operation operation;
    // Each match is one term together with the sign written before it. The first term has no sign
    // before it, so its empty capture adds nothing to operators. For example, "(+3)-(-5)" yields
    // operators "-" and terms 3 and -5.
    for (auto match = std::sregex_iterator(caption.begin(), caption.end(), term);
         match != std::sregex_iterator(); ++match) {
        operation.operators += (*match)[1].str();
        // std::stoi reads the explicit plus sign, so "+3" gives 3.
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
    CHECK_MESSAGE(operation.has_value(), ("an operation: " + caption));
    // A caption that doesn't parse leaves nothing to compare with the state. The failed check
    // above already reports it, and callers stop on the empty result.
    if (!operation)
        return operation;
    CHECK_MESSAGE(static_cast<int>(operation->terms.size()) == rule.terms, caption);
    for (const char sign : operation->operators)
        CHECK_MESSAGE(rule.operators.find(sign) != String::npos,
                      ("an operator of the kind: " + caption));
    for (const int n : operation->terms)
        CHECK_MESSAGE((n >= rule.least && n <= rule.most && n != 0), ("in range: " + caption));
    // The pointers let the loop pair the i-th term with nb1 to nb4, and the operator before it
    // with sign1 to sign3.
    const std::int8_t* numbers[] = {&nb1, &nb2, &nb3, &nb4};
    const String* texts[] = {&nbtext1, &nbtext2, &nbtext3, &nbtext4};
    const char* signs[] = {&sign1, &sign2, &sign3};
    for (std::size_t i = 0; i < operation->terms.size() && i < 4; ++i) {
        CHECK_MESSAGE(static_cast<int>(*numbers[i]) == operation->terms[i], caption);
        CHECK_MESSAGE(*texts[i] == parenText(*numbers[i]), caption);
        // The operator written before term i sits at operators[i - 1] and in the i-th sign, since
        // the first term has none.
        if (i > 0)
            CHECK_MESSAGE(*signs[i - 1] == operation->operators[i - 1], caption);
    }
    return operation;
}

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

CASES_ROW(Arrangement, name, before, kind, opLeft, opTop, edit1Width, secondBox, validLeft,
          validTop, simplShown, transShown)

TEST_CASE("arrangement of each kind")
{
    const auto rows = cases::rows<Arrangement>(calsigno::tables::draws, "arrangements");
    cases::eachRow(rows, [](const Arrangement& row) {
        Window window;
        // A fixed seed makes each row draw the same operation on every run, and so the same
        // caption width.
        RandSeed(2024);
        // A row with a before kind draws that kind first, so its checks see the arrangement that a
        // second Nouveau calcul leaves after another kind's.
        if (!row.before.empty()) {
            choose(windowControls().at(row.before));
            click(Fm->Button2);
        }
        choose(windowControls().at(row.kind));
        click(Fm->Button2);
        // The window is set out for the kind with no box shown.
        CHECK_MESSAGE(window.boxes.empty(), "no box");
        CHECK_MESSAGE(Fm->op->Left() == row.opLeft, "op's left");
        CHECK_MESSAGE(Fm->op->Top() == row.opTop, "op's top");
        CHECK_MESSAGE(Fm->Edit1->Width() == row.edit1Width, "Edit1's width");
        CHECK_MESSAGE((Fm->Edit1->Visible() && Fm->Label5->Visible() && Fm->valid->Visible()),
                      "the answer box, its = and Valider shown");
        CHECK_MESSAGE(Fm->Edit2->Visible() == row.secondBox, "second box");
        CHECK_MESSAGE(Fm->Label4->Visible() == row.secondBox, "its =");
        CHECK_MESSAGE(Fm->valid->Left() == row.validLeft, "valid's left");
        CHECK_MESSAGE(Fm->valid->Top() == row.validTop, "valid's top");
        CHECK_MESSAGE(Fm->simpl->Visible() == row.simplShown, "simpl");
        CHECK_MESSAGE(Fm->trans->Visible() == row.transShown, "trans");
        checkDrawnOperation(row.kind);
        // The label takes the width of what it says.
        CHECK_MESSAGE(Fm->op->Width() > 40, "op fits its caption");
    });
}

// Read back from the window: each seed draws an operation of the kind, the same again after the
// same seed; the draws differ, and bring every operator of the kind.
TEST_CASE("operations made of the draw")
{
    // Each kind gets a fresh Window, so its draws start from the program's starting state.
    cases::eachRow(kinds(), [](const Kind& kind) {
        Window window;
        choose(windowControls().at(kind.name));
        std::set<String> operations;
        std::set<char> operators;
        // Twenty seeds are used, and each is drawn twice; the second draw must give the caption
        // the first one did.
        for (std::uint32_t seed = 1; seed <= 20; ++seed) {
            RandSeed(seed);
            click(Fm->Button2);
            const std::optional<Operation> operation = checkDrawnOperation(kind.name);
            // An unreadable caption was already reported, so the rest of this kind is skipped.
            if (!operation)
                return;
            const String caption = Fm->op->Caption();
            RandSeed(seed);
            click(Fm->Button2);
            CHECK_MESSAGE(Fm->op->Caption() == caption, "drawn again after the same seed");
            operations.insert(caption);
            operators.insert(operation->operators.begin(), operation->operators.end());
        }
        // The 20 seeds must give more than 10 distinct captions, and each operator character of
        // the kind must appear at least once across them.
        CHECK_MESSAGE(operations.size() > 10, "the draws differ");
        for (const char sign : kind.operators)
            CHECK_MESSAGE(operators.count(sign) == 1, (String("never drawn: ") + sign));
    });
}

TEST_CASE("transformation asked for before a draw")
{
    cases::eachRow(kinds(), [](const Kind& kind) {
        Window window;
        choose(windowControls().at(kind.name));
        // transflag is set directly, as a transformation asked for would leave it. The draw must
        // clear it, except for kinds whose row keeps it.
        accueil::transflag = true;
        click(Fm->Button2);
        CHECK(accueil::transflag == kind.keepsTransformation);
    });
}

struct NumberText
{
    String name;
    int n = 0;
    String text;
};

CASES_ROW(NumberText, name, n, text)

TEST_CASE("numbers as the operation writes them")
{
    const auto rows = cases::rows<NumberText>(calsigno::tables::draws, "numberTexts");
    cases::eachRow(rows, [](const NumberText& row) {
        // Each row's number is narrowed to int8_t, the type the state holds, before parenText
        // writes it.
        CHECK(accueil::parenText(static_cast<std::int8_t>(row.n)) == row.text);
    });
}

// Each value v is drawn in proportion to 30 - |v|: 1 about 29 times as often as 29.
TEST_CASE("operands drawn in proportion")
{
    constexpr int drawn = 200000;
    // A fixed seed makes the counts repeat from run to run.
    RandSeed(20261216);
    std::map<int, int> counts;
    for (int i = 0; i < drawn; ++i) {
        std::int8_t n = 0;
        String text;
        accueil::drawNumber(n, text);
        // REQUIRE stops the case at the first value that is zero or outside -29..29, before it is
        // counted.
        REQUIRE((n >= -29 && n <= 29 && n != 0));
        ++counts[n];
    }
    // All 58 nonzero values from -29 to 29 must have been drawn at least once.
    CHECK(counts.size() == std::size_t{58});
    for (const auto& entry : counts) {
        // Named apart: a structured binding is captured by no message before C++20's last fixes.
        const int value = entry.first, count = entry.second;
        // The weights 30 - |v| over the 58 values sum to 870, twice 1 + 2 + ... + 29. So value 1
        // expects 200000 * 29 / 870, about 6667 draws, and value 29 about 230.
        const double expected = drawn * (30.0 - std::abs(value)) / 870.0;
        // The tolerance is five times the square root of the expected count: about 408 for value 1
        // and about 76 for value 29.
        CHECK_MESSAGE(std::abs(count - expected) < 5 * std::sqrt(expected), value, " drawn ", count,
                      " times");
    }
    // Both signs are pooled. The expected ratio is 29, and the bounds 25 to 33 allow for the
    // spread of the smaller count.
    const double ratio = double(counts[1] + counts[-1]) / (counts[29] + counts[-29]);
    CHECK((ratio > 25 && ratio < 33));
}

TEST_CASE("the answer boxes emptied by a new exercise")
{
    Window window;
    choose(Fm->alg);
    click(Fm->Button2);
    // After an alg draw both answer boxes take text, and the next Nouveau calcul empties both.
    type(Fm->Edit1, "(+1)+(-2)");
    type(Fm->Edit2, "-1");
    click(Fm->Button2);
    CHECK(Fm->Edit1->Text() == "");
    CHECK(Fm->Edit2->Text() == "");

    // A draw of add empties Edit1 but leaves Edit2's text as it was.
    type(Fm->Edit1, "4");
    type(Fm->Edit2, "kept");
    choose(Fm->add);
    click(Fm->Button2);
    CHECK(Fm->Edit1->Text() == "");
    CHECK(Fm->Edit2->Text() == "kept");
}

TEST_CASE("a single operation after a sum")
{
    using namespace accueil;
    Window window;
    choose(Fm->simpl);
    choose(Fm->alg);
    click(Fm->Button2);
    // The terms of the alg draw past the second are kept here, to compare after a shorter draw.
    const auto sumTail = std::tuple(nb3, nb4, nbtext3, nbtext4, sign2, sign3);

    // A soust draw hides simpl but leaves it checked. It also leaves the third and fourth terms,
    // their texts and the second and third operators as the sum left them.
    choose(Fm->soust);
    click(Fm->Button2);
    CHECK(!Fm->simpl->Visible());
    CHECK(Fm->simpl->Checked());
    CHECK_MESSAGE(std::tuple(nb3, nb4, nbtext3, nbtext4, sign2, sign3) == sumTail,
                  "the sum's last terms kept");

    // Drawing alg again shows simpl, still checked.
    choose(Fm->alg);
    click(Fm->Button2);
    CHECK(Fm->simpl->Visible());
    CHECK(Fm->simpl->Checked());
}

// What the program set of each control but the radio buttons' checks: choosing a kind changes
// only which is checked.
std::vector<String> arrangedAsBefore()
{
    std::vector<String> rows;
    // windowControls is a std::map, so the rows come in name order and two calls can be compared
    // line for line.
    for (const auto& [name, control] : windowControls())
        rows.push_back(name + " " + std::to_string(control->Left()) + "," +
                       std::to_string(control->Top()) + " " + std::to_string(control->Width()) +
                       (control->Visible() ? " shown" : " hidden"));
    return rows;
}

TEST_CASE("choosing another kind changes nothing until Nouveau calcul")
{
    Window window;
    choose(Fm->soust);
    click(Fm->Button2);
    const auto before = arrangedAsBefore();
    const String operation = Fm->op->Caption();
    // After a soust draw, choosing add, mix and alg must leave every position, width and
    // visibility as it was. The caption must stay the soust draw's.
    for (TControl* kind : {Fm->add, Fm->mix, Fm->alg}) {
        choose(kind);
        CHECK(arrangedAsBefore() == before);
    }
    CHECK(Fm->op->Caption() == operation);
}

} // namespace
