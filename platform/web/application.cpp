#include "native.h"
#include "script.h"

#include "platform/implementation.h"

#include <emscripten/emscripten.h>

namespace {

// The caption of the boxes when the page's address names no file (a folder's index page).
constexpr char programName[] = "Calsigno";

} // namespace

TNativeApplication* NativeStartApplication(int&, char**)
{
    return new TNativeApplication;
}

void TNativeEnd::operator()(TNativeApplication* application) const
{
    delete application;
}

// The page's file stands for the program's file: a teacher who renames it renames the boxes'
// caption too. A folder's index page names no file, and the program names the boxes.
String NativeProgramPath()
{
    const String file = script::fileName();
    return ApplicationTitle(file).empty() ? programName : file;
}

// A page has no desktop entry; the window's caption names the page.
void NativeDesktopFileName(const String&) {}

// The browser runs the message loop: main goes no further, and the application and its forms,
// which live in its frame, stay as long as the page does.
int NativeMessageLoop()
{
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
