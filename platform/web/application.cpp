#include "native.h"
#include "script.h"

#include "platform/implementation.h"

#include <emscripten/emscripten.h>

namespace {

// The caption of the boxes when the page's address names no file (a folder's index page).
constexpr char programName[] = "Calsigno";

} // namespace

TApplication::TApplication(int&, char**) : native(new TNativeApplication)
{
    // The page's file stands for the program's file: a teacher who renames it renames the
    // boxes' caption too.
    title = ApplicationTitle(script::fileName());
    if (title.empty())
        title = programName;
    Application = this;
}

TApplication::~TApplication()
{
    forms.clear();
    if (Application == this)
        Application = nullptr;
}

// A page has no desktop entry; the window's caption names the page.
void TApplication::DesktopFileName(const String&) {}

int TApplication::Run()
{
    if (!forms.empty())
        forms.front()->Show();
    // The browser runs the message loop: main goes no further, and the application and its
    // forms, which live in its frame, stay as long as the page does.
    emscripten_exit_with_live_runtime();
}

const char* NativeFolderSeparators()
{
    return "/";
}

String NativeLowerCase(const String& text)
{
    return script::lowerCase(text);
}
