#include "native.h"
#include "script.h"

// The page holds one form: the elements that page.js made for it when the script was loaded.
TForm::TForm() : native(new TNativeForm) {}

void TNativeEnd::operator()(TNativeForm* form) const
{
    delete form;
}

void TForm::Caption(const String& text)
{
    script::caption(text);
}

// A page cannot place itself on the screen: the browser's window stays where the pupil has it,
// and the form stands in the middle of the page.
void TForm::Left(int) {}
void TForm::Top(int) {}

void TForm::ClientWidth(int width)
{
    native->clientWidth = width;
    script::clientSize(native->clientWidth, native->clientHeight);
}

void TForm::ClientHeight(int height)
{
    native->clientHeight = height;
    script::clientSize(native->clientWidth, native->clientHeight);
}

void TForm::Font(const std::vector<String>& faces, int pixelHeight)
{
    script::font(faces, pixelHeight);
}

// The build puts the window's icon in the page itself, so that the browser asks no server for
// one.
void TForm::Icon(const String&) {}

void TForm::ActiveControl(TControl* control)
{
    script::activeControl(control->Native().element);
}

void TForm::TabOrder(std::initializer_list<TControl*> order)
{
    std::vector<int> elements;
    for (const TControl* control : order)
        elements.push_back(control->Native().element);
    script::tabOrder(elements);
}

void TForm::Show()
{
    script::show();
}

void TForm::Close()
{
    script::close();
}
