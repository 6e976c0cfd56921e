// The exercises' routines driven through the real window on the system's own controls: the
// radio buttons and the check box are clicked as the system clicks them (BM_CLICK), Tab is taken
// as the program's message loop takes it, and the boxes are recorded instead of being shown. The
// cases are the rows of the tables in tests/cases, which every platform's suite reads.
#include "harness.h"

#include "exercise/checks.h"
#include "windowstate.h"

#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/random.h"
#include "platform/speech.h"
#include "platform/win32/annotation.h"
#include "platform/win32/keyboard.h"
#include "platform/win32/native.h"
#include "platform/win32/widetext.h"

#include <algorithm>
#include <map>
#include <optional>
#include <regex>
#include <set>

namespace {

using accueil::Fm;
using harness::check;
using harness::same;
using std::string_literals::operator""s;

struct Message
{
    String name;
    String text;
};

const auto messages = harness::rows<Message>({
#include "messages/messages.inc"
});

// A box's text by its name in messages.json.
String message(const String& name)
{
    for (const Message& m : messages)
        if (m.name == name)
            return m.text;
    check(false, "messages.json has no message " + name);
    return {};
}

// A fresh window and exercise state for one case; the boxes it shows are recorded.
class Window
{
public:
    Window()
    {
        resetExercise();
        Fm = new accueil::TFm;
        SetBoxObserver([this](const TShownBox& box) { boxes.push_back(box); });
    }
    ~Window()
    {
        SetBoxObserver({});
        delete Fm;
        Fm = nullptr;
    }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    std::vector<String> texts()
    {
        std::vector<String> result;
        for (const TShownBox& box : boxes)
            result.push_back(box.text);
        boxes.clear();
        return result;
    }

    std::vector<TShownBox> boxes;
};

bool checked(const TControl* control)
{
    return SendMessageW(control->Native().window, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// Checks a radio button or ticks the check box as a click does.
void choose(TControl* control)
{
    if (!checked(control))
        SendMessageW(control->Native().window, BM_CLICK, 0, 0);
}

void click(TControl* control)
{
    SendMessageW(control->Native().window, BM_CLICK, 0, 0);
}

// What the pupil can see of every control, as the system has it: place, size, visibility,
// text and checked state.
std::vector<String> layout()
{
    std::vector<String> rows;
    for (const auto& [name, control] : windowControls()) {
        HWND window = control->Native().window;
        RECT r;
        GetWindowRect(window, &r);
        MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
        wchar_t text[512] = {};
        GetWindowTextW(window, text, 512);
        rows.push_back(name + " " + std::to_string(r.left) + "," + std::to_string(r.top) + " " +
                       std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top) +
                       (IsWindowVisible(window) ? " shown " : " hidden ") +
                       std::to_string(SendMessageW(window, BM_GETCHECK, 0, 0)) + " [" +
                       std::to_string(std::wstring(text).size()) + "]");
    }
    return rows;
}

void start(const String& kind, const std::vector<int>& operands, const String& signs)
{
    choose(windowControls().at(kind));
    click(Fm->Button2);
    setExercise(operands, signs);
}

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
        Fm->Edit1->Text(row.first);
        Fm->Edit2->Text(row.second);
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
        Fm->Edit1->Text(row.first);
        Fm->Edit2->Text(row.second);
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
        Fm->Edit1->Text(row.first);
        Fm->Edit2->Text("-11");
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
        Fm->Edit1->Text(row.first);
        Fm->Edit2->Text(row.second);
        const auto before = layout();
        click(Fm->valid);
        same(window.boxes.size(), std::size_t{1}, "boxes");
        if (window.boxes.size() != 1)
            return;
        check(window.boxes[0].kind == TBoxKind::Error, "an error box");
        same(window.boxes[0].caption, String("tst_exercises"));
        same(window.boxes[0].text, row.message);
        check(layout() == before, "the window unchanged");
    });
});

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
        same(window.texts(), std::vector<String>{message(row.message)});
        check(layout() == before, "the window unchanged");
    });
});

harness::Register noKind("new exercise without a kind", [] {
    Window window;
    const auto before = layout();
    click(Fm->Button2);
    same(window.texts(), std::vector<String>{message("noVariety")});
    check(layout() == before, "the window unchanged");
    check(!Fm->Edit1->Visible(), "no answer box");
});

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

