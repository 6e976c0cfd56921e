// The exercises' routines driven through the real window on the system's own controls: the
// radio buttons and the check box are clicked as the system clicks them (BM_CLICK), Tab is taken
// as the program's message loop takes it, and the boxes are recorded instead of being shown. The
// rows of checks.json, help.json, draws.json and tabcycles.json are played by the runners every
// platform builds (tests/runners); the cases of the system's own are here.
#define DOCTEST_CONFIG_IMPLEMENT
#include "tables/speech.h"
#include "tables/window.h"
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

void showWindow()
{
    accueil::Fm->Show();
}

void focus(TControl* control)
{
    SetFocus(control->Native().window);
}

// Tab as the program's message loop takes it, before the system's dialog manager.
void pressTab()
{
    MSG key{GetFocus(), WM_KEYDOWN, VK_TAB, 0, 0, {}};
    CHECK_MESSAGE(HandleFormKey(key), "Tab taken by the form");
}

String focused()
{
    const HWND focus = GetFocus();
    for (const auto& [name, control] : windowControls())
        if (control->Native().window == focus || IsChild(control->Native().window, focus))
            return name;
    return "none";
}

// Set as the layer sets it.
void type(TEdit* box, const String& text)
{
    box->Text(text);
}

const String boxCaption = "tst_exercises";

namespace {

using accueil::Fm;

// Checking one radio button clears the others, as one group on the form, and only the checked
// one is a tab stop.
TEST_CASE("radio buttons form one group")
{
    Window window;
    TRadioButton* kinds[] = {Fm->add, Fm->soust, Fm->mix, Fm->alg};
    auto tabStop = [](const TControl* c) {
        return (GetWindowLongW(c->Native().window, GWL_STYLE) & WS_TABSTOP) != 0;
    };
    for (TRadioButton* kind : kinds)
        CHECK_MESSAGE(tabStop(kind) == (kind == Fm->add), "at start the first is the tab stop");
    for (TRadioButton* chosen : {Fm->mix, Fm->add, Fm->alg, Fm->soust}) {
        choose(chosen);
        for (TRadioButton* kind : kinds) {
            CHECK_MESSAGE(kind->Checked() == (kind == chosen), "only the chosen one is checked");
            CHECK_MESSAGE(tabStop(kind) == (kind == chosen), "only the chosen one is a tab stop");
        }
    }
}

TEST_CASE("course reminder")
{
    Window window;
    start("soust", {5, 16}, "-");
    Fm->Edit1->Text("(+1)");
    const auto before = layout();
    click(Fm->Button3);
    CHECK_MESSAGE((Fm->Memo->Visible() && Fm->quithelp->Visible()), "the reminder shown");
    CHECK_MESSAGE(Fm->Memo->Text().find("Soustraire, c'est additionner l'opposé.") != String::npos,
                  "its text");
    click(Fm->quithelp);
    CHECK_MESSAGE((!Fm->Memo->Visible() && !Fm->quithelp->Visible()), "the reminder hidden");
    CHECK_MESSAGE(layout() == before, "the window as it was");
    CHECK(Fm->Edit1->Text() == String("(+1)"));
}

struct Designed
{
    String name;
    int fontPx = 0;
};

CASES_ROW(Designed, name, fontPx)

// The window's face, "Comic Sans MS" or where the machine lacks it its look-alike, at the
// designed pixel height of each control's font (window.json; a height the system gives as
// negative, a character's rather than a cell's).
TEST_CASE("fonts of the window")
{
    Window window;
    std::map<String, int> heights;
    for (const Designed& control : cases::rows<Designed>(calsigno::tables::window, "controls"))
        heights[control.name] = -control.fontPx;
    std::wstring face;
    for (const auto& [name, control] : windowControls()) {
        LOGFONTW font{};
        auto* handle =
            reinterpret_cast<HFONT>(SendMessageW(control->Native().window, WM_GETFONT, 0, 0));
        CHECK_MESSAGE(GetObjectW(handle, sizeof font, &font) == static_cast<int>(sizeof font),
                      name);
        REQUIRE_MESSAGE(heights.count(name) == 1, name, " is in window.json");
        CHECK_MESSAGE(static_cast<int>(font.lfHeight) == heights[name], name);
        if (face.empty())
            face = font.lfFaceName;
        CHECK_MESSAGE(face == font.lfFaceName, (name + ": the window's one face"));
    }
    CHECK_MESSAGE((face == L"Comic Sans MS" || face == L"Comic Neue"),
                  "Comic Sans MS or Comic Neue");
}

// Screen readers, which Wine does not have, are told each exercise drawn and read it with the
// boxes that answer it: what the system's annotations were given, and the events sent.
std::vector<std::pair<DWORD, HWND>> events;

void CALLBACK onEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG, LONG, DWORD, DWORD)
{
    events.emplace_back(event, window);
}

