#include "dialogs.h"

#include "application.h"
#include "implementation.h"

namespace {

std::function<void(const TShownBox&)>& boxObserver()
{
    static std::function<void(const TShownBox&)> instance;
    return instance;
}

void showBox(TBoxKind kind, const String& text, const TQuoted& quoted)
{
    const TShownBox shown{kind, Application ? Application->Title() : String(), text};
    if (boxObserver())
        boxObserver()(shown);
    else
        NativeShowBox(kind, shown.caption, BoxText(text, quoted));
}

} // namespace

void ShowMessage(const String& text)
{
    showBox(TBoxKind::Message, text, {});
}

void ShowErrorBox(const String& text, const TQuoted& quoted)
{
    showBox(TBoxKind::Error, text, quoted);
}

void SetBoxObserver(std::function<void(const TShownBox&)> observer)
{
    boxObserver() = std::move(observer);
}
