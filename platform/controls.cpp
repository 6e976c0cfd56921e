#include "controls.h"

#include "application.h"
#include "dialogs.h"
#include "implementation.h"
#include "speech.h"

void TControl::Fire(const std::function<void()>& handler)
{
    // A box holds up the handler that showed it: whatever reaches a control meanwhile (an
    // assistive technology's action goes past the box's modality) starts nothing.
    if (!handler || BoxIsOpen())
        return;
    try {
        handler();
    } catch (const std::exception& error) {
        Application->HandleException(error);
    }
}

void TButton::Click()
{
    Fire(onClick);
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

void TLabel::Announced(const String& lead)
{
    announcement = lead;
}

void TLabel::NamesRadioGroup()
{
    NativeNameRadioGroup(*this);
}

void TLabel::Tell(const String& caption)
{
    for (const auto& [control, lead] : described)
        NativeDescription(*control, saying(lead, caption));
    if (announcement && !caption.empty())
        NativeAnnounce(*this, saying(*announcement, caption));
}
