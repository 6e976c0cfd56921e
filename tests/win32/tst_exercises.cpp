// The exercises' routines driven through the real window on the system's own controls: the
// radio buttons and the check box are clicked as the system clicks them (BM_CLICK), and the
// boxes are recorded instead of being shown.
#include "harness.h"

#include "exercise/checks.h"
#include "windowstate.h"

#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/random.h"
#include "platform/speech.h"
#include "platform/win32/annotation.h"
#include "platform/win32/native.h"
#include "platform/win32/widetext.h"

#include <algorithm>
#include <map>
#include <regex>

namespace {

using accueil::Fm;
using harness::check;
using harness::same;

const String bravo = "Bravo !", again = "Essayez encore";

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
    const char* name;
    const char* kind;
    std::vector<int> operands;
    char sign;
    bool transform;
    String first, second, verdict;
};

harness::Register singleOperation("single operations", [] {
    const String redo = "Recommencez la transformation en addition";
    const String empty = "Ecrivez votre réponse dans la fenêtre";
    const Single rows[] = {
        {"(+5)-(+16) direct", "soust", {5, 16}, '-', false, "-11", "", bravo},
        {"(+5)-(+16) transformed", "soust", {5, 16}, '-', true, "(+5)+(-16)", "-11", bravo},
        {"(-11)-(-4) transformed", "soust", {-11, -4}, '-', true, "(-11)+(+4)", "-7", bravo},
        {"(+8)-(-3) transformed", "soust", {8, -3}, '-', true, "(+8)+(+3)", "11", bravo},
        {"(+8)+(-3)", "add", {8, -3}, '+', false, "5", "", bravo},
        {"wrong sum", "add", {8, -3}, '+', false, "11", "", again},
        {"wrong difference", "soust", {8, -3}, '-', false, "5", "", again},
        {"wrong value after transformation",
         "soust",
         {5, 16},
         '-',
         true,
         "(+5)+(-16)",
         "-12",
         again},
        {"blanks in the transformation", "soust", {5, 16}, '-', true, "(+5) + (-16)", "-11", redo},
        {"sign left out", "soust", {5, 16}, '-', true, "5+(-16)", "-11", redo},
        {"wrong transformation, not a number",
         "soust",
         {5, 16},
         '-',
         true,
         "(+5)+(+16)",
         "abc",
         redo},
        {"empty, direct", "add", {8, -3}, '+', false, "", "5", empty},
        {"spaces and plus", "add", {8, 3}, '+', false, "  +11", "", bravo},
        {"hexadecimal $B", "add", {8, 3}, '+', false, "$B", "", bravo},
        {"mixed, addition", "mix", {8, -3}, '+', false, "5", "", bravo},
        {"mixed, subtraction", "mix", {8, -3}, '-', false, "11", "", bravo},
        {"mixed, subtraction answered as a sum", "mix", {8, -3}, '-', false, "5", "", again},
    };
    for (const Single& row : rows) {
        Window window;
        start(row.kind, row.operands, String(1, row.sign));
        if (row.transform)
            click(Fm->trans);
        Fm->Edit1->Text(row.first);
        Fm->Edit2->Text(row.second);
        const auto before = layout();
        click(Fm->valid);
        same(window.texts(), std::vector<String>{row.verdict}, row.name);
        check(layout() == before, String(row.name) + ": the window unchanged");
    }
});

struct Sum
{
    const char* name;
    std::vector<int> operands;
    const char* signs;
    bool simplified;
    String first, second, verdict;
};

