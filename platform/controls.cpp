#include "controls.h"

#include "application.h"
#include "dialogs.h"
#include "implementation.h"
#include "speech.h"

#include <algorithm>

TControl::TControl(TForm* form, TControlKind made, const TBounds& at, const String& caption)
    : owner(form), kind(made), bounds(at), tabStop(made != TControlKind::Label),
      native(NativeControl(*this, caption))
{
    // Labels lie beneath every other control, as if drawn on the form itself; any other control
    // lies above those made before it.
    const TControl* above = nullptr;
    if (kind == TControlKind::Label) {
        const auto& all = owner->Controls();
        const auto lowest = std::find_if(
            all.begin(), all.end(), [](const auto& c) { return c->kind != TControlKind::Label; });
        if (lowest != all.end())
            above = lowest->get();
    }
    NativeStackUnder(*this, above);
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
    NativeVisible(*this);
    // The keyboard goes on to the next control, as Tab would take it, rather than stay with a
    // control nobody sees.
    if (hadKeyboard)
        if (TControl* next = owner->NextControl(this, false))
            NativeTabTo(*next, *this);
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
    fontPixels = pixels;
    NativeFontHeight(*this);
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

void TControl::Hint(const String& text)
{
    hint = text;
    NativeHint(*this);
    // What the hint tells the pupil who sees it, screen readers tell the one who does not.
    NativeDescription(*this, text);
}

void TControl::AccessibleName(const String& name)
{
    accessibleName = name;
    NativeAccessibleName(*this);
}

TLabel::TLabel(TForm* owner, const TBounds& bounds, const String& caption)
    : TControl(owner, TControlKind::Label, bounds, caption)
{}

TButton::TButton(TForm* owner, const TBounds& bounds, const String& caption)
    : TControl(owner, TControlKind::Button, bounds, caption)
{}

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
    : TControl(owner, TControlKind::RadioButton, bounds, caption)
{
    owner->updateRadioTabStops();
}

bool TRadioButton::Checked() const
{
    return NativeChecked(*this);
}

void TRadioButton::GroupToggled()
{
    Owner().updateRadioTabStops();
}

TCheckBox::TCheckBox(TForm* owner, const TBounds& bounds, const String& caption)
    : TControl(owner, TControlKind::CheckBox, bounds, caption)
{}

bool TCheckBox::Checked() const
{
    return NativeChecked(*this);
}

TEdit::TEdit(TForm* owner, const TBounds& bounds) : TControl(owner, TControlKind::Edit, bounds) {}

String TEdit::Text() const
{
    return NativeText(*this);
}

void TEdit::Text(const String& text)
{
    NativeText(*this, text);
}

TMemo::TMemo(TForm* owner, const TBounds& bounds) : TControl(owner, TControlKind::Memo, bounds) {}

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

void TMemo::Color(TColor shade)
{
    color = shade;
    NativeColor(*this);
}

void TMemo::MaxLength(int characters)
{
    maxLength = characters;
    NativeMaxLength(*this);
}

void TLabel::Tell(const String& caption)
{
    for (const auto& [control, lead] : described)
        NativeDescription(*control, saying(lead, caption));
    if (announcement && !caption.empty())
        NativeAnnounce(*this, saying(*announcement, caption));
}
