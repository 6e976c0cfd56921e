#include "native.h"

#include "annotation.h"
#include "keyboard.h"
#include "widetext.h"

#include "platform/implementation.h"

#include <commctrl.h>
#include <objbase.h>
#include <shobjidl.h>

namespace {

std::wstring executablePath()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // A full buffer may hold a cut path: the path can be longer than MAX_PATH.
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

} // namespace

TNativeApplication* NativeStartApplication(int&, char**)
{
    auto* application = new TNativeApplication;
    // The screen readers' annotations of the controls are served through COM.
    application->comStarted = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    return application;
}

void TNativeEnd::operator()(TNativeApplication* application) const
{
    ReleaseAnnotations();
    if (application->comStarted)
        CoUninitialize();
    delete application;
}

String NativeProgramPath()
{
    return narrow(executablePath());
}

// Windows ties a program's windows to its taskbar entry, and to the shortcuts that start it,
// by an application user model id, the analogue of a desktop entry's name.
void NativeDesktopFileName(const String& id)
{
    SetCurrentProcessExplicitAppUserModelID(wide(id).c_str());
}

int NativeMessageLoop()
{
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (HandleFormKey(message))
            continue;
        // The system's dialog manager gives a form the keyboard of a dialog: Enter, Space and
        // Esc as in any dialog box.
        HWND top = GetAncestor(message.hwnd, GA_ROOT);
        if (FormOf(top) && IsDialogMessageW(top, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

const char* NativeFolderSeparators()
{
    // Windows takes either.
    return "/\\";
}

String NativeLowerCase(const String& text)
{
    const std::wstring original = wide(text);
    if (original.empty())
        return {};
    const int length = static_cast<int>(original.size());
    const int needed = LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_LOWERCASE, original.c_str(),
                                     length, nullptr, 0, nullptr, nullptr, 0);
    std::wstring lower(static_cast<std::size_t>(needed), L'\0');
    LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_LOWERCASE, original.c_str(), length, lower.data(),
                  needed, nullptr, nullptr, 0);
    return narrow(lower);
}