harness::Register algebraicSum("algebraic sums", [] {
    const String redo = "Recommencez la transformation des soustractions";
    const String fill = "Complétez les fenêtres";
    const std::vector<int> a{3, -5, 2, 7}, b{-12, -4, 9, 1}, c{1, 1, -1, -1};
    const Sum rows[] = {
        {"(+3)-(-5)+(+2)-(+7)", a, "-+-", false, "(+3)+(+5)+(+2)+(-7)", "3", bravo},
        {"3+5+2-7", a, "-+-", true, "3+5+2-7", "3", bravo},
        {"(-12)+(-4)-(+9)+(+1)", b, "+-+", false, "(-12)+(-4)+(-9)+(+1)", "-24", bravo},
        {"-12-4-9+1", b, "+-+", true, "-12-4-9+1", "-24", bravo},
        {"(+1)-(+1)-(-1)+(-1)", c, "--+", false, "(+1)+(-1)+(+1)+(-1)", "0", bravo},
        {"1-1+1-1", c, "--+", true, "1-1+1-1", "0", bravo},
        {"wrong value", a, "-+-", false, "(+3)+(+5)+(+2)+(-7)", "17", again},
        {"operation copied", a, "-+-", false, "(+3)-(-5)+(+2)-(+7)", "3", redo},
        {"parentheses when simplified", a, "-+-", true, "(+3)+(+5)+(+2)+(-7)", "3", redo},
        {"simplified when not asked", a, "-+-", false, "3+5+2-7", "3", redo},
        {"plus before the first term", a, "-+-", true, "+3+5+2-7", "3", redo},
        {"first box empty", a, "-+-", false, "", "3", fill},
        {"second box empty", a, "-+-", false, "(+3)+(+5)+(+2)+(-7)", "", fill},
    };
    for (const Sum& row : rows) {
        Window window;
        start("alg", row.operands, row.signs);
        if (row.simplified)
            choose(Fm->simpl);
        Fm->Edit1->Text(row.first);
        Fm->Edit2->Text(row.second);
        const auto before = layout();
        click(Fm->valid);
        same(window.texts(), std::vector<String>{row.verdict}, row.name);
        check(layout() == before, String(row.name) + ": the window unchanged");
    }
});

struct Refusal
{
    const char* kind;
    bool transform;
    String first, second, message;
};

// The conversion error reaches the application's default handler from the button's click.
harness::Register conversionError("conversion errors", [] {
    const Refusal rows[] = {
        {"add", false, "onze", "", "'onze' is not a valid integer value."},
        {"soust", false, "11 ", "", "'11 ' is not a valid integer value."},
        {"mix", false, "%s%n%1", "", "'%s%n%1' is not a valid integer value."},
        {"soust", true, "(+5)+(-16)", "", "'' is not a valid integer value."},
        {"alg", false, "(+5)+(-16)+(-1)+(-2)", "-12!", "'-12!' is not a valid integer value."},
    };
    for (const Refusal& row : rows) {
        Window window;
        start(row.kind, {5, 16, 1, 2}, String(row.kind) == "add" ? "+" : "---");
        if (row.transform)
            click(Fm->trans);
        Fm->Edit1->Text(row.first);
        Fm->Edit2->Text(row.second);
        const auto before = layout();
        click(Fm->valid);
        same(window.boxes.size(), std::size_t{1}, row.message);
        if (window.boxes.size() != 1)
            continue;
        check(window.boxes[0].kind == TBoxKind::Error, row.message + ": an error box");
        same(window.boxes[0].caption, String("tst_exercises"));
        same(window.boxes[0].text, row.message);
        check(layout() == before, row.message + ": the window unchanged");
    }
});

struct Help
{
    const char* name;
    const char* drawn; // empty: no exercise yet
    std::vector<int> operands;
    char sign;
    const char* pressed;
    bool simplified;
    String message;
};

harness::Register help("help", [] {
    const String sameSign =
        "Pour additionner deux nombres de même signe, additionnez leur distance "
        "à zéro et affectez le signe des deux nombres à la somme.";
    const String different =
        "Pour additionner deux nombres de signes différents, calculez la différence de leur "
        "distance à zéro et affectez-lui le signe du nombre qui a la plus grande distance à zéro.";
    const String subtraction = "On peut transformer une addition en soustraction à condition de "
                               "changer le signe du nombre qui est soustrait.";
    const String rewrite = "Transformez les soustractions en additions dans la première fenêtre "
                           "et écrivez le résultat final dans la seconde fenêtre.";
    const String simplified = "Ecrivez la somme sans parenthèses dans la première fenêtre et le "
                              "résultat final dans la seconde fenêtre";
    const Help rows[] = {
        {"no kind", "", {}, 0, "", false, "Sélectionnez le type d'exercice pour commencer."},
        {"addition before any exercise", "", {}, 0, "add", false, different},
        {"(+4)+(+9)", "add", {4, 9}, '+', "add", false, sameSign},
        {"(-4)+(-9)", "add", {-4, -9}, '+', "add", false, sameSign},
        {"(+4)+(-9)", "add", {4, -9}, '+', "add", false, different},
        {"(+4)-(+9)", "soust", {4, 9}, '-', "soust", false, subtraction},
        {"mixed, (+4)+(+9)", "mix", {4, 9}, '+', "mix", false, sameSign},
        {"mixed, (+4)-(-9)", "mix", {4, -9}, '-', "mix", false, subtraction},
        {"sum", "alg", {4, -9}, '-', "alg", false, rewrite},
        {"sum, simplified", "alg", {4, -9}, '-', "alg", true, simplified},
        {"subtraction, then add", "soust", {4, 9}, '-', "add", false, sameSign},
    };
    for (const Help& row : rows) {
        Window window;
        if (*row.drawn) {
            choose(windowControls().at(row.drawn));
            click(Fm->Button2);
            setExercise(row.operands, String(1, row.sign));
        }
        if (*row.pressed)
            choose(windowControls().at(row.pressed));
        if (row.simplified)
            choose(Fm->simpl);
        const auto before = layout();
        click(Fm->help);
        same(window.texts(), std::vector<String>{row.message}, row.name);
        check(layout() == before, String(row.name) + ": the window unchanged");
    }
});

