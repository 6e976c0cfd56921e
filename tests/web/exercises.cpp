// The page's side of the exercises' runners: the real window on the page's script, over a real
// DOM (Debian's jsdom, tests/web/document.mjs), as page.mjs sets it up. A radio button or the
// check box is chosen by a click on it, which the DOM turns into its input's check and "change";
// a text typed comes with "input", a button is clicked through the page's own click listeners,
// and Tab is a key pressed where the keyboard is, which the page's own listener hands to the
// program; each control's element is found by the number the page's script gave it.
#define DOCTEST_CONFIG_IMPLEMENT
#include "window.h"

#include "platform/application.h"
#include "platform/web/native.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <memory>

namespace {

EM_JS(void, jsChoose, (int control), { calsignoPupil.choose(control); });
EM_JS(void, jsClick, (int control), { calsignoPupil.click(control); });
EM_JS(void, jsFocus, (int control), { calsignoPupil.focus(control); });
EM_JS(void, jsPressTab, (), { calsignoPupil.pressTab(); });
// The control whose element has the keyboard, -1 for none.
EM_JS(int, jsFocused, (), { return calsignoPupil.focused(); });
EM_JS(void, jsType, (int control, const char* text, std::size_t length),
      { calsignoPupil.type(control, calsigno.decode(HEAPU8.subarray(text, text + length))); });
// What the pupil sees of the control, as UTF-8 in a buffer of malloc's.
EM_JS(char*, jsSeen, (int control), {
    const bytes = calsigno.encode(calsignoPupil.seen(control));
    const buffer = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, buffer);
    HEAPU8[buffer + bytes.length] = 0;
    return buffer;
});

} // namespace

void choose(TControl* control)
{
    jsChoose(control->Native().element);
}

void click(TControl* control)
{
    jsClick(control->Native().element);
}

void type(TEdit* box, const String& text)
{
    jsType(box->Native().element, text.data(), text.size());
}

void showWindow()
{
    accueil::Fm->Show();
}

void focus(TControl* control)
{
    jsFocus(control->Native().element);
}

void pressTab()
{
    jsPressTab();
}

String focused()
{
    const int element = jsFocused();
    for (const auto& [name, control] : windowControls())
        if (control->Native().element == element)
            return name;
    return "none";
}

std::vector<String> layout()
{
    std::vector<String> rows;
    for (const auto& [name, control] : windowControls()) {
        const std::unique_ptr<char, decltype(&std::free)> seen(jsSeen(control->Native().element),
                                                               &std::free);
        rows.push_back(name + " " + seen.get());
    }
    return rows;
}

// page.mjs opens the page as Calsigno.html.
const String boxCaption = "Calsigno";

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    // As on the page once the program has started: its form shown, so that page.js hands each
    // click to the program instead of keeping it for when the program runs.
    accueil::Fm = new accueil::TFm;
    accueil::Fm->Show();
    delete accueil::Fm;
    accueil::Fm = nullptr;
    return doctest::Context(argc, argv).run();
}
