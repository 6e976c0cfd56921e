#pragma once

#include <windows.h>

struct TNativeControl;
struct TNativeForm;

// The keys a form answers itself before the system's dialog manager sees them. Tab goes round
// the form's own tab order, which differs from its stacking order (the dialog manager follows
// the stacking), and the arrow keys move along the radio buttons, which stand apart in the
// stacking. Returns whether the key was taken.
bool HandleFormKey(const MSG& message);

// Gives the keyboard to the control after 'from' in the form's tab order (before it, when
// backwards), as TForm::NextControl chooses it.
void FocusNextControl(TNativeForm& form, HWND from, bool backwards);
// Gives the keyboard to the control as Tab does: a single-line box entered so has its whole text
// selected, and the form scrolls to show it.
void FocusControl(const TNativeControl& control);
