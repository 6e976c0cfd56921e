#pragma once

#include "application.h"
#include "boxtext.h"
#include "controls.h"
#include "dialogs.h"
#include "text.h"

// What each implementation of the layer gives to the layer's shared part. The program itself
// does not include this.

// Makes what the application is made of on the platform, or uses the platform's running one (as
// under a test runner); without a usable display the program ends here, saying why.
TNativeApplication* NativeStartApplication(int& argc, char** argv);

// The running program's file, which names the boxes (see ApplicationTitle).
String NativeProgramPath();

// Runs the platform's message loop until the main form is closed; the program's exit status.
int NativeMessageLoop();

// A control's native part has been made: the platform puts it on its form, at its bounds.
void NativeControlMade(TControl& control);
// Puts the control at its bounds again.
void NativePlace(TControl& control);
void NativeVisible(TControl& control, bool visible);
// Whether the keyboard is with the control, or with a part of it.
bool NativeHasKeyboard(const TControl& control);
// Gives the keyboard to the control that Tab goes to from this one.
void NativeKeyboardAfter(TControl& control);
void NativeFontHeight(TControl& control, int pixels);
// The caption of a label, the text of a box, as the control has it (lines parted by "\n").
String NativeText(const TControl& control);
void NativeText(TControl& control, const String& text);
// The size the label's caption takes in its font.
TSize NativeCaptionSize(const TLabel& label);
// A radio button of the form's one group.
TNativePart<TNativeControl> NativeRadioButton(TForm* owner, const TBounds& bounds,
                                              const String& caption);
// Whether Tab stops at the radio button (see TRadioButton).
void NativeTabStop(TRadioButton& radio, bool stop);

// Shows the box and returns once it is closed (see ShowMessage).
void NativeShowBox(TBoxKind kind, const String& caption, const TBoxText& text);

// The text in lower case, by the rules of the platform's own text handling.
String NativeLowerCase(const String& text);

// The characters that part a path's folders on the platform.
const char* NativeFolderSeparators();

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
