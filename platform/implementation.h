#pragma once

#include "boxtext.h"
#include "dialogs.h"
#include "text.h"

// What each implementation of the layer gives to the layer's shared part. The program itself
// does not include this.

// Shows the box and returns once it is closed (see ShowMessage).
void NativeShowBox(TBoxKind kind, const String& caption, const TBoxText& text);

// The text in lower case, by the rules of the platform's own text handling.
String NativeLowerCase(const String& text);
