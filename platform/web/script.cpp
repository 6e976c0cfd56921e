/*
 * Forwards each call of the script namespace to a function of the page's script through an EM_JS
 * bridge. The pointers passed are addresses in the module's memory, which the JavaScript side
 * reads through the HEAPU8, HEAP32 and HEAPU32 views; `>> 2` turns a byte address into an index of
 * a four-byte view. Texts coming back are encoded by the script into a buffer it gets from
 * _malloc, with the byte count written through a length pointer; taken then copies the text and
 * frees that buffer. Numbers coming back are written by the script straight into a small int array
 * on the caller's stack.
 */
#include "script.h"

#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdlib>
#include <memory>

// Texts cross as UTF-8 bytes with their length, both ways: Emscripten's own string helpers stop
// at the first NUL, and a pupil's text may hold one.

namespace {

// The script answers with the new control's number, which every later call uses. The native
// pointer crosses as a plain address, for the script to keep and hand back.
EM_JS(int, jsCreate, (int kind, const char* text, std::size_t length, TNativeControl* native), {
    return calsigno.create(kind, calsigno.decode(HEAPU8.subarray(text, text + length)), native);
});
// The button's address is kept by the script in the same way, to be handed back when the button is
// pressed.
EM_JS(void, jsOnClick, (int control, TButton* button), { calsigno.onClick(control, button); });
EM_JS(void, jsDestroy, (int control), { calsigno.destroy(control); });
EM_JS(void, jsStackUnder, (int control, int above), { calsigno.stackUnder(control, above); });
EM_JS(void, jsBounds, (int control, int left, int top, int width, int height),
      { calsigno.setBounds(control, left, top, width, height); });
EM_JS(void, jsOnToggled, (int control, TNativeControl* radio),
      { calsigno.onToggled(control, radio); });
// The script gives back a two-element array; width goes to size[0] and height to size[1], so size
// must point at two consecutive ints.
EM_JS(void, jsContentSize, (int control, int* size), {
    const[width, height] = calsigno.contentSize(control);
    HEAP32[size >> 2] = width;
    HEAP32[(size >> 2) + 1] = height;
});
EM_JS(void, jsVisible, (int control, bool visible), { calsigno.setVisible(control, visible); });
EM_JS(bool, jsHasKeyboard, (int control), { return calsigno.hasKeyboard(control); });
EM_JS(void, jsTabTo, (int control), { calsigno.tabTo(control); });
EM_JS(void, jsTabStop, (int radio, bool stop), { calsigno.setTabStop(radio, stop); });
EM_JS(void, jsFontHeight, (int control, int pixels), { calsigno.setFontHeight(control, pixels); });
EM_JS(void, jsHint,
      (int control, const char* text, std::size_t length, int delayMs, int durationMs), {
          calsigno.setHint(control, calsigno.decode(HEAPU8.subarray(text, text + length)), delayMs,
                           durationMs);
      });
EM_JS(void, jsAccessibleName, (int control, const char* text, std::size_t length), {
    calsigno.setAccessibleName(control, calsigno.decode(HEAPU8.subarray(text, text + length)));
});
EM_JS(void, jsDescription, (int control, const char* text, std::size_t length),
      { calsigno.setDescription(control, calsigno.decode(HEAPU8.subarray(text, text + length))); });
EM_JS(void, jsNameRadioGroup, (int label), { calsigno.nameRadioGroup(label); });
EM_JS(void, jsAnnounce, (const char* text, std::size_t length),
      { calsigno.announce(calsigno.decode(HEAPU8.subarray(text, text + length))); });
EM_JS(void, jsSetText, (int control, const char* text, std::size_t length),
      { calsigno.setText(control, calsigno.decode(HEAPU8.subarray(text, text + length))); });
// The text as UTF-8 in a buffer of malloc's, whose length goes to *length.
EM_JS(char*, jsGetText, (int control, std::size_t* length), {
    const bytes = calsigno.encode(calsigno.getText(control));
    const buffer = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, buffer);
    HEAPU32[length >> 2] = bytes.length;
    return buffer;
});
EM_JS(bool, jsChecked, (int control), { return calsigno.checked(control); });
EM_JS(void, jsMaxLength, (int control, int characters),
      { calsigno.setMaxLength(control, characters); });