harness::Register noKind("new exercise without a kind", [] {
    Window window;
    const auto before = layout();
    click(Fm->Button2);
    same(window.texts(), std::vector<String>{"Sélectionnez la variété d'exercice"});
    check(layout() == before, "the window unchanged");
    check(!Fm->Edit1->Visible(), "no answer box");
});

struct Arrangement
{
    const char* before;
    const char* kind;
    int opLeft, edit1Width;
    bool secondBox;
    int validTop;
    bool simplShown, transShown;
    int terms;
};

harness::Register arrangement("arrangement of each kind", [] {
    const Arrangement rows[] = {
        {"", "add", 150, 57, false, 208, false, false, 2},
        {"", "soust", 150, 57, false, 208, false, true, 2},
        {"", "mix", 150, 57, false, 208, false, false, 2},
        {"", "alg", 80, 150, true, 248, true, false, 4},
        {"alg", "add", 150, 57, false, 208, false, false, 2},
        {"soust", "alg", 80, 150, true, 248, true, false, 4},
    };
    const std::regex term(R"(\((\+[1-9]|\+[12][0-9]|-[1-9]|-[12][0-9])\))");
    for (const Arrangement& row : rows) {
        Window window;
        const String name = String(row.before) + " then " + row.kind;
        RandSeed(2024);
        if (*row.before) {
            choose(windowControls().at(row.before));
            click(Fm->Button2);
        }
        choose(windowControls().at(row.kind));
        click(Fm->Button2);
        check(window.boxes.empty(), name + ": no box");
        same(Fm->op->Left(), row.opLeft, name);
        same(Fm->Edit1->Width(), row.edit1Width, name);
        check(Fm->Edit1->Visible() && Fm->Label5->Visible() && Fm->valid->Visible(), name);
        same(Fm->Edit2->Visible(), row.secondBox, name + ": second box");
        same(Fm->Label4->Visible(), row.secondBox, name + ": its =");
        same(Fm->valid->Top(), row.validTop, name);
        same(Fm->simpl->Visible(), row.simplShown, name + ": simpl");
        same(Fm->trans->Visible(), row.transShown, name + ": trans");
        const String operation = Fm->op->Caption();
        const auto terms =
            std::distance(std::sregex_iterator(operation.begin(), operation.end(), term), {});
        same(static_cast<int>(terms), row.terms, name + ": " + operation);
        // The label takes the width of what it says.
        check(Fm->op->Width() > 40, name + ": op fits its caption");
    }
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

// Each draw follows the seeded generator: for a sum the last two terms first, the operators
// last.
harness::Register draws("operations made of the draw", [] {
    for (const char* kind : {"add", "soust", "mix", "alg"}) {
        Window window;
        choose(windowControls().at(kind));
        for (std::uint32_t seed = 1; seed <= 10; ++seed) {
            RandSeed(seed);
            auto operand = [] {
                for (;;) {
                    const int first = Random(30), second = Random(30);
                    if (first != second)
                        return first - second;
                }
            };
            const bool sum = String(kind) == "alg";
            const int n3 = sum ? operand() : 0, n4 = sum ? operand() : 0;
            const int n1 = operand(), n2 = operand();
            auto sign = [] { return Random(2) == 0 ? '+' : '-'; };
            const char s1 = String(kind) == "add" ? '+' : String(kind) == "soust" ? '-' : sign();
            String expected = accueil::parenText(static_cast<std::int8_t>(n1)) + s1 +
                              accueil::parenText(static_cast<std::int8_t>(n2));
            if (sum) {
                const char s2 = sign(), s3 = sign();
                expected += s2 + accueil::parenText(static_cast<std::int8_t>(n3)) + s3 +
                            accueil::parenText(static_cast<std::int8_t>(n4));
            }
            RandSeed(seed);
            click(Fm->Button2);
            same(Fm->op->Caption(), expected, String(kind) + " seed " + std::to_string(seed));
        }
    }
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
