#include "controls.h"

#include "application.h"

void TControl::Fire(const std::function<void()>& handler)
{
    if (!handler)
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
