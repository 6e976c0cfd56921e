#pragma once

#include "fontcache.h"
#include "hintwindow.h"

#include "platform/application.h"
#include "platform/controls.h"
#include "platform/forms.h"

#include <windows.h>

#include <string>

// What the layer's objects are made of on Win32. Only the Win32 implementation and its tests
// see it.

struct TNativeApplication
{
    bool comStarted = false;
};

struct TNativeForm
{
    // The form it is the window of, which holds what the program asked of it.
    TForm* form = nullptr;
    HWND window = nullptr;
    UINT dpi = USER_DEFAULT_SCREEN_DPI;
    FontCache fonts;
    HintWindow hints;
    // The control that has the keyboard, or had it when the form was last active.
    HWND focus = nullptr;
    // How far the client area is scrolled, in device pixels.
    POINT scroll{};
    // The radio button on top of the stacking, where the group of the radio buttons starts.
    HWND topRadio = nullptr;
    HICON smallIcon = nullptr;
    HICON bigIcon = nullptr;
};

struct TNativeControl
{
    TNativeControl(TNativeForm& form, TControl& control, HWND window)
        : form(form), control(&control), window(window)
    {}
    ~TNativeControl();
    TNativeControl(const TNativeControl&) = delete;
    TNativeControl& operator=(const TNativeControl&) = delete;

    TControlKind Kind() const { return control->Kind(); }

    TNativeForm& form;
    TControl* control;
    HWND window;
};

// The form of one of the program's top-level windows, or nothing for any other window.
TNativeForm* FormOf(HWND window);
// The control of one of the program's control windows, or nothing for any other window.
TNativeControl* ControlOf(HWND window);
// Places the control on its form at the form's DPI and scroll position.
void PlaceControl(TNativeControl& control);
// Gives the control its font at the form's DPI.
void ApplyFont(TNativeControl& control);
// The scroll bars for the extent of the controls.
void UpdateScrollBars(TNativeForm& form);
// After a control moved or grew.
void ControlMoved(TNativeForm& form);
// Scrolls the form's client area by a number of device pixels along one of its bars (SB_HORZ
// or SB_VERT), and what a request of the bar (SB_LINEDOWN...) asks to scroll by.
void ScrollBy(TNativeForm& form, int bar, int delta);
int ScrollStep(const TNativeForm& form, int bar, WORD request, int trackPosition);
// Scrolls the form so that the whole control can be seen, where the form has room for it.
void ScrollIntoView(const TNativeControl& control);
// Shows every control at the form's DPI again, after it changed.
void LayOutAgain(TNativeForm& form);
// While a box is open, the form's controls take nothing from anybody (see dialogs.h).
void HoldControls(TNativeForm& form, bool held);
// Tells a top-level window's controls that the system's colours changed: the common controls
// hear it only from their window.
void PassColorChange(HWND window);