std::optional<Operation> readOperation(const String& caption)
{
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
    if (!operation)
        return operation;
    same(static_cast<int>(operation->terms.size()), rule.terms, caption);
    for (const char sign : operation->operators)
        check(rule.operators.find(sign) != String::npos, "an operator of the kind: " + caption);
    for (const int n : operation->terms)
        check(n >= rule.least && n <= rule.most && n != 0, "in range: " + caption);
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
        RandSeed(2024);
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

harness::Register parenText("numbers as the operation writes them", [] {
    harness::eachRow(numberTexts, [](const NumberText& row) {
        same(accueil::parenText(static_cast<std::int8_t>(row.n)), row.text);
    });
});

struct Cycle
{
    String name;
    String kind;
    bool draw = false;
    bool reminder = false;
    std::vector<String> cycle;
};

const auto cycles = harness::rows<Cycle>({
#include "tabcycles/cycles.inc"
});

String focusedName()
{
    const HWND focus = GetFocus();
    for (const auto& [name, control] : windowControls())
        if (control->Native().window == focus || IsChild(control->Native().window, focus))
            return name;
    return "none";
}

// Tab as the program's message loop takes it, before the system's dialog manager.
harness::Register tabOrder("tab cycles", [] {
    harness::eachRow(cycles, [](const Cycle& row) {
        Window window;
        Fm->Show();
        if (!row.kind.empty())
            choose(windowControls().at(row.kind));
        if (row.draw)
            click(Fm->Button2);
        if (row.reminder)
            click(Fm->Button3);
        SetFocus(windowControls().at(row.cycle.front())->Native().window);
        std::vector<String> names;
        const HWND start = GetFocus();
        do {
            names.push_back(focusedName());
            MSG key{GetFocus(), WM_KEYDOWN, VK_TAB, 0, 0, {}};
            check(HandleFormKey(key), "Tab taken by the form");
        } while (GetFocus() != start && names.size() < 30);
        same(names, row.cycle);
        same(Fm->Memo->Visible(), row.reminder, "the reminder");
    });
});

// Checking one radio button clears the others, as one group on the form, and only the checked
// one is a tab stop.
harness::Register radioGroup("radio buttons form one group", [] {
    Window window;
    TRadioButton* kinds[] = {Fm->add, Fm->soust, Fm->mix, Fm->alg};
    auto tabStop = [](const TControl* c) {
        return (GetWindowLongW(c->Native().window, GWL_STYLE) & WS_TABSTOP) != 0;
    };
    for (TRadioButton* kind : kinds)
        same(tabStop(kind), kind == Fm->add, "at start the first is the tab stop");
    for (TRadioButton* chosen : {Fm->mix, Fm->add, Fm->alg, Fm->soust}) {
        choose(chosen);
        for (TRadioButton* kind : kinds) {
            same(kind->Checked(), kind == chosen, "only the chosen one is checked");
            same(tabStop(kind), kind == chosen, "only the chosen one is a tab stop");
        }
    }
});

harness::Register reminder("course reminder", [] {
    Window window;
    start("soust", {5, 16}, "-");
    Fm->Edit1->Text("(+1)");
    const auto before = layout();
    click(Fm->Button3);
    check(Fm->Memo->Visible() && Fm->quithelp->Visible(), "the reminder shown");
    check(Fm->Memo->Text().find("Soustraire, c'est additionner l'opposé.") != String::npos,
          "its text");
    click(Fm->quithelp);
    check(!Fm->Memo->Visible() && !Fm->quithelp->Visible(), "the reminder hidden");
    check(layout() == before, "the window as it was");
    same(Fm->Edit1->Text(), String("(+1)"));
});

// The window's face, "Comic Sans MS" or where the machine lacks it its look-alike, at 8 points
// for the form and the controls that keep its font, 10 points for the texts and the answer
// boxes, 12 points for the "=".
harness::Register fonts("fonts of the window", [] {
    Window window;
    const std::map<String, int> heights{
        {"Label1", -13}, {"Label2", -13}, {"Label3", -13}, {"op", -13},     {"Label6", -13},
        {"Edit1", -13},  {"Edit2", -13},  {"Memo", -13},   {"Label4", -16}, {"Label5", -16}};
    constexpr int formHeight = -11;
    std::wstring face;
    for (const auto& [name, control] : windowControls()) {
        LOGFONTW font{};
        auto* handle =
            reinterpret_cast<HFONT>(SendMessageW(control->Native().window, WM_GETFONT, 0, 0));
        same(GetObjectW(handle, sizeof font, &font), static_cast<int>(sizeof font), name);
        const auto found = heights.find(name);
        same(static_cast<int>(font.lfHeight), found == heights.end() ? formHeight : found->second,
             name);
        if (face.empty())
            face = font.lfFaceName;
        check(face == font.lfFaceName, name + ": the window's one face");
    }
    check(face == L"Comic Sans MS" || face == L"Comic Neue", "Comic Sans MS or Comic Neue");
});

// Screen readers, which Wine does not have, are told each exercise drawn and read it with the
// boxes that answer it: what the system's annotations were given, and the events sent.
std::vector<std::pair<DWORD, HWND>> events;

void CALLBACK onEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG, LONG, DWORD, DWORD)
{
    events.emplace_back(event, window);
}

harness::Register toldToScreenReaders("told to screen readers", [] {
    for (const String kind : {"add", "soust", "mix", "alg"}) {
        Window window;
        HWINEVENTHOOK hook =
            SetWinEventHook(EVENT_OBJECT_DESCRIPTIONCHANGE, EVENT_OBJECT_LIVEREGIONCHANGED, nullptr,
                            onEvent, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
        check(hook != nullptr, kind + ": a hook on the program's own events");
        events.clear();
        choose(windowControls().at(kind));
        click(Fm->Button2);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
        UnhookWinEvent(hook);

        const std::wstring spoken = wide(SpokenCalculation(Fm->op->Caption()));
        check(spoken.starts_with(L"parenthèse ouvrante, "), kind + ": the operation in words");
        same(Annotated(Fm->Edit1->Native().window, "description") == L"Calcul : " + spoken, true,
             kind + ": the first box's description");
        same(Annotated(Fm->Edit2->Native().window, "description") == L"Valeur de " + spoken, true,
             kind + ": the second box's description");
        HWND op = Fm->op->Native().window;
        same(Annotated(op, "name") == L"Calcul : " + spoken, true, kind + ": the operation's name");
        const auto sent = [](DWORD event, HWND window) {
            return std::find(events.begin(), events.end(), std::pair{event, window}) !=
                   events.end();
        };
        check(sent(EVENT_OBJECT_LIVEREGIONCHANGED, op), kind + ": the operation said as it comes");
        check(sent(EVENT_OBJECT_DESCRIPTIONCHANGE, Fm->Edit1->Native().window),
              kind + ": the first box's new description told");
    }
});

} // namespace

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    return harness::run(argc, argv);
}
