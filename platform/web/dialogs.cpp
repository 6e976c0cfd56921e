#include "script.h"

#include "platform/implementation.h"

// The box is the page's modal dialog: while it is open the rest of the page is inert, so the
// form takes no input and no second handler starts. A page cannot wait for the pupil without
// holding up the browser, so the box is shown and the call returns at once; every handler of
// the program ends with its box, so nothing runs before the box is closed all the same.
//
// A handler that had to go on after its box would end there, and leave the rest to run from the
// dialog's close event (page.js's close listener, which would call back into the program as a
// click does). Boxes asked for while one is open are shown one after the other, in order.
void NativeShowBox(TBoxKind kind, const String& caption, const TBoxText& text)
{
    script::showBox(kind == TBoxKind::Error, caption, text.drawn, text.heard);
}
