#pragma once

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

// The common controls' tooltip that shows the hints of a form's controls: it pops up below the
// pointer once the pointer has rested on a control, and goes after a while, at a click, or when
// the pointer leaves the control.
class HintWindow
{
public:
    HintWindow() = default;
    ~HintWindow();
    HintWindow(const HintWindow&) = delete;
    HintWindow& operator=(const HintWindow&) = delete;

    // The hints given before are kept and shown from then on: the tooltip is made once the
    // window is up, so that it does not hold up its start.
    void Start(HWND form);
    void Hint(HWND form, HWND control, const std::wstring& text);
    void Forget(HWND control);
    // Takes down the hint shown, as a key press does.
    void Pop();
    // Before the form's window goes, which owns the tooltip.
    void Destroy();

private:
    void add(HWND form, HWND control, const std::wstring& text);

    HWND tooltip = nullptr;
    std::vector<std::pair<HWND, std::wstring>> waiting;
};
