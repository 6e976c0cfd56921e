#pragma once

#include "application.h"
#include "boxtext.h"
#include "controls.h"
#include "dialogs.h"
#include "text.h"

// What each implementation of the layer gives to the layer's shared part, which keeps every
// property and rule and calls these for what only the platform can do. The program itself does
// not include this. A platform is one folder that defines these and the native parts
// (nativeparts.h).

// The application.

// Makes what the application is made of on the platform, or uses the platform's running one (as
// under a test runner); without a usable display the program ends here, saying why.
TNativeApplication* NativeStartApplication(int& argc, char** argv);

// The running program's file, which names the boxes (see ApplicationTitle).
String NativeProgramPath();

// Ties the program's windows to the desktop's entry for it (TApplication::DesktopFileName).
void NativeDesktopFileName(const String& id);

// Runs the platform's message loop until the main form is closed; the program's exit status.
int NativeMessageLoop();

// The text in lower case, by the rules of the platform's own text handling.
String NativeLowerCase(const String& text);

// The characters that part a path's folders on the platform.
const char* NativeFolderSeparators();

// A form: each call below brings the native window in line with what the form now holds.

// The form's window, not shown yet, with its client area that the controls stand on.
TNativePart<TNativeForm> NativeForm(TForm& form);
void NativeCaption(TForm& form);
// The frame where the form has it, around a client area of the form's size.
void NativePlace(TForm& form);
// The form's face and height, which its controls take unless given their own height.
void NativeFont(TForm& form);
void NativeIcon(TForm& form);
// The form's active control has the keyboard when the window comes up, or at once if it is up.
void NativeActiveControl(TForm& form);
// The platform's own round of Tab, where it has one, follows the form's tab order.
void NativeTabOrder(TForm& form);
// Shows the window, with scroll bars for the form's extent where it is smaller.
void NativeShow(TForm& form);
void NativeClose(TForm& form);

// A control: each call below brings the native control in line with what the control now holds.

// Makes the control's native part, of the control's kind, with the caption where the kind shows
// one, on the control's form at its bounds. The part hands the pupil's actions to the control
// (TButton::Click, TRadioButton::GroupToggled).
TNativePart<TNativeControl> NativeControl(TControl& control, const String& caption);
// Lays the control just beneath the other one, or above every other control when there is none.
void NativeStackUnder(TControl& control, const TControl* above);
// Puts the control at its bounds again.
void NativePlace(TControl& control);
void NativeVisible(TControl& control);
// Whether the keyboard is with the control, or with a part of it.
bool NativeHasKeyboard(const TControl& control);
// Gives the keyboard to `next`, which Tab goes to from `from` (TForm::NextControl), as Tab
// does: a single-line box entered so has its whole text selected.
void NativeTabTo(TControl& next, TControl& from);
// Whether Tab stops at the control (TControl::TabStop).
void NativeTabStop(TControl& control);
void NativeFontHeight(TControl& control);
// The caption of a label, the text of a box, as the control has it (lines parted by "\n").
String NativeText(const TControl& control);
void NativeText(TControl& control, const String& text);
// The size the label's caption takes in its font.
TSize NativeCaptionSize(const TLabel& label);
// Whether the pupil has checked the radio button or the check box.
bool NativeChecked(const TControl& control);
// The control's hint pops up when the pointer rests on it (see TControl::Hint).
void NativeHint(TControl& control);
void NativeAccessibleName(TControl& control);
// What screen readers read as the control's description, in place of any before; they are
// told that it changed.
void NativeDescription(TControl& control, const String& text);
// Has screen readers say the text politely, once they are done with what they are saying,
// without moving the focus or changing anything on screen. The control is what the text is
// about: a label that shows it, or the button whose click it tells of.
void NativeAnnounce(TControl& control, const String& text);
// Names the form's group of radio buttons after the label's caption, where screen readers read
// such a name.
void NativeNameRadioGroup(TLabel& label);
void NativeColor(TMemo& memo);
void NativeMaxLength(TMemo& memo);

// The box.

// Whether the form's window is the active one, which has the keyboard.
bool NativeIsActive(const TForm& form);
// Whether the form's window is shown, minimised or not.
bool NativeIsShown(const TForm& form);
// Shows the box, keeping company to the owner's window if there is one (BoxOwner), and returns
// once it is closed (see ShowMessage).
void NativeShowBox(TBoxKind kind, const String& caption, const TBoxText& text, TForm* owner);
