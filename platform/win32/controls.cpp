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
TNativePart<TNativeControl> make(TControl& control, const wchar_t* className, DWORD style,
                                 DWORD exStyle = 0, const String& text = {})
{
    TNativeForm& form = control.Owner().Native();
    const auto id = static_cast<INT_PTR>(firstControlId + control.Owner().Controls().size());
    const UINT dpi = form.dpi;
    const TBounds& b = control.Bounds();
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
    return TNativePart<TNativeControl>(new TNativeControl(form, control, window));
}

// The system's auto radio buttons clear the others of their group, which the dialog manager
// takes from the stacking order: from a control with WS_GROUP down to the next one. A new radio
// button is the topmost control (see TControl's constructor), so the group runs from it down to the
// first one, whatever stands between, and ends at the control beneath the first one.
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

} // namespace

TNativeControl* ControlOf(HWND window)
{
    TNativeForm* form = window ? FormOf(GetParent(window)) : nullptr;
    if (!form)
        return nullptr;
    for (const auto& control : form->form->Controls())
        if (control->Native().window == window)
            return &control->Native();
    return nullptr;
}

void HoldControls(TNativeForm& form, bool held)
{
    for (const auto& control : form.form->Controls()) {
        if (control->Kind() == TControlKind::Label)
            continue;
        if (held)
            SetWindowSubclass(control->Native().window, heldWhileBoxOpen, heldId, 0);
        else
            RemoveWindowSubclass(control->Native().window, heldWhileBoxOpen, heldId);
    }
}

TNativeControl::~TNativeControl()
{
    form.hints.Forget(window);
    ClearAnnotations(window);
    DestroyWindow(window);
}

void TNativeEnd::operator()(TNativeControl* control) const
{
    delete control;
}

TNativePart<TNativeControl> NativeControl(TControl& control, const String& caption)
{
    TNativePart<TNativeControl> native;
    switch (control.Kind()) {
    case TControlKind::Label:
        // As drawn by the program: one line, clipped at the label's edge, never a prefix.
        native = make(control, L"STATIC", SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0, caption);
        break;
    case TControlKind::Button:
        native = make(control, L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0, caption);
        break;
    case TControlKind::RadioButton:
        native = make(control, L"BUTTON", BS_AUTORADIOBUTTON, 0, caption);
        break;
    case TControlKind::CheckBox:
        native = make(control, L"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, 0, caption);
        break;
    case TControlKind::Edit:
        native = make(control, L"EDIT", ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE);
        // 0 lifts the system's default limit of 32767 characters.
        SendMessageW(native->window, EM_SETLIMITTEXT, 0, 0);
        break;
    case TControlKind::Memo:
        // Lines wrap at the right edge: no horizontal scrolling, and no scroll bars.
        native = make(control, L"EDIT",
                      ES_LEFT | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_TABSTOP,
                      WS_EX_CLIENTEDGE);
        SetWindowSubclass(native->window, reminderKeys, reminderKeysId, 0);
        SendMessageW(native->window, EM_SETLIMITTEXT, 0, 0);
        break;
    }
    ApplyFont(*native);
    return native;
}

void NativeStackUnder(TControl& control, const TControl* above)
{
    TNativeControl& native = control.Native();
    const HWND after = above ? above->Native().window : HWND_TOP;
    // A new window may stand there already.
    const HWND previous = GetWindow(native.window, GW_HWNDPREV);
    if (above ? previous != after : previous != nullptr)
        SetWindowPos(native.window, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // The group follows the stacking.
    if (control.Kind() == TControlKind::RadioButton)
        joinRadioGroup(native);
}

void NativePlace(TControl& control)
{
    PlaceControl(control.Native());
    ControlMoved(control.Native().form);
}

void NativeVisible(TControl& control)
{
    ShowWindow(control.Native().window, control.Visible() ? SW_SHOWNA : SW_HIDE);
}

bool NativeHasKeyboard(const TControl& control)
{
    HWND focused = GetFocus();
    HWND window = control.Native().window;
    return focused && (focused == window || IsChild(window, focused));
}

void NativeTabTo(TControl& next, TControl&)
{
    FocusControl(next.Native());
}

void NativeFontHeight(TControl& control)
{
    ApplyFont(control.Native());
}

String NativeText(const TControl& control)
{
    const String text = windowText(control.Native().window);
    if (control.Kind() != TControlKind::Memo)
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

bool NativeChecked(const TControl& control)
{
    return SendMessageW(control.Native().window, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void NativeHint(TControl& control)
{
    TNativeForm& form = control.Native().form;
    form.hints.Hint(form.window, control.Native().window, wide(control.Hint()));
}

void NativeAccessibleName(TControl& control)
{
    AnnotateName(control.Native().window, wide(control.AccessibleName()));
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
    if (control.Kind() != TControlKind::Label) {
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

void NativeTabStop(TControl& control)
{
    setTabStop(control.Native().window, control.TabStop());
}

// The form paints the memo's background (see the form's WM_CTLCOLOREDIT).
void NativeColor(TMemo& memo)
{
    InvalidateRect(memo.Native().window, nullptr, TRUE);
}

void NativeMaxLength(TMemo& memo)
{
    SendMessageW(memo.Native().window, EM_SETLIMITTEXT,
                 static_cast<WPARAM>(std::max(memo.MaxLength(), 0)), 0);
}
