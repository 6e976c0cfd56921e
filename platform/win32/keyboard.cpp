#include "keyboard.h"

#include "native.h"

#include <algorithm>

namespace {

bool pressed(int key)
{
    return (GetKeyState(key) & 0x8000) != 0;
}

TNativeControl* controlOf(TNativeForm& form, HWND window)
{
    for (const auto& control : form.form->Controls())
        if (control->Native().window == window || IsChild(control->Native().window, window))
            return &control->Native();
    return nullptr;
}

// The radio buttons in creation order, which is the order the arrows follow.
void moveAlongRadioButtons(TNativeForm& form, const TNativeControl& from, bool backwards)
{
    std::vector<TNativeControl*> group;
    for (const auto& control : form.form->Controls())
        if (control->Kind() == TControlKind::RadioButton)
            group.push_back(&control->Native());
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

void FocusControl(const TNativeControl& control)
{
    // What the system's dialog manager does for a box that asks for it.
    if (SendMessageW(control.window, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
        SendMessageW(control.window, EM_SETSEL, 0, -1);
    SetFocus(control.window);
    ScrollIntoView(control);
}

void FocusNextControl(TNativeForm& form, HWND from, bool backwards)
{
    // Only a shown form's controls take the keyboard.
    if (!IsWindowVisible(form.window))
        return;
    const TNativeControl* current = controlOf(form, from);
    if (TControl* next = form.form->NextControl(current ? current->control : nullptr, backwards))
        FocusControl(next->Native());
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
        if (!focused || focused->Kind() != TControlKind::RadioButton)
            return false;
        SendMessageW(form->window, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
        moveAlongRadioButtons(*form, *focused,
                              message.wParam == VK_UP || message.wParam == VK_LEFT);
        return true;
    default:
        return false;
    }
}