EM_JS(void, jsFaceColour, (int control), { calsigno.setFaceColour(control); });
// Array.from copies the ints out of the heap view, so the script keeps nothing that points into
// the caller's vector.
EM_JS(void, jsTabOrder, (const int* controls, std::size_t count), {
    calsigno.setTabOrder(Array.from(HEAP32.subarray(controls >> 2, (controls >> 2) + count)));
});

EM_JS(void, jsCaption, (const char* text, std::size_t length),
      { calsigno.setCaption(calsigno.decode(HEAPU8.subarray(text, text + length))); });
EM_JS(void, jsClientSize, (int width, int height), { calsigno.setClientSize(width, height); });
// The faces one to a line.
EM_JS(void, jsFont, (const char* faces, std::size_t length, int pixelHeight), {
    calsigno.setFont(calsigno.decode(HEAPU8.subarray(faces, faces + length)).split("\n"),
                     pixelHeight);
});
EM_JS(void, jsActiveControl, (int control), { calsigno.setActiveControl(control); });
EM_JS(void, jsShow, (), { calsigno.show(); });
EM_JS(void, jsClose, (), { calsigno.close(); });

// The drawn texts as pairs of a UTF-8 pointer and its length.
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
// Six numbers, as TBoxShape holds them.
EM_JS(void, jsBoxShape, (std::size_t text, int* shape),
      { HEAP32.set(calsigno.boxShape(text), shape >> 2); });
EM_JS(void, jsPlaceBox, (std::size_t text, int left, int top),
      { calsigno.placeBox(text, left, top); });
// JavaScript's toLowerCase does the mapping, so the result can differ in byte length from the
// input, which is why its length comes back separately. For example, "İ" (2 bytes) becomes "i"
// followed by a combining dot (3 bytes).
EM_JS(char*, jsLowerCase, (const char* text, std::size_t textLength, std::size_t* length), {
    const bytes =
        calsigno.encode(calsigno.decode(HEAPU8.subarray(text, text + textLength)).toLowerCase());
    const buffer = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, buffer);
    HEAPU32[length >> 2] = bytes.length;
    return buffer;
});
EM_JS(char*, jsFileName, (std::size_t * length), {
    const bytes = calsigno.encode(calsigno.fileName());
    const buffer = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, buffer);
    HEAPU32[length >> 2] = bytes.length;
    return buffer;
});

// A text the script made, taken over from its buffer.
String taken(char* buffer, std::size_t length)
{
    // The buffer is freed when this function returns, including when String's constructor throws.
    const std::unique_ptr<char, decltype(&std::free)> owned(buffer, &std::free);
    // Exactly length bytes are copied, so a NUL inside the text is kept rather than ending it.
    return String(buffer, length);
}

} // namespace

