#include "dialogs.h"

#include "application.h"
#include "forms.h"
#include "implementation.h"

namespace {

std::function<void(const TShownBox&)>& boxObserver()
{
    static std::function<void(const TShownBox&)> instance;
    return instance;
}

// How many boxes hold up their caller: one at most, since no handler starts while one does.
int openBoxes = 0;

// Cleared however the box ends, an error escaping the platform's loop included.
class OpenBox
{
public:
    OpenBox() { ++openBoxes; }
    ~OpenBox() { --openBoxes; }
    OpenBox(const OpenBox&) = delete;
    OpenBox& operator=(const OpenBox&) = delete;
};

void showBox(TBoxKind kind, const String& text, const TQuoted& quoted)
{
    const TShownBox shown{kind, Application ? Application->Title() : String(), text};
    if (boxObserver()) {
        boxObserver()(shown);
        return;
    }
    const OpenBox open;
    NativeShowBox(kind, shown.caption, BoxText(text, quoted), BoxOwner());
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

bool BoxIsOpen()
{
    return openBoxes > 0;
}

void SetBoxObserver(std::function<void(const TShownBox&)> observer)
{
    boxObserver() = std::move(observer);
}

TForm* BoxOwner()
{
    TForm* main = Application ? Application->MainForm() : nullptr;
    TForm* shown = nullptr;
    for (TForm* form : Forms()) {
        if (NativeIsActive(*form))
            return form;
        // A later form shown takes the place of an earlier one, but not of the main form.
        if (NativeIsShown(*form) && (!shown || shown != main))
            shown = form;
    }
    return shown;
}

int BoxWrapWidth(int screenWidth)
{
    return screenWidth / 2;
}

int BoxCaptionWidth(int captionWidth, int buttonsWidth, int margin)
{
    return captionWidth + buttonsWidth + 2 * margin;
}
