// The exercises' routines driven through the real window on the system's own controls: the
// radio buttons and the check box are clicked as the system clicks them (BM_CLICK), Tab is taken
// as the program's message loop takes it, and the boxes are recorded instead of being shown. The
// rows of checks.json, help.json and draws.json are played by the runners the page's suite
// shares (tests/exercises); those of tabcycles.json and the cases of the system's own are here.
#include "window.h"

#include "platform/application.h"
#include "platform/speech.h"
#include "platform/win32/annotation.h"
#include "platform/win32/keyboard.h"
#include "platform/win32/native.h"
#include "platform/win32/widetext.h"

#include <algorithm>
#include <map>

namespace {

bool checked(const TControl* control)
{
    return SendMessageW(control->Native().window, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

} // namespace

void choose(TControl* control)
{
    if (!checked(control))
        SendMessageW(control->Native().window, BM_CLICK, 0, 0);
}

void click(TControl* control)
{
    SendMessageW(control->Native().window, BM_CLICK, 0, 0);
}

// As the system has it: place, size, visibility, text and checked state.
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

// Set as the layer sets it.
void type(TEdit* box, const String& text)
{
    box->Text(text);
}

const String boxCaption = "tst_exercises";

namespace {

using accueil::Fm;
using harness::check;
using harness::same;
using std::string_literals::operator""s;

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

struct Announcement
{
    String name;
    String control;
    String text;
};

const auto announcements = harness::rows<Announcement>({
#include "speech/announcements.inc"
});

// The buttons that change the window where a pupil who cannot see it would not know: the
// pressed button, which has the keyboard, is described by what changed, and screen readers
// told of it.
harness::Register toldWhatTheButtonsOpen("told what the transformation and the reminder open", [] {
    Window window;
    choose(Fm->soust);
    click(Fm->Button2);
    harness::eachRow(announcements, [](const Announcement& row) {
        HWND button = windowControls().at(row.control)->Native().window;
        HWINEVENTHOOK hook =
            SetWinEventHook(EVENT_OBJECT_DESCRIPTIONCHANGE, EVENT_OBJECT_DESCRIPTIONCHANGE, nullptr,
                            onEvent, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
        check(hook != nullptr, row.name + ": a hook on the program's own events");
        events.clear();
        click(windowControls().at(row.control));
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
        UnhookWinEvent(hook);
        same(Annotated(button, "description") == wide(row.text), true,
             row.name + ": the button described by what it opened");
        check(std::find(events.begin(), events.end(),
                        std::pair{static_cast<DWORD>(EVENT_OBJECT_DESCRIPTIONCHANGE), button}) !=
                  events.end(),
              row.name + ": the new description told");
        same(narrow(Annotated(button, "name")), String(), row.name + ": the button keeps its name");
    });
    check(Fm->Edit2->Visible(), "the second box open");
    check(Fm->Memo->Visible(), "the reminder shown");
});

// The window's texts are French on a system of any language.
harness::Register inFrench("the window's texts in French", [] {
    Window window;
    same(narrow(Annotated(Fm->Native().window, "language")), String(textLanguage), "the window");
    for (const auto& [name, control] : windowControls())
        same(narrow(Annotated(control->Native().window, "language")), String(textLanguage), name);
});

} // namespace

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    return harness::run(argc, argv);
}
