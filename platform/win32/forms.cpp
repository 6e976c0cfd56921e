#include "native.h"

#include "annotation.h"
#include "keyboard.h"
#include "scaling.h"
#include "widetext.h"

#include "platform/controls.h"
#include "platform/implementation.h"

#include <commctrl.h>

#include <cctype>
#include <system_error>

namespace {

constexpr wchar_t formClassName[] = L"CalsignoForm";
// The style of a form's frame: sizeable, with minimise and maximise buttons.
constexpr DWORD formStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr DWORD formExStyle = 0;
// Posted once the form is shown: what only matters once the pupil sees the window (its hints,
// the names screen readers take) is made then, not before it comes up.
constexpr UINT shownMessage = WM_APP;

LRESULT CALLBACK formProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

ATOM formClass()
{
    static const ATOM atom = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = formProcedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = formClassName;
        return RegisterClassExW(&windowClass);
    }();
    return atom;
}

BOOL CALLBACK noteFirstName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR found)
{
    auto* first = reinterpret_cast<std::wstring*>(found);
    *first = IS_INTRESOURCE(name) ? L"#" + std::to_wstring(reinterpret_cast<UINT_PTR>(name))
                                  : std::wstring(name);
    return FALSE;
}

// The program's own icon, which Explorer shows for its file: the first in its resources.
const std::wstring& programIconName()
{
    static const std::wstring name = [] {
        std::wstring first;
        EnumResourceNamesW(GetModuleHandleW(nullptr), RT_GROUP_ICON, noteFirstName,
                           reinterpret_cast<LONG_PTR>(&first));
        return first;
    }();
    return name;
}

HICON loadIcon(const std::wstring& name, int metric, UINT dpi)
{
    if (name.empty())
        return nullptr;
    const int size = GetSystemMetricsForDpi(metric, dpi);
    // The image of the icon's size, or the nearest one scaled.
    return static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), name.c_str(), IMAGE_ICON, size, size, 0));
}

