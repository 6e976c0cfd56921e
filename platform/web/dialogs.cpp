#include "platform/dialogs.h"
#include "platform/boxfit.h"
#include "platform/implementation.h"

#include <emscripten/emscripten.h>

#include <cstddef>
#include <vector>

namespace {

// The texts the box may draw, the longest first, as pairs of a UTF-8 pointer and its length, and
// what a screen reader hears of it.
EM_JS(void, jsShowBox,
      (bool error, const char* caption, std::size_t captionLength, const std::size_t* drawn,
       std::size_t drawnCount, const char* heard, std::size_t heardLength),
      {
          const forms = [];
          for (let i = 0; i < drawnCount; ++i) {
              const text = HEAPU32[(drawn >> 2) + 2 * i];
              forms.push(
                  calsigno.decode(HEAPU8.subarray(text, text + HEAPU32[(drawn >> 2) + 2 * i + 1])));
          }
          calsigno.showBox(error,
                           calsigno.decode(HEAPU8.subarray(caption, caption + captionLength)),
                           forms, calsigno.decode(HEAPU8.subarray(heard, heard + heardLength)));
      });
// The open box with one of its texts, measured: six numbers, as TBoxShape holds them.
EM_JS(void, jsBoxShape, (std::size_t text, int* shape),
      { HEAP32.set(calsigno.boxShape(text), shape >> 2); });
// Its lines wrapped at that width, in CSS pixels.
EM_JS(void, jsWrapBoxAt, (int width), { calsigno.wrapBoxAt(width); });
// Then drawn with that text at that place.
EM_JS(void, jsPlaceBox, (std::size_t text, int left, int top),
      { calsigno.placeBox(text, left, top); });

TBoxShape boxShape(std::size_t text)
{
    int s[6] = {};
    jsBoxShape(text, s);
    return {s[0], s[1], {s[2], s[3], s[4], s[5]}};
}

} // namespace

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
    std::vector<std::size_t> drawn;
    const auto add = [&drawn](const String& form) {
        drawn.push_back(reinterpret_cast<std::size_t>(form.data()));
        drawn.push_back(form.size());
    };
    add(text.drawn);
    for (const String& shorter : text.shorter)
        add(shorter);
    jsShowBox(kind == TBoxKind::Error, caption.data(), caption.size(), drawn.data(),
              drawn.size() / 2, text.heard.data(), text.heard.size());
}

// The text the open box draws, where its lines wrap and its place, as every platform decides
// them: the page asks when the box opens and whenever what the pupil sees of the page changes,
// and measures the box with each text that FitBox tries. The page's width stands for the
// screen's: the page is all of the screen the program has.
extern "C" EMSCRIPTEN_KEEPALIVE void calsignoFitBox(std::size_t texts, int left, int top, int width,
                                                    int height, int pageWidth)
{
    jsWrapBoxAt(BoxWrapWidth(pageWidth));
    const TBoxPlace place = FitBox(texts, boxShape, {left, top, width, height});
    jsPlaceBox(place.text, place.left, place.top);
}