TEST_CASE("told to screen readers")
{
    for (const String kind : {"add", "soust", "mix", "alg"}) {
        Window window;
        HWINEVENTHOOK hook =
            SetWinEventHook(EVENT_OBJECT_DESCRIPTIONCHANGE, EVENT_OBJECT_LIVEREGIONCHANGED, nullptr,
                            onEvent, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
        CHECK_MESSAGE(hook != nullptr, (kind + ": a hook on the program's own events"));
        events.clear();
        choose(windowControls().at(kind));
        click(Fm->Button2);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
        UnhookWinEvent(hook);

        const std::wstring spoken = wide(SpokenCalculation(Fm->op->Caption()));
        CHECK_MESSAGE(spoken.starts_with(L"parenthèse ouvrante, "),
                      (kind + ": the operation in words"));
        CHECK_MESSAGE(
            (Annotated(Fm->Edit1->Native().window, "description") == L"Calcul : " + spoken),
            (kind + ": the first box's description"));
        CHECK_MESSAGE(
            (Annotated(Fm->Edit2->Native().window, "description") == L"Valeur de " + spoken),
            (kind + ": the second box's description"));
        HWND op = Fm->op->Native().window;
        CHECK_MESSAGE((Annotated(op, "name") == L"Calcul : " + spoken),
                      (kind + ": the operation's name"));
        const auto sent = [](DWORD event, HWND window) {
            return std::find(events.begin(), events.end(), std::pair{event, window}) !=
                   events.end();
        };
        CHECK_MESSAGE(sent(EVENT_OBJECT_LIVEREGIONCHANGED, op),
                      (kind + ": the operation said as it comes"));
        CHECK_MESSAGE(sent(EVENT_OBJECT_DESCRIPTIONCHANGE, Fm->Edit1->Native().window),
                      (kind + ": the first box's new description told"));
    }
}

struct Announcement
{
    String name;
    String control;
    String text;
};

CASES_ROW(Announcement, name, control, text)

// The buttons that change the window where a pupil who cannot see it would not know: the
// pressed button, which has the keyboard, is described by what changed, and screen readers
// told of it.
TEST_CASE("told what the transformation and the reminder open")
{
    Window window;
    choose(Fm->soust);
    click(Fm->Button2);
    const auto rows = cases::rows<Announcement>(calsigno::tables::speech, "announcements");
    cases::eachRow(rows, [](const Announcement& row) {
        HWND button = windowControls().at(row.control)->Native().window;
        HWINEVENTHOOK hook =
            SetWinEventHook(EVENT_OBJECT_DESCRIPTIONCHANGE, EVENT_OBJECT_DESCRIPTIONCHANGE, nullptr,
                            onEvent, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
        CHECK_MESSAGE(hook != nullptr, (row.name + ": a hook on the program's own events"));
        events.clear();
        click(windowControls().at(row.control));
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
        UnhookWinEvent(hook);
        CHECK_MESSAGE((Annotated(button, "description") == wide(row.text)),
                      (row.name + ": the button described by what it opened"));
        CHECK_MESSAGE(std::find(events.begin(), events.end(),
                                std::pair{static_cast<DWORD>(EVENT_OBJECT_DESCRIPTIONCHANGE),
                                          button}) != events.end(),
                      (row.name + ": the new description told"));
        CHECK_MESSAGE(narrow(Annotated(button, "name")) == String(),
                      (row.name + ": the button keeps its name"));
    });
    CHECK_MESSAGE(Fm->Edit2->Visible(), "the second box open");
    CHECK_MESSAGE(Fm->Memo->Visible(), "the reminder shown");
}

// The window's texts are French on a system of any language.
TEST_CASE("the window's texts in French")
{
    Window window;
    CHECK_MESSAGE(narrow(Annotated(Fm->Native().window, "language")) == String(textLanguage),
                  "the window");
    for (const auto& [name, control] : windowControls())
        CHECK_MESSAGE(
            narrow(Annotated(control->Native().window, "language")) == String(textLanguage), name);
}

} // namespace

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    return doctest::Context(argc, argv).run();
}
