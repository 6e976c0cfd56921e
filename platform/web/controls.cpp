#include "native.h"

#include "platform/implementation.h"

#include <emscripten/emscripten.h>

#include <cstddef>

// Each control is an element of the page's script, which the calls below reach as its number.

namespace {

// The kind is TControlKind's number: page.py gives the script the kinds in the same order.
EM_JS(int, jsCreate, (int kind, const char* text, std::size_t length, TNativeControl* native), {
    return calsigno.create(kind, calsigno.decode(HEAPU8.subarray(text, text + length)), native);
});
// A click, a tap, or Enter or Space on the focused button, presses it.
EM_JS(void, jsOnClick, (int control, TButton* button), { calsigno.onClick(control, button); });
// A click, a tap or a key that changes the radio buttons' checks.
EM_JS(void, jsOnToggled, (int control, TNativeControl* radio),
      { calsigno.onToggled(control, radio); });
EM_JS(void, jsDestroy, (int control), { calsigno.destroy(control); });
// -1: above every other control.
EM_JS(void, jsStackUnder, (int control, int above), { calsigno.stackUnder(control, above); });
EM_JS(void, jsBounds, (int control, int left, int top, int width, int height),
      { calsigno.setBounds(control, left, top, width, height); });
// The size of the control's content, at the form's own scale.
EM_JS(void, jsContentSize, (int control, int* size), {
    const[width, height] = calsigno.contentSize(control);
    HEAP32[size >> 2] = width;
    HEAP32[(size >> 2) + 1] = height;
});
EM_JS(void, jsVisible, (int control, bool visible), { calsigno.setVisible(control, visible); });
EM_JS(bool, jsHasKeyboard, (int control), { return calsigno.hasKeyboard(control); });
EM_JS(void, jsTabTo, (int control), { calsigno.tabTo(control); });
EM_JS(void, jsTabStop, (int control, bool stop), { calsigno.setTabStop(control, stop); });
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
// Said politely by screen readers, from a region of the page that shows nothing.
EM_JS(void, jsAnnounce, (const char* text, std::size_t length),
      { calsigno.announce(calsigno.decode(HEAPU8.subarray(text, text + length))); });
EM_JS(void, jsSetText, (int control, const char* text, std::size_t length),
      { calsigno.setText(control, calsigno.decode(HEAPU8.subarray(text, text + length))); });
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

} // namespace

// The page's script hands a click on a button back here.
extern "C" EMSCRIPTEN_KEEPALIVE void calsignoClick(TButton* button)
{
    button->Click();
}

// And any change of the radio buttons' checks.
extern "C" EMSCRIPTEN_KEEPALIVE void calsignoToggled(TNativeControl* radio)
{
    static_cast<TRadioButton*>(radio->control)->GroupToggled();
}

// And Tab or Shift+Tab on a control, which goes where the form's round takes it, as in the
// program's window on the desktops.
extern "C" EMSCRIPTEN_KEEPALIVE void calsignoTab(TNativeControl* from, bool backwards)
{
    if (TControl* next = from->control->Owner().NextControl(from->control, backwards))
        NativeTabTo(*next, *from->control);
}

TNativeControl::~TNativeControl()
{
    jsDestroy(element);
}

void TNativeEnd::operator()(TNativeControl* control) const
{
    delete control;
}

TNativePart<TNativeControl> NativeControl(TControl& control, const String& caption)
{
    TNativePart<TNativeControl> native(new TNativeControl(control));
    native->element =
        jsCreate(static_cast<int>(control.Kind()), caption.data(), caption.size(), native.get());
    if (control.Kind() == TControlKind::Button)
        jsOnClick(native->element, static_cast<TButton*>(&control));
    else if (control.Kind() == TControlKind::RadioButton)
        jsOnToggled(native->element, native.get());
    const TBounds& bounds = control.Bounds();
    jsBounds(native->element, bounds.left, bounds.top, bounds.width, bounds.height);
    return native;
}

void NativeStackUnder(TControl& control, const TControl* above)
{
    jsStackUnder(control.Native().element, above ? above->Native().element : -1);
}

void NativePlace(TControl& control)
{
    const TBounds& bounds = control.Bounds();
    jsBounds(control.Native().element, bounds.left, bounds.top, bounds.width, bounds.height);
}

void NativeVisible(TControl& control)
{
    jsVisible(control.Native().element, control.Visible());
}

bool NativeHasKeyboard(const TControl& control)
{
    return jsHasKeyboard(control.Native().element);
}

void NativeTabTo(TControl& next, TControl&)
{
    jsTabTo(next.Native().element);
}

void NativeTabStop(TControl& control)
{
    jsTabStop(control.Native().element, control.TabStop());
}

void NativeFontHeight(TControl& control)
{
    jsFontHeight(control.Native().element, control.FontHeight());
}

String NativeText(const TControl& control)
{
    std::size_t length = 0;
    char* buffer = jsGetText(control.Native().element, &length);
    return TakenText(buffer, length);
}

void NativeText(TControl& control, const String& text)
{
    jsSetText(control.Native().element, text.data(), text.size());
}

TSize NativeCaptionSize(const TLabel& label)
{
    int size[2] = {};
    jsContentSize(label.Native().element, size);
    return {size[0], size[1]};
}

bool NativeChecked(const TControl& control)
{
    return jsChecked(control.Native().element);
}

void NativeHint(TControl& control)
{
    const String& hint = control.Hint();
    jsHint(control.Native().element, hint.data(), hint.size(), hintDelayMs, hintDurationMs);
}

void NativeAccessibleName(TControl& control)
{
    const String& name = control.AccessibleName();
    jsAccessibleName(control.Native().element, name.data(), name.size());
}

void NativeDescription(TControl& control, const String& text)
{
    jsDescription(control.Native().element, text.data(), text.size());
}

void NativeNameRadioGroup(TLabel& label)
{
    jsNameRadioGroup(label.Native().element);
}

void NativeAnnounce(TControl&, const String& text)
{
    jsAnnounce(text.data(), text.size());
}

void NativeColor(TMemo& memo)
{
    if (memo.Color() == clBtnFace)
        jsFaceColour(memo.Native().element);
}

void NativeMaxLength(TMemo& memo)
{
    jsMaxLength(memo.Native().element, memo.MaxLength());
}
