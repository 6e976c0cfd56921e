#include "native.h"

#include "platform/implementation.h"

#include <emscripten/emscripten.h>

#include <cstddef>
#include <vector>

namespace {

EM_JS(void, jsCaption, (const char* text, std::size_t length),
      { calsigno.setCaption(calsigno.decode(HEAPU8.subarray(text, text + length))); });
EM_JS(void, jsClientSize, (int width, int height), { calsigno.setClientSize(width, height); });
// The faces one to a line.
EM_JS(void, jsFont, (const char* faces, std::size_t length, int pixelHeight), {
    calsigno.setFont(calsigno.decode(HEAPU8.subarray(faces, faces + length)).split("\n"),
                     pixelHeight);
});
EM_JS(void, jsActiveControl, (int control), { calsigno.setActiveControl(control); });
EM_JS(void, jsTabOrder, (const int* controls, std::size_t count), {
    calsigno.setTabOrder(Array.from(HEAP32.subarray(controls >> 2, (controls >> 2) + count)));
});
EM_JS(void, jsShow, (), { calsigno.show(); });
EM_JS(void, jsClose, (), { calsigno.close(); });

} // namespace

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
    jsCaption(form.Caption().data(), form.Caption().size());
}

// A page cannot place itself on the screen: the browser's window stays where the pupil has it,
// and the form stands in the middle of the page.
void NativePlace(TForm& form)
{
    if (form.ClientWidth() != form.Native().clientWidth ||
        form.ClientHeight() != form.Native().clientHeight) {
        form.Native().clientWidth = form.ClientWidth();
        form.Native().clientHeight = form.ClientHeight();
        jsClientSize(form.ClientWidth(), form.ClientHeight());
    }
}

void NativeFont(TForm& form)
{
    String faces;
    for (const String& face : form.Faces())
        faces += (faces.empty() ? "" : "\n") + face;
    jsFont(faces.data(), faces.size(), form.FontHeight());
}

// The build puts the window's icon in the page itself, so that the browser asks no server for
// one.
void NativeIcon(TForm&) {}

void NativeActiveControl(TForm& form)
{
    if (const TControl* control = form.ActiveControl())
        jsActiveControl(control->Native().element);
}

void NativeTabOrder(TForm& form)
{
    std::vector<int> elements;
    for (const TControl* control : form.TabOrder())
        elements.push_back(control->Native().element);
    jsTabOrder(elements.data(), elements.size());
}

void NativeShow(TForm&)
{
    jsShow();
}

void NativeClose(TForm&)
{
    jsClose();
}
