#include "native.h"

#include "platform/implementation.h"

#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdlib>
#include <memory>

namespace {

// The last part of the page's address, decoded; empty when the address names no file.
EM_JS(char*, jsFileName, (std::size_t * length), {
    const bytes = calsigno.encode(calsigno.fileName());
    const buffer = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, buffer);
    HEAPU32[length >> 2] = bytes.length;
    return buffer;
});
EM_JS(char*, jsLowerCase, (const char* text, std::size_t textLength, std::size_t* length), {
    const bytes =
        calsigno.encode(calsigno.decode(HEAPU8.subarray(text, text + textLength)).toLowerCase());
    const buffer = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, buffer);
    HEAPU32[length >> 2] = bytes.length;
    return buffer;
});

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
    std::size_t length = 0;
    char* buffer = jsFileName(&length);
    const String file = TakenText(buffer, length);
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
    std::size_t length = 0;
    char* buffer = jsLowerCase(text.data(), text.size(), &length);
    return TakenText(buffer, length);
}

String TakenText(char* buffer, std::size_t length)
{
    const std::unique_ptr<char, decltype(&std::free)> owned(buffer, &std::free);
    return String(buffer, length);
}
