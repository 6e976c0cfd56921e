#include "native.h"

#include "platform/implementation.h"
#include "script.h"

#include <emscripten/emscripten.h>

namespace {

template <class... Arguments> TNativePart<TNativeControl> make(Arguments&&... arguments)
{
    return TNativePart<TNativeControl>(
        new TNativeControl(script::create(std::forward<Arguments>(arguments)...)));
}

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

TNativeControl::~TNativeControl()
{
    script::destroy(element);
}

void TNativeEnd::operator()(TNativeControl* control) const
{
    delete control;
}

void NativeControlMade(TControl& control)
{
    control.Native().control = &control;
    NativePlace(control);
}

void NativePlace(TControl& control)
{
    script::bounds(control.Native().element, control.Bounds());
}

void NativeVisible(TControl& control, bool visible)
{
    script::visible(control.Native().element, visible);
}

bool NativeHasKeyboard(const TControl& control)
{
    return script::hasKeyboard(control.Native().element);
}

void NativeKeyboardAfter(TControl& control)
{
    script::keyboardAfter(control.Native().element);
}

void NativeFontHeight(TControl& control, int pixels)
{
    script::fontHeight(control.Native().element, pixels);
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

void TControl::Hint(const String& text)
{
    script::hint(native->element, text);
}

void TControl::AccessibleName(const String& name)
{
    script::accessibleName(native->element, name);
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

TLabel::TLabel(TForm* owner, const TBounds& bounds, const String& caption)
    : TControl(owner, make(script::Kind::Label, caption), bounds)
{}

TButton::TButton(TForm* owner, const TBounds& bounds, const String& caption)
    : TControl(owner, make(script::Kind::Button, caption), bounds)
{
    script::onClick(Native().element, this);
}

TNativePart<TNativeControl> NativeRadioButton(TForm*, const TBounds&, const String& caption)
{
    TNativePart<TNativeControl> radio = make(script::Kind::Radio, caption);
    script::onToggled(radio->element, radio.get());
    return radio;
}

void NativeTabStop(TRadioButton& radio, bool stop)
{
    script::tabStop(radio.Native().element, stop);
}

bool TRadioButton::Checked() const
{
    return script::checked(Native().element);
}

TCheckBox::TCheckBox(TForm* owner, const TBounds& bounds, const String& caption)
    : TControl(owner, make(script::Kind::CheckBox, caption), bounds)
{}

bool TCheckBox::Checked() const
{
    return script::checked(Native().element);
}

TEdit::TEdit(TForm* owner, const TBounds& bounds)
    : TControl(owner, make(script::Kind::Edit, String()), bounds)
{}

TMemo::TMemo(TForm* owner, const TBounds& bounds)
    : TControl(owner, make(script::Kind::Memo, String()), bounds)
{}

void TMemo::Color(TColor color)
{
    switch (color) {
    case clBtnFace:
        script::faceColour(Native().element);
        break;
    }
}

void TMemo::MaxLength(int characters)
{
    script::maxLength(Native().element, characters);
}
