#pragma once

// The exercises' routines driven through the real window, with the boxes recorded instead of
// being shown: the runners of the rows of tests/cases/checks.json, help.json and draws.json,
// one source for the suites of Qt (tests/qt/exercises.cpp), Windows (tests/win32/
// tst_exercises.cpp) and the page (tests/web/exercises.cpp). Each of those gives what the pupil
// does to the window on its platform and what the pupil can see of it.

#include "cases.h"
#include "windowstate.h"

#include "platform/dialogs.h"

#include <cstdint>
#include <tuple>
#include <vector>

// Checks a radio button, or ticks the check box, as the pupil's click does; one already checked
// is left so.
void choose(TControl* control);
// Presses a button as a click does.
void click(TControl* control);
// The text the pupil types into an answer box.
void type(TEdit* box, const String& text);
// The window shown, with the keyboard, as the program shows it at start.
void showWindow();
// Puts the keyboard on a control, as the platform's own focus does.
void focus(TControl* control);
// Tab, as the pupil presses it.
void pressTab();
// The control that has the keyboard, by its name, or "none".
String focused();
// What the pupil can see of every control, as the platform has it, one line each.
std::vector<String> layout();
// The boxes' caption: the name the platform gives the test program.
extern const String boxCaption;

// A box's text by its name in messages.json.
String message(const String& name);

// A fresh window and exercise state for one case; the boxes it shows are recorded.
class Window
{
public:
    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The texts of the boxes shown since the last call.
    std::vector<String> texts();

    std::vector<TShownBox> boxes;
};

// The exercise state, which a refusal or a help leaves as it was.
std::tuple<std::int8_t, std::int8_t, std::int8_t, std::int8_t, String, String, String, String, char,
           char, char, bool>
exerciseState();

// The kind chosen and drawn, then the draw replaced by a known exercise.
void start(const String& kind, const std::vector<int>& operands, const String& signs);
