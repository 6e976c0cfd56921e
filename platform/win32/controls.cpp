#include "native.h"

#include "platform/implementation.h"

#include "annotation.h"
#include "keyboard.h"
#include "scaling.h"
#include "widetext.h"

#include "platform/dialogs.h"

#include <commctrl.h>

#include <algorithm>
#include <system_error>

namespace {

// Child window identifiers: above those of the dialog manager's own commands (IDOK, IDCANCEL).
constexpr int firstControlId = 100;
constexpr UINT_PTR reminderKeysId = 1;
constexpr UINT_PTR heldId = 2;

// What changes a control's state or text, whoever sends it: a screen reader's or voice
// control's action reaches a control through these (a click, a check, a text set) even while
// the window is disabled behind a box.
bool changesTheControl(UINT message)
{
    switch (message) {
    case BM_CLICK:
    case BM_SETCHECK:
    case BM_SETSTATE:
    case WM_SETTEXT:
    case EM_REPLACESEL:
    case EM_UNDO:
    case WM_UNDO:
    case WM_PASTE:
    case WM_CUT:
    case WM_CLEAR:
    case WM_CHAR:
        return true;
    default:
        return false;
    }
}

// While a box is open the window's controls stay as they are, and no handler starts. Put on the
// controls only while one is open, so that it costs the start nothing.
LRESULT CALLBACK heldWhileBoxOpen(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                  DWORD_PTR)
{
    if (BoxIsOpen() && changesTheControl(message))
        return 0;
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(window, heldWhileBoxOpen, heldId);
    return DefSubclassProc(window, message, wParam, lParam);
}

// A new system control on the form's client area, shown, for a control to own.
TNativePart<TNativeControl> make(TForm* owner, const TBounds& b, TControlKind kind,
                                 const wchar_t* className, DWORD style, DWORD exStyle = 0,
                                 const String& text = {})
{
    TNativeForm& form = owner->Native();
    const auto id = static_cast<INT_PTR>(firstControlId + form.controls.size());
    const UINT dpi = form.dpi;
    // Made where it stands; controls that overlap paint in their stacking order.
    HWND window = CreateWindowExW(
        exStyle, className, wide(text).c_str(), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style,
        scaled(b.left, dpi) - form.scroll.x, scaled(b.top, dpi) - form.scroll.y,
        scaled(b.width, dpi), scaled(b.height, dpi), form.window, reinterpret_cast<HMENU>(id),
        GetModuleHandleW(nullptr), nullptr);
    if (!window)
        throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                                "CreateWindowExW");
    AnnotateLanguage(window);
    return TNativePart<TNativeControl>(new TNativeControl(form, kind, window));
}

