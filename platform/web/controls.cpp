#include "native.h"

#include "platform/implementation.h"
#include "script.h"

#include <emscripten/emscripten.h>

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
    script::destroy(element);
}

void TNativeEnd::operator()(TNativeControl* control) const
{
    delete control;
}

namespace {

script::Kind kindOf(TControlKind kind)
{
    switch (kind) {
    case TControlKind::Label:
        return script::Kind::Label;
    case TControlKind::Button:
        return script::Kind::Button;
    case TControlKind::RadioButton:
        return script::Kind::Radio;
    case TControlKind::CheckBox:
        return script::Kind::CheckBox;
    case TControlKind::Edit:
        return script::Kind::Edit;
    case TControlKind::Memo:
        return script::Kind::Memo;
    }
    return script::Kind::Label;
}

} // namespace

TNativePart<TNativeControl> NativeControl(TControl& control, const String& caption)
{
    TNativePart<TNativeControl> native(new TNativeControl(control));
    native->element = script::create(kindOf(control.Kind()), caption, native.get());
    if (control.Kind() == TControlKind::Button)
        script::onClick(native->element, static_cast<TButton*>(&control));
    else if (control.Kind() == TControlKind::RadioButton)
        script::onToggled(native->element, native.get());
    script::bounds(native->element, control.Bounds());
    return native;
}

void NativeStackUnder(TControl& control, const TControl* above)
{
    script::stackUnder(control.Native().element, above ? above->Native().element : -1);
}

void NativePlace(TControl& control)
{
    script::bounds(control.Native().element, control.Bounds());
}

void NativeVisible(TControl& control)
{
    script::visible(control.Native().element, control.Visible());
}

bool NativeHasKeyboard(const TControl& control)
{
    return script::hasKeyboard(control.Native().element);
}

void NativeTabTo(TControl& next, TControl&)
{
    script::tabTo(next.Native().element);
}

void NativeTabStop(TControl& control)
{
    script::tabStop(control.Native().element, control.TabStop());
}

void NativeFontHeight(TControl& control)
{
    script::fontHeight(control.Native().element, control.FontHeight());
}

String NativeText(const TControl& control)
{
    return script::text(control.Native().element);
}

void NativeText(TControl& control, const String& text)
{
    script::text(control.Native().element, text);
}

TSize NativeCaptionSize(const TLabel& label)
{
    return script::contentSize(label.Native().element);
}

bool NativeChecked(const TControl& control)
{
    return script::checked(control.Native().element);
}

void NativeHint(TControl& control)
{
    script::hint(control.Native().element, control.Hint());
}

void NativeAccessibleName(TControl& control)
{
    script::accessibleName(control.Native().element, control.AccessibleName());
}

void NativeDescription(TControl& control, const String& text)
{
    script::description(control.Native().element, text);
}

void NativeNameRadioGroup(TLabel& label)
{
    script::nameRadioGroup(label.Native().element);
}

void NativeAnnounce(TControl&, const String& text)
{
    script::announce(text);
}

void NativeColor(TMemo& memo)
{
    if (memo.Color() == clBtnFace)
        script::faceColour(memo.Native().element);
}

void NativeMaxLength(TMemo& memo)
{
    script::maxLength(memo.Native().element, memo.MaxLength());
}
