#include "hintwindow.h"

#include "platform/controls.h"

#include <commctrl.h>

namespace {

TTTOOLINFOW toolFor(HWND form, HWND control)
{
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    // The tooltip watches the control's own mouse messages and takes the control's rectangle.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = form;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    return tool;
}

} // namespace

HintWindow::~HintWindow()
{
    Destroy();
}

void HintWindow::Destroy()
{
    if (tooltip)
        DestroyWindow(tooltip);
    tooltip = nullptr;
}

void HintWindow::Start(HWND form)
{
    if (tooltip)
        return;
    // The hints are the program's own texts: no character of theirs is taken as a prefix.
    tooltip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                              WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, form, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    SendMessageW(tooltip, TTM_SETDELAYTIME, TTDT_INITIAL, MAKELPARAM(hintDelayMs, 0));
    SendMessageW(tooltip, TTM_SETDELAYTIME, TTDT_AUTOPOP, MAKELPARAM(hintDurationMs, 0));
    for (const auto& [control, text] : waiting)
        add(form, control, text);
    waiting.clear();
}

void HintWindow::Hint(HWND form, HWND control, const std::wstring& text)
{
    if (!tooltip) {
        std::erase_if(waiting, [control](const auto& hint) { return hint.first == control; });
        waiting.emplace_back(control, text);
        return;
    }
    add(form, control, text);
}

void HintWindow::add(HWND form, HWND control, const std::wstring& text)
{
    TTTOOLINFOW tool = toolFor(form, control);
    SendMessageW(tooltip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    // The tooltip keeps a copy of the text.
    tool.lpszText = const_cast<wchar_t*>(text.c_str());
    SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void HintWindow::Forget(HWND control)
{
    std::erase_if(waiting, [control](const auto& hint) { return hint.first == control; });
    if (!tooltip)
        return;
    TTTOOLINFOW tool = toolFor(GetParent(control), control);
    SendMessageW(tooltip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void HintWindow::Pop()
{
    if (tooltip)
        SendMessageW(tooltip, TTM_POP, 0, 0);
}
