#include "controls.h"

#include "application.h"
#include "dialogs.h"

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