// The window's icon in its title bar; the program's own icon where the desktop shows the
// program (the taskbar, Alt+Tab).
void applyIcons(TNativeForm& form)
{
    // As the resources name it: in capitals, with "_" for "-", which a name cannot hold.
    std::wstring name;
    for (const char c : form.form->Icon())
        name += c == '-' ? L'_' : static_cast<wchar_t>(std::toupper(static_cast<unsigned char>(c)));
    HICON small = loadIcon(name, SM_CXSMICON, form.dpi);
    HICON big = loadIcon(programIconName(), SM_CXICON, form.dpi);
    SendMessageW(form.window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
    SendMessageW(form.window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    for (HICON old : {form.smallIcon, form.bigIcon})
        if (old)
            DestroyIcon(old);
    form.smallIcon = small;
    form.bigIcon = big;
}

// The frame around the client area the program asks for, where the program puts it; where it
// gives one coordinate only, the other stays the desktop's.
void placeFrame(TNativeForm& form)
{
    const TForm& asked = *form.form;
    RECT frame{0, 0, scaled(asked.ClientWidth(), form.dpi), scaled(asked.ClientHeight(), form.dpi)};
    AdjustWindowRectExForDpi(&frame, formStyle, FALSE, formExStyle, form.dpi);
    RECT now;
    GetWindowRect(form.window, &now);
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    if (!asked.Left() && !asked.Top())
        flags |= SWP_NOMOVE;
    if (asked.ClientWidth() <= 0 || asked.ClientHeight() <= 0)
        flags |= SWP_NOSIZE;
    SetWindowPos(form.window, nullptr, asked.Left().value_or(now.left),
                 asked.Top().value_or(now.top), frame.right - frame.left, frame.bottom - frame.top,
                 flags);
}

bool canTakeFocus(const TNativeForm& form, HWND control)
{
    return control && IsChild(form.window, control) && IsWindowVisible(control) &&
           IsWindowEnabled(control);
}

void restoreFocus(TNativeForm& form)
{
    if (canTakeFocus(form, form.focus))
        SetFocus(form.focus);
    else
        FocusNextControl(form, nullptr, false);
}

// Enter presses the button that has the keyboard, as Space does: the dialog manager asks the
// form for its default button, and the form names that one, or none.
LRESULT defaultButton(const TNativeForm& form)
{
    const TNativeControl* focused = ControlOf(GetFocus());
    if (!focused || &focused->form != &form || focused->Kind() != TControlKind::Button)
        return 0;
    return MAKELRESULT(GetDlgCtrlID(focused->window), DC_HASDEFID);
}

void commanded(TNativeForm& form, WPARAM wParam, LPARAM lParam)
{
    auto* child = reinterpret_cast<HWND>(lParam);
    TNativeControl* control = ControlOf(child);
    // The dialog manager's own commands (IDOK for Enter where no button has the keyboard,
    // IDCANCEL for Esc) name no control of ours: the window has no default or cancel button.
    if (!control || &control->form != &form || HIWORD(wParam) != BN_CLICKED ||
        LOWORD(wParam) != GetDlgCtrlID(child))
        return;
    if (control->Kind() == TControlKind::Button)
        static_cast<TButton*>(control->control)->Click();
    else if (control->Kind() == TControlKind::RadioButton)
        static_cast<TRadioButton*>(control->control)->GroupToggled();
}

// The face's colour and the text's that goes with it, both the system's: a control that is
// given its background draws its text in whatever colour the context has, black unless set,
// which a dark high-contrast face would swallow.
HBRUSH onFace(HDC context)
{
    SetTextColor(context, GetSysColor(COLOR_BTNTEXT));
    SetBkColor(context, GetSysColor(COLOR_BTNFACE));
    return GetSysColorBrush(COLOR_BTNFACE);
}

LRESULT controlColor(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const TNativeControl* control = ControlOf(reinterpret_cast<HWND>(lParam));
    auto* context = reinterpret_cast<HDC>(wParam);
    // Labels, radio buttons and the check box stand on the form's own face.
    if (message == WM_CTLCOLORSTATIC || message == WM_CTLCOLORBTN)
        return reinterpret_cast<LRESULT>(onFace(context));
    const auto* memo = control ? dynamic_cast<const TMemo*>(control->control) : nullptr;
    if (memo && memo->Color() == clBtnFace)
        return reinterpret_cast<LRESULT>(onFace(context));
    return DefWindowProcW(window, message, wParam, lParam);
}

// The size of the frame for a new DPI, which keeps the client area's size in pixels at 96 DPI.
void sizeForDpi(const TNativeForm& form, UINT dpi, SIZE& size)
{
    RECT client;
    GetClientRect(form.window, &client);
    RECT frame{0, 0, scaled(MulDiv(client.right, USER_DEFAULT_SCREEN_DPI, form.dpi), dpi),
               scaled(MulDiv(client.bottom, USER_DEFAULT_SCREEN_DPI, form.dpi), dpi)};
    AdjustWindowRectExForDpi(&frame, formStyle, FALSE, formExStyle, dpi);
    size = {frame.right - frame.left, frame.bottom - frame.top};
}

void dpiChanged(TNativeForm& form, UINT dpi, const RECT& suggested)
{
    form.dpi = dpi;
    SetWindowPos(form.window, nullptr, suggested.left, suggested.top,
                 suggested.right - suggested.left, suggested.bottom - suggested.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    LayOutAgain(form);
    applyIcons(form);
}

LRESULT CALLBACK formProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        auto* form = static_cast<TNativeForm*>(creation->lpCreateParams);
        form->window = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
        return DefWindowProcW(window, message, wParam, lParam);
    }
    auto* form = reinterpret_cast<TNativeForm*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!form)
        return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
    case WM_COMMAND:
        commanded(*form, wParam, lParam);
        return 0;
    case DM_GETDEFID:
        return defaultButton(*form);
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
        return controlColor(window, message, wParam, lParam);
    case WM_SYSCOLORCHANGE:
        PassColorChange(window);
        return 0;
    case WM_SIZE:
        UpdateScrollBars(*form);
        return 0;
    case WM_HSCROLL:
    case WM_VSCROLL: {
        const int bar = message == WM_HSCROLL ? SB_HORZ : SB_VERT;
        ScrollBy(*form, bar, ScrollStep(*form, bar, LOWORD(wParam), HIWORD(wParam)));
        return 0;
    }
    case WM_MOUSEWHEEL: {
        UINT lines = 3;
        SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
        const int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
        ScrollBy(*form, SB_VERT,
                 -notches * static_cast<int>(lines) * ScrollStep(*form, SB_VERT, SB_LINEDOWN, 0));
        return 0;
    }
    case WM_GETDPISCALEDSIZE:
        sizeForDpi(*form, static_cast<UINT>(wParam), *reinterpret_cast<SIZE*>(lParam));
        return TRUE;
    case WM_DPICHANGED:
        dpiChanged(*form, HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_ACTIVATE:
        // A plain window does not keep its focused control when it loses the keyboard to a
        // box or another program, as a dialog does: the form keeps it itself.
        if (LOWORD(wParam) == WA_INACTIVE) {
            if (HWND focused = GetFocus(); canTakeFocus(*form, focused))
                form->focus = focused;
        } else if (!HIWORD(wParam)) {
            restoreFocus(*form);
        }
        return 0;
    case WM_SETFOCUS:
        restoreFocus(*form);
        return 0;
    case shownMessage:
        form->hints.Start(window);
        StartAnnotations();
        return 0;
    case WM_CLOSE:
        // The form itself lives as long as the application; the loop ends with the main one.
        ShowWindow(window, SW_HIDE);
        if (form->form->IsMain())
            PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace

void PassColorChange(HWND window)
{
    EnumChildWindows(
        window,
        [](HWND child, LPARAM) {
            SendMessageW(child, WM_SYSCOLORCHANGE, 0, 0);
            return TRUE;
        },
        0);
}

TNativeForm* FormOf(HWND window)
{
    if (!window || GetClassLongPtrW(window, GCW_ATOM) != formClass())
        return nullptr;
    return reinterpret_cast<TNativeForm*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

TNativePart<TNativeForm> NativeForm(TForm& form)
{
    TNativePart<TNativeForm> native(new TNativeForm);
    native->form = &form;
    CreateWindowExW(formExStyle, MAKEINTATOM(formClass()), L"", formStyle, CW_USEDEFAULT,
                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                    GetModuleHandleW(nullptr), native.get());
    if (!native->window)
        throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                                "CreateWindowExW");
    native->dpi = GetDpiForWindow(native->window);
    native->fonts.Dpi(native->dpi);
    AnnotateLanguage(native->window);
    return native;
}

void TNativeEnd::operator()(TNativeForm* form) const
{
    form->hints.Destroy();
    DestroyWindow(form->window);
    for (HICON icon : {form->smallIcon, form->bigIcon})
        if (icon)
            DestroyIcon(icon);
    delete form;
}

void NativeCaption(TForm& form)
{
    SetWindowTextW(form.Native().window, wide(form.Caption()).c_str());
}

// Until it is shown the form only holds where it goes, and goes there at once as it comes up.
// The client area is the form's, whatever the frame: the designed outer 569 x 411 held a
// 561 x 384 client area within borders of 4 pixels and a caption of 23, and the frame of
// Windows 10 and 11 is drawn wider or narrower around the same client area.
void NativePlace(TForm& form)
{
    if (IsWindowVisible(form.Native().window))
        placeFrame(form.Native());
}

void NativeFont(TForm& form)
{
    form.Native().fonts.Face(form.Faces());
    for (const auto& control : form.Controls())
        ApplyFont(control->Native());
}

void NativeIcon(TForm& form)
{
    applyIcons(form.Native());
}

void NativeActiveControl(TForm& form)
{
    TNativeForm& native = form.Native();
    native.focus = form.ActiveControl() ? form.ActiveControl()->Native().window : nullptr;
    if (IsWindowVisible(native.window))
        SetFocus(native.focus);
}

// The form's own keys follow the form's tab order (HandleFormKey).
void NativeTabOrder(TForm&) {}

void NativeShow(TForm& form)
{
    TNativeForm& native = form.Native();
    placeFrame(native);
    // Placed on a monitor of another DPI than the one it was made on.
    if (const UINT dpi = GetDpiForWindow(native.window); dpi != native.dpi) {
        native.dpi = dpi;
        placeFrame(native);
        LayOutAgain(native);
        applyIcons(native);
    }
    UpdateScrollBars(native);
    // As the launcher asks: normal, minimised or maximised.
    ShowWindow(native.window, form.IsMain() ? SW_SHOWDEFAULT : SW_SHOWNORMAL);
    PostMessageW(native.window, shownMessage, 0, 0);
    // Without a window manager's answer the window may not be active yet; the active control
    // has the keyboard from the start, so that Enter presses it.
    SetForegroundWindow(native.window);
    restoreFocus(native);
}

void NativeClose(TForm& form)
{
    SendMessageW(form.Native().window, WM_CLOSE, 0, 0);
}
