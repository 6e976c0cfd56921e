#pragma once

#include "boxtext.h"
#include "controls.h"
#include "dialogs.h"
#include "text.h"

// What each implementation of the layer gives to the layer's shared part. The program itself
// does not include this.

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
// without moving the focus or changing anything on screen. The label is what the text is
// about.
void NativeAnnounce(TLabel& label, const String& text);

// Names the form's group of radio buttons after the label's caption, where screen readers read
// such a name.
void NativeNameRadioGroup(TLabel& label);