// A later control lies above an earlier one, and the labels beneath all the others, as if
// painted on the form itself.
void stack(TNativeControl& control)
{
    HWND after = HWND_TOP;
    if (control.kind == TControlKind::Label) {
        const auto& all = control.form.controls;
        const auto lowest = std::find_if(all.begin(), all.end(), [](const TNativeControl* c) {
            return c->kind != TControlKind::Label;
        });
        if (lowest != all.end())
            after = (*lowest)->window;
    }
    // A new window may stand there already.
    const HWND above = GetWindow(control.window, GW_HWNDPREV);
    if (after == HWND_TOP ? above != nullptr : above != after)
        SetWindowPos(control.window, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// The system's auto radio buttons clear the others of their group, which the dialog manager
// takes from the stacking order: from a control with WS_GROUP down to the next one. A new radio
// button is the topmost control (see stack), so the group runs from it down to the first one,
// whatever stands between, and ends at the control beneath the first one.
void joinRadioGroup(TNativeControl& radio)
{
    TNativeForm& form = radio.form;
    auto setGroup = [](HWND window, bool group) {
        const LONG style = GetWindowLongW(window, GWL_STYLE);
        SetWindowLongW(window, GWL_STYLE, group ? style | WS_GROUP : style & ~WS_GROUP);
    };
    if (form.topRadio)
        setGroup(form.topRadio, false);
    else if (HWND beneath = GetWindow(radio.window, GW_HWNDNEXT))
        setGroup(beneath, true);
    setGroup(radio.window, true);
    form.topRadio = radio.window;
}

void setTabStop(HWND window, bool stop)
{
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    SetWindowLongW(window, GWL_STYLE, stop ? style | WS_TABSTOP : style & ~WS_TABSTOP);
}

String windowText(HWND window)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return narrow(text);
}

// Enter starts a new line in the course reminder; Esc and Tab belong to the window, as in
// every other box. The system's multi-line box asks for every key, and in a dialog ends it at
// Esc; entered with Tab, it would select the whole reminder, which a key would then replace.
LRESULT CALLBACK reminderKeys(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                              DWORD_PTR)
{
    if (message == WM_GETDLGCODE) {
        LRESULT code = DefSubclassProc(window, message, wParam, lParam);
        code &= ~static_cast<LRESULT>(DLGC_WANTALLKEYS | DLGC_WANTTAB | DLGC_HASSETSEL);
        const auto* key = reinterpret_cast<const MSG*>(lParam);
        if (key && key->message == WM_KEYDOWN && key->wParam == VK_RETURN)
            code |= DLGC_WANTALLKEYS;
        return code;
    }
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(window, reminderKeys, reminderKeysId);
    return DefSubclassProc(window, message, wParam, lParam);
}

// The system's boxes part lines with CR LF, and show a lone LF as nothing.
std::wstring withSystemLineBreaks(const String& text)
{
    std::wstring lines;
    for (const wchar_t c : wide(text)) {
        if (c == L'\n')
            lines += L'\r';
        lines += c;
    }
    return lines;
}

bool checked(const TControl* control)
{
    return SendMessageW(control->Native().window, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

} // namespace

TNativeControl* ControlOf(HWND window)
{
    TNativeForm* form = window ? FormOf(GetParent(window)) : nullptr;
    if (!form)
        return nullptr;
    const auto found =
        std::find_if(form->controls.begin(), form->controls.end(),
                     [window](const TNativeControl* c) { return c->window == window; });
    return found == form->controls.end() ? nullptr : *found;
}

void HoldControls(TNativeForm& form, bool held)
{
    for (const TNativeControl* control : form.controls) {
        if (control->kind == TControlKind::Label)
            continue;
        if (held)
            SetWindowSubclass(control->window, heldWhileBoxOpen, heldId, 0);
        else
            RemoveWindowSubclass(control->window, heldWhileBoxOpen, heldId);
    }
}

TNativeControl::~TNativeControl()
{
    form.controls.erase(std::remove(form.controls.begin(), form.controls.end(), this),
                        form.controls.end());
    form.tabOrder.erase(std::remove(form.tabOrder.begin(), form.tabOrder.end(), this),
                        form.tabOrder.end());
    form.hints.Forget(window);
    ClearAnnotations(window);
    DestroyWindow(window);
}

void TNativeEnd::operator()(TNativeControl* control) const
{
    delete control;
}

void NativeControlMade(TControl& control)
{
    TNativeControl& native = control.Native();
    native.control = &control;
    stack(native);
    if (native.kind == TControlKind::RadioButton)
        joinRadioGroup(native);
    native.form.controls.push_back(&native);
    ApplyFont(native);
    ControlMoved(native.form);
}

void NativePlace(TControl& control)
{
    PlaceControl(control.Native());
    ControlMoved(control.Native().form);
}

void NativeVisible(TControl& control, bool visible)
{
    ShowWindow(control.Native().window, visible ? SW_SHOWNA : SW_HIDE);
}

bool NativeHasKeyboard(const TControl& control)
{
    HWND focused = GetFocus();
    HWND window = control.Native().window;
    return focused && (focused == window || IsChild(window, focused));
}

void NativeKeyboardAfter(TControl& control)
{
    FocusNextControl(control.Native().form, control.Native().window, false);
}

void NativeFontHeight(TControl& control, int pixels)
{
    control.Native().fontPixels = pixels;
    ApplyFont(control.Native());
}

String NativeText(const TControl& control)
{
    const String text = windowText(control.Native().window);
    if (control.Native().kind != TControlKind::Memo)
        return text;
    String lines;
    lines.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            lines += text[i];
    return lines;
}

void NativeText(TControl& control, const String& text)
{
    SetWindowTextW(control.Native().window, withSystemLineBreaks(text).c_str());
}

TSize NativeCaptionSize(const TLabel& label)
{
    const TNativeControl& native = label.Native();
    const std::wstring text = wide(windowText(native.window));
    HDC context = GetDC(native.window);
    const HGDIOBJ previous = SelectObject(
        context, reinterpret_cast<HFONT>(SendMessageW(native.window, WM_GETFONT, 0, 0)));
    RECT extent{};
    DrawTextW(context, text.c_str(), static_cast<int>(text.size()), &extent,
              DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS);
    SelectObject(context, previous);
    ReleaseDC(native.window, context);
    return {unscaledUp(extent.right, native.form.dpi), unscaledUp(extent.bottom, native.form.dpi)};
}

void TControl::Hint(const String& text)
{
    native->form.hints.Hint(native->form.window, native->window, wide(text));
    AnnotateDescription(native->window, wide(text));
}

void TControl::AccessibleName(const String& name)
{
    AnnotateName(native->window, wide(name));
}

void NativeDescription(TControl& control, const String& text)
{
    HWND window = control.Native().window;
    AnnotateDescription(window, wide(text));
    NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, window, OBJID_CLIENT, CHILDID_SELF);
}

// Active Accessibility has no group of sibling controls, nor a relation that names one, and
// UI Automation's LabeledBy is an element that annotations cannot give: the radio buttons keep
// their own names.
void NativeNameRadioGroup(TLabel&) {}

void NativeAnnounce(TControl& control, const String& text)
{
    HWND window = control.Native().window;
    if (control.Native().kind != TControlKind::Label) {
        // A button keeps its name: screen readers say the new description of the control that
        // has the keyboard, the button just pressed.
        NativeDescription(control, text);
        return;
    }
    // Screen readers read a live region's name when told that it changed: the label is named
    // by what it says, in words.
    AnnotateName(window, wide(text));
    AnnotateLiveRegion(window);
    NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, window, OBJID_CLIENT, CHILDID_SELF);
}

