#include "script.h"

#include "platform/boxfit.h"
#include "platform/implementation.h"

#include <emscripten/emscripten.h>

#include <cstddef>
#include <vector>

// The box is the page's modal dialog: while it is open the rest of the page is inert, so the
// form takes no input and no second handler starts. A page cannot wait for the pupil without
// holding up the browser, so the box is shown and the call returns at once; every handler of
// the program ends with its box, so nothing runs before the box is closed all the same.
//
// A handler that had to go on after its box would end there, and leave the rest to run from the
// dialog's close event (page.js's close listener, which would call back into the program as a
// click does). Boxes asked for while one is open are shown one after the other, in order.
// The page is the box's one window.
bool NativeIsActive(const TForm&)
{
    return true;
}

bool NativeIsShown(const TForm&)
{
    return true;
}

void NativeShowBox(TBoxKind kind, const String& caption, const TBoxText& text, TForm*)
{
    std::vector<String> drawn{text.drawn};
    drawn.insert(drawn.end(), text.shorter.begin(), text.shorter.end());
    script::showBox(kind == TBoxKind::Error, caption, drawn, text.heard);
}

// The text the open box draws and its place, as every platform decides them: the page asks
// when the box opens and whenever what the pupil sees of the page changes, and measures the box
// with each text that FitBox tries.
extern "C" EMSCRIPTEN_KEEPALIVE void calsignoFitBox(std::size_t texts, int left, int top, int width,
                                                    int height)
{
    const TBoxPlace place = FitBox(texts, script::boxShape, {left, top, width, height});
    script::placeBox(place.text, place.left, place.top);
}
