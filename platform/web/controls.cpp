#include "native.h"

#include "platform/implementation.h"
#include "script.h"

#include <emscripten/emscripten.h>

namespace {

template <class... Arguments> std::unique_ptr<TNativeControl> make(Arguments&&... arguments)
{
    return std::make_unique<TNativeControl>(script::create(std::forward<Arguments>(arguments)...));
}

// Labels that take the width of their caption.
constexpr int contentWidth = -1;

} // namespace

// The page's script hands a click on a button back here.
extern "C" EMSCRIPTEN_KEEPALIVE void calsignoClick(TButton* button)
{
    button->Click();
}

TNativeControl::~TNativeControl()
{
    script::destroy(element);
}

TControl::TControl(TForm* owner, std::unique_ptr<TNativeControl> made, const TBounds& bounds)
    : native(std::move(made))
{
    native->bounds = bounds;
    script::bounds(native->element, bounds);
    owner->InsertControl(this);
}

TControl::~TControl() = default;

bool TControl::Visible() const
{
    return native->visible;
}

void TControl::Visible(bool visible)
{
    native->visible = visible;
    script::visible(native->element, visible);
}

int TControl::Left() const
{
    return native->bounds.left;
}

void TControl::Left(int left)
{
    native->bounds.left = left;
    script::bounds(native->element, native->bounds);
}

int TControl::Top() const
{
    return native->bounds.top;
}

void TControl::Top(int top)
{
    native->bounds.top = top;
    script::bounds(native->element, native->bounds);
}

int TControl::Width() const
{
    return native->bounds.width;
}

void TControl::Width(int width)
{
    native->bounds.width = width;
    script::bounds(native->element, native->bounds);
}

void TControl::FontHeight(int pixels)
{
    script::fontHeight(native->element, pixels);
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

void NativeAnnounce(TLabel&, const String& text)
{
    script::announce(text);
}

TLabel::TLabel(TForm* owner, const TBounds& bounds, const String& caption)
    : TControl(owner, make(script::Kind::Label, caption), bounds)
{}

String TLabel::Caption() const
{
    return script::text(Native().element);
}

void TLabel::Caption(const String& text)
{
    script::text(Native().element, text);
    if (autoSize)
        Native().bounds.width = script::fitWidth(Native().element);
    Tell(text);
}

void TLabel::AutoSize(bool enabled)
{
    autoSize = enabled;
    TBounds& bounds = Native().bounds;
    if (enabled) {
        script::bounds(Native().element, {bounds.left, bounds.top, contentWidth, bounds.height});
        bounds.width = script::fitWidth(Native().element);
    } else {
        script::bounds(Native().element, bounds);
    }
}

TButton::TButton(TForm* owner, const TBounds& bounds, const String& caption)
    : TControl(owner, make(script::Kind::Button, caption), bounds)
{
    script::onClick(Native().element, this);
}

TRadioButton::TRadioButton(TForm* owner, const TBounds& bounds, const String& caption)
    : TControl(owner, make(script::Kind::Radio, caption), bounds)
{}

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

String TEdit::Text() const
{
    return script::text(Native().element);
}

void TEdit::Text(const String& text)
{
    script::text(Native().element, text);
}

TMemo::TMemo(TForm* owner, const TBounds& bounds)
    : TControl(owner, make(script::Kind::Memo, String()), bounds)
{}

void TMemo::Lines(const std::vector<String>& lines)
{
    String text;
    for (const String& line : lines)
        text += (&line == &lines.front() ? "" : "\n") + line;
    script::text(Native().element, text);
}

String TMemo::Text() const
{
    return script::text(Native().element);
}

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