TLabel::TLabel(TForm* owner, const TBounds& bounds, const String& caption)
    : TControl(owner,
               // As drawn by the program: one line, clipped at the label's edge, never a prefix.
               make(owner, bounds, TControlKind::Label, L"STATIC", SS_LEFTNOWORDWRAP | SS_NOPREFIX,
                    0, caption),
               bounds)
{}

TButton::TButton(TForm* owner, const TBounds& bounds, const String& caption)
    : TControl(owner,
               make(owner, bounds, TControlKind::Button, L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0,
                    caption),
               bounds)
{}

TNativePart<TNativeControl> NativeRadioButton(TForm* owner, const TBounds& bounds,
                                              const String& caption)
{
    return make(owner, bounds, TControlKind::RadioButton, L"BUTTON", BS_AUTORADIOBUTTON, 0,
                caption);
}

void NativeTabStop(TRadioButton& radio, bool stop)
{
    setTabStop(radio.Native().window, stop);
}

bool TRadioButton::Checked() const
{
    return checked(this);
}

TCheckBox::TCheckBox(TForm* owner, const TBounds& bounds, const String& caption)
    : TControl(owner,
               make(owner, bounds, TControlKind::CheckBox, L"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP,
                    0, caption),
               bounds)
{}

bool TCheckBox::Checked() const
{
    return checked(this);
}

TEdit::TEdit(TForm* owner, const TBounds& bounds)
    : TControl(owner,
               make(owner, bounds, TControlKind::Edit, L"EDIT",
                    ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE),
               bounds)
{
    // 0 lifts the system's default limit of 32767 characters.
    SendMessageW(Native().window, EM_SETLIMITTEXT, 0, 0);
}

TMemo::TMemo(TForm* owner, const TBounds& bounds)
    : TControl(owner,
               // Lines wrap at the right edge: no horizontal scrolling, and no scroll bars.
               make(owner, bounds, TControlKind::Memo, L"EDIT",
                    ES_LEFT | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_TABSTOP,
                    WS_EX_CLIENTEDGE),
               bounds)
{
    SetWindowSubclass(Native().window, reminderKeys, reminderKeysId, 0);
    SendMessageW(Native().window, EM_SETLIMITTEXT, 0, 0);
}

void TMemo::Color(TColor color)
{
    Native().color = color;
    InvalidateRect(Native().window, nullptr, TRUE);
}

void TMemo::MaxLength(int characters)
{
    SendMessageW(Native().window, EM_SETLIMITTEXT, static_cast<WPARAM>(std::max(characters, 0)), 0);
}