namespace script {

// The enumerator's value is the number the script reads as the kind, so the order of Kind and of
// page.js's kinds must match.
int create(Kind kind, const String& text, TNativeControl* native)
{
    return jsCreate(static_cast<int>(kind), text.data(), text.size(), native);
}

void onClick(int control, TButton* button)
{
    jsOnClick(control, button);
}

void destroy(int control)
{
    jsDestroy(control);
}

void stackUnder(int control, int above)
{
    jsStackUnder(control, above);
}

void bounds(int control, const TBounds& bounds)
{
    jsBounds(control, bounds.left, bounds.top, bounds.width, bounds.height);
}

void onToggled(int control, TNativeControl* radio)
{
    jsOnToggled(control, radio);
}

// The array is zeroed so that the two ints the script overwrites start from a defined value.
TSize contentSize(int control)
{
    int size[2] = {};
    jsContentSize(control, size);
    return {size[0], size[1]};
}

void visible(int control, bool visible)
{
    jsVisible(control, visible);
}

bool hasKeyboard(int control)
{
    return jsHasKeyboard(control);
}

void tabTo(int control)
{
    jsTabTo(control);
}

void tabStop(int radio, bool stop)
{
    jsTabStop(radio, stop);
}

void fontHeight(int control, int pixels)
{
    jsFontHeight(control, pixels);
}

void hint(int control, const String& text)
{
    // The delay and the duration are not the caller's: every hint gets hintDelayMs and
    // hintDurationMs.
    jsHint(control, text.data(), text.size(), hintDelayMs, hintDurationMs);
}

void accessibleName(int control, const String& name)
{
    jsAccessibleName(control, name.data(), name.size());
}

void description(int control, const String& text)
{
    jsDescription(control, text.data(), text.size());
}

void nameRadioGroup(int label)
{
    jsNameRadioGroup(label);
}

void announce(const String& text)
{
    jsAnnounce(text.data(), text.size());
}

void text(int control, const String& text)
{
    jsSetText(control, text.data(), text.size());
}

String text(int control)
{
    std::size_t length = 0;
    // The script allocates the buffer, and taken takes ownership of it.
    char* buffer = jsGetText(control, &length);
    return taken(buffer, length);
}

bool checked(int control)
{
    return jsChecked(control);
}

void maxLength(int control, int characters)
{
    jsMaxLength(control, characters);
}

void faceColour(int control)
{
    jsFaceColour(control);
}

void tabOrder(const std::vector<int>& controls)
{
    // Only the count of ints goes along with the address; the script copies them before this call
    // returns.
    jsTabOrder(controls.data(), controls.size());
}

void caption(const String& text)
{
    jsCaption(text.data(), text.size());
}

void clientSize(int width, int height)
{
    jsClientSize(width, height);
}

void font(const std::vector<String>& faces, int pixelHeight)
{
    // The faces are joined with a newline between each two, and the script splits them again on
    // "\n". For example, {"Arial", "sans-serif"} becomes "Arial\nsans-serif". An empty list
    // reaches the script as a single empty face, because "".split("\n") gives [""].
    String lines;
    for (const String& face : faces)
        lines += (lines.empty() ? "" : "\n") + face;
    jsFont(lines.data(), lines.size(), pixelHeight);
}

void activeControl(int control)
{
    jsActiveControl(control);
}

void show()
{
    jsShow();
}

void close()
{
    jsClose();
}

void showBox(bool error, const String& caption, const std::vector<String>& drawn,
             const String& heard)
{
    // Each text adds its address and then its length, so forms ends up with two entries per text,
    // in the order of drawn.
    std::vector<std::size_t> forms;
    for (const String& text : drawn) {
        // The addresses borrow the callers' strings, which stay alive because the script reads
        // them during this synchronous call.
        forms.push_back(reinterpret_cast<std::size_t>(text.data()));
        forms.push_back(text.size());
    }
    // The count given is drawn.size(), the number of pairs, not forms.size(), which is twice that.
    jsShowBox(error, caption.data(), caption.size(), forms.data(), drawn.size(), heard.data(),
              heard.size());
}

TBoxShape boxShape(std::size_t text)
{
    int s[6] = {};
    jsBoxShape(text, s);
    // The first two numbers fill TBoxShape's first two members, and the remaining four fill its
    // nested four-int member.
    return {s[0], s[1], {s[2], s[3], s[4], s[5]}};
}

void placeBox(std::size_t text, int left, int top)
{
    jsPlaceBox(text, left, top);
}

String lowerCase(const String& text)
{
    std::size_t length = 0;
    // The script reads the input text during the call and hands back a new buffer, which taken
    // frees.
    char* buffer = jsLowerCase(text.data(), text.size(), &length);
    return taken(buffer, length);
}

String fileName()
{
    std::size_t length = 0;
    char* buffer = jsFileName(&length);
    return taken(buffer, length);
}

} // namespace script
