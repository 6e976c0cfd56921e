#include "keyboard.h"

#include "native.h"

#include <algorithm>
#include <iterator>

namespace {

bool pressed(int key)
{
    return (GetKeyState(key) & 0x8000) != 0;
}

bool takesTheKeyboard(HWND control)
{
    return IsWindowVisible(control) && IsWindowEnabled(control) &&
           (GetWindowLongW(control, GWL_STYLE) & WS_TABSTOP);
}

TNativeControl* controlOf(TNativeForm& form, HWND window)
{
    for (TNativeControl* control : form.controls)
        if (control->window == window || IsChild(control->window, window))
            return control;
    return nullptr;
}

// The radio buttons in creation order, which is the order the arrows follow.
void moveAlongRadioButtons(TNativeForm& form, const TNativeControl& from, bool backwards)
{
    std::vector<TNativeControl*> group;
    std::copy_if(form.controls.begin(), form.controls.end(), std::back_inserter(group),
                 [](const TNativeControl* c) { return c->kind == TControlKind::RadioButton; });
    const auto start = std::find(group.begin(), group.end(), &from);
    if (start == group.end())
        return;
    const std::size_t count = group.size();
    std::size_t index = static_cast<std::size_t>(start - group.begin());
    for (std::size_t step = 1; step < count; ++step) {
        index = backwards ? (index + count - 1) % count : (index + 1) % count;
        HWND next = group[index]->window;
        if (!IsWindowVisible(next) || !IsWindowEnabled(next))
            continue;
        // As in the system's dialogs, the keyboard and the check move together.
        SetFocus(next);
        if (SendMessageW(next, BM_GETCHECK, 0, 0) != BST_CHECKED)
            SendMessageW(next, BM_CLICK, 0, 0);
        return;
    }
}

} // namespace

void FocusNextControl(TNativeForm& form, HWND from, bool backwards)
{
    const auto& order = form.tabOrder;
    if (order.empty())
        return;
    const TNativeControl* current = controlOf(form, from);
    const auto found = std::find(order.begin(), order.end(), current);
    const std::size_t count = order.size();
    std::size_t index = found == order.end() ? (backwards ? 0 : count - 1)
                                             : static_cast<std::size_t>(found - order.begin());
    for (std::size_t step = 0; step < count; ++step) {
        index = backwards ? (index + count - 1) % count : (index + 1) % count;
        HWND next = order[index]->window;
        if (!takesTheKeyboard(next))
            continue;
        // What the system's dialog manager does for a box that asks for it.
        if (SendMessageW(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
            SendMessageW(next, EM_SETSEL, 0, -1);
        SetFocus(next);
        ScrollIntoView(*order[index]);
        return;
    }
}

bool HandleFormKey(const MSG& message)
{
    if (message.message != WM_KEYDOWN)
        return false;
    TNativeForm* form = FormOf(GetAncestor(message.hwnd, GA_ROOT));
    if (!form)
        return false;
    // A key press takes down the hint shown.
    form->hints.Pop();
    if (pressed(VK_CONTROL) || pressed(VK_MENU))
        return false;
    const TNativeControl* focused = controlOf(*form, GetFocus());
    switch (message.wParam) {
    case VK_TAB:
        // The focus rectangle shows from the first key that moves it, as in a dialog.
        SendMessageW(form->window, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
        FocusNextControl(*form, GetFocus(), pressed(VK_SHIFT));
        return true;
    case VK_UP:
    case VK_DOWN:
    case VK_LEFT:
    case VK_RIGHT:
        if (!focused || focused->kind != TControlKind::RadioButton)
            return false;
        SendMessageW(form->window, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
        moveAlongRadioButtons(*form, *focused,
                              message.wParam == VK_UP || message.wParam == VK_LEFT);
        return true;
    default:
        return false;
    }
}
