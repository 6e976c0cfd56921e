#include "controls.h"

#include "application.h"
#include "dialogs.h"
#include "implementation.h"
#include "speech.h"

TControl::TControl(TForm* owner, TNativePart<TNativeControl> made, const TBounds& at)
    : native(std::move(made)), bounds(at)
{
    NativeControlMade(*this);
    owner->InsertControl(this);
}

TControl::~TControl() = default;

bool TControl::Visible() const
{
    return visible;
}

void TControl::Visible(bool shown)
{
    const bool hadKeyboard = !shown && NativeHasKeyboard(*this);
    visible = shown;
    NativeVisible(*this, shown);
    // The keyboard goes on to the next control, as Tab would take it, rather than stay with a
    // control nobody sees.
    if (hadKeyboard)
        NativeKeyboardAfter(*this);
}

int TControl::Left() const
{
    return bounds.left;
}

void TControl::Left(int left)
{
    bounds.left = left;
    NativePlace(*this);
}

int TControl::Top() const
{
    return bounds.top;
}

void TControl::Top(int top)
{
    bounds.top = top;
    NativePlace(*this);
}

int TControl::Width() const
{
    return bounds.width;
}

void TControl::Width(int width)
{
    bounds.width = width;
    NativePlace(*this);
}

void TControl::FontHeight(int pixels)
{
    NativeFontHeight(*this, pixels);
    if (auto* label = dynamic_cast<TLabel*>(this))
        label->Refit();
}

bool TControl::Fire(const std::function<void()>& handler)
{
    // A box holds up the handler that showed it: whatever reaches a control meanwhile (an
    // assistive technology's action goes past the box's modality) starts nothing.
    if (!handler || BoxIsOpen())
        return false;
    try {
        handler();
        return true;
    } catch (const std::exception& error) {
        Application->HandleException(error);
        return false;
    }
}

void TButton::Click()
{
    if (Fire(onClick) && announcement)
        NativeAnnounce(*this, *announcement);
}

void TButton::Announced(const String& text)
{
    announcement = text;
}

namespace {

// Nothing is said of an empty caption, not even its lead.
String saying(const String& lead, const String& caption)
{
    return caption.empty() ? String() : lead + SpokenCalculation(caption);
}

} // namespace

void TControl::DescribedBy(TLabel* label, const String& lead)
{
    label->described.emplace_back(this, lead);
    NativeDescription(*this, saying(lead, label->Caption()));
}

String TLabel::Caption() const
{
    return NativeText(*this);
}

void TLabel::Caption(const String& text)
{
    NativeText(*this, text);
    Refit();
    Tell(text);
}

void TLabel::AutoSize(bool enabled)
{
    autoSize = enabled;
    Refit();
}

void TLabel::Refit()
{
    if (!autoSize)
        return;
    const TSize size = NativeCaptionSize(*this);
    bounds.width = size.width;
    bounds.height = size.height;
    NativePlace(*this);
}

void TLabel::Announced(const String& lead)
{
    announcement = lead;
}

void TLabel::NamesRadioGroup()
{
    NativeNameRadioGroup(*this);
}

TRadioButton::TRadioButton(TForm* owner, const TBounds& bounds, const String& caption)
    : TControl(owner, NativeRadioButton(owner, bounds, caption), bounds), owner(owner)
{
    owner->updateRadioTabStops();
}

void TRadioButton::GroupToggled()
{
    owner->updateRadioTabStops();
}

String TEdit::Text() const
{
    return NativeText(*this);
}

void TEdit::Text(const String& text)
{
    NativeText(*this, text);
}

void TMemo::Lines(const std::vector<String>& lines)
{
    String text;
    for (const String& line : lines)
        text += (&line == &lines.front() ? "" : "\n") + line;
    NativeText(*this, text);
}

String TMemo::Text() const
{
    return NativeText(*this);
}

void TLabel::Tell(const String& caption)
{
    for (const auto& [control, lead] : described)
        NativeDescription(*control, saying(lead, caption));
    if (announcement && !caption.empty())
        NativeAnnounce(*this, saying(*announcement, caption));
}
