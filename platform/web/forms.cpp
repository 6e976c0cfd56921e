#include "native.h"
#include "script.h"

#include "platform/implementation.h"

// The page holds one form: the elements that page.js made for it when the script was loaded.
TNativePart<TNativeForm> NativeForm(TForm&)
{
    return TNativePart<TNativeForm>(new TNativeForm);
}

void TNativeEnd::operator()(TNativeForm* form) const
{
    delete form;
}

void NativeCaption(TForm& form)
{
    script::caption(form.Caption());
}

// A page cannot place itself on the screen: the browser's window stays where the pupil has it,
// and the form stands in the middle of the page.
void NativePlace(TForm& form)
{
    if (form.ClientWidth() != form.Native().clientWidth ||
        form.ClientHeight() != form.Native().clientHeight) {
        form.Native().clientWidth = form.ClientWidth();
        form.Native().clientHeight = form.ClientHeight();
        script::clientSize(form.ClientWidth(), form.ClientHeight());
    }
}

void NativeFont(TForm& form)
{
    script::font(form.Faces(), form.FontHeight());
}

// The build puts the window's icon in the page itself, so that the browser asks no server for
// one.
void NativeIcon(TForm&) {}

void NativeActiveControl(TForm& form)
{
    if (const TControl* control = form.ActiveControl())
        script::activeControl(control->Native().element);
}

void NativeTabOrder(TForm& form)
{
    std::vector<int> elements;
    for (const TControl* control : form.TabOrder())
        elements.push_back(control->Native().element);
    script::tabOrder(elements);
}

void NativeShow(TForm&)
{
    script::show();
}

void NativeClose(TForm&)
{
    script::close();
}
