#include "native.h"

#include "annotation.h"
#include "scaling.h"
#include "widetext.h"

#include "platform/boxfit.h"
#include "platform/implementation.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

namespace {

// The box's measures in pixels at 96 DPI.
constexpr int paddingPx = 12;
constexpr int iconGapPx = 12;
constexpr int buttonWidthPx = 88;
constexpr int buttonHeightPx = 26;
constexpr int footerPaddingPx = 10;

constexpr DWORD boxStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFOREGROUND;
constexpr DWORD boxExStyle = WS_EX_DLGMODALFRAME;
// The text is drawn as the system's multi-line boxes draw theirs: words wrapped, no prefix,
// and the box sized to what this measures.
constexpr UINT textFormat = DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS | DT_EDITCONTROL;

// A dialog template with no controls: the box makes its own, sized for its text.
struct alignas(DWORD) BoxTemplate
{
    DLGTEMPLATE header{boxStyle, boxExStyle, 0, 0, 0, 0, 0};
    WORD menu = 0;
    WORD windowClass = 0;
    WORD title = 0;
};

struct Box
{
    TBoxKind kind;
    std::wstring caption;
    // What the box may draw: the drawn text, then ever shorter forms of it.
    std::vector<std::wstring> drawn;
    std::wstring heard;
    HWND owner;
    HWND text = nullptr;
    HWND icon = nullptr;
    HWND ok = nullptr;
    HFONT font = nullptr;
    HICON stop = nullptr;
    int footerTop = 0;

    ~Box()
    {
        if (font)
            DeleteObject(font);
        if (stop)
            DestroyIcon(stop);
    }
};

SIZE measure(HFONT font, const std::wstring& text, int width, UINT format)
{
    HDC context = GetDC(nullptr);
    const HGDIOBJ previous = SelectObject(context, font);
    RECT extent{0, 0, width, 0};
    DrawTextW(context, text.empty() ? L" " : text.c_str(), -1, &extent, format | DT_CALCRECT);
    SelectObject(context, previous);
    ReleaseDC(nullptr, context);
    return {extent.right, extent.bottom};
}

RECT workArea(HWND window)
{
    MONITORINFO monitor{sizeof monitor, {}, {}, 0};
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    return monitor.rcWork;
}

struct Measures
{
    SIZE text;
    SIZE client;
    SIZE frame;
    // The "OK" within the frame.
    RECT ok;
};

Measures measureBox(const Box& box, const std::wstring& text, UINT dpi,
                    const NONCLIENTMETRICSW& metrics, const RECT& screen)
{
    const int padding = scaled(paddingPx, dpi);
    const int iconSize = box.icon ? GetSystemMetricsForDpi(SM_CXICON, dpi) : 0;
    const int iconRoom = box.icon ? iconSize + scaled(iconGapPx, dpi) : 0;
    const SIZE drawn =
        measure(box.font, text, BoxWrapWidth(screen.right - screen.left), textFormat);
    // Wide enough for the caption to be read beside the close button, and for the button.
    HFONT captionFont = CreateFontIndirectW(&metrics.lfCaptionFont);
    const SIZE caption = measure(captionFont, box.caption, 0, DT_SINGLELINE | DT_NOPREFIX);
    DeleteObject(captionFont);
    const int footer = 2 * scaled(footerPaddingPx, dpi) + scaled(buttonHeightPx, dpi);
    const int width =
        std::max({padding + iconRoom + static_cast<int>(drawn.cx) + padding,
                  BoxCaptionWidth(caption.cx, 2 * GetSystemMetricsForDpi(SM_CXSIZE, dpi), padding),
                  scaled(buttonWidthPx, dpi) + 2 * scaled(footerPaddingPx, dpi)});
    const int height = 2 * padding + std::max<int>(drawn.cy, iconSize) + footer;
    RECT frame{0, 0, width, height};
    AdjustWindowRectExForDpi(&frame, boxStyle, FALSE, boxExStyle, dpi);
    // The client area starts where the frame's border and caption end.
    const int okLeft =
        width - scaled(footerPaddingPx, dpi) - scaled(buttonWidthPx, dpi) - frame.left;
    const int okTop =
        height - scaled(footerPaddingPx, dpi) - scaled(buttonHeightPx, dpi) - frame.top;
    return {
        drawn,
        {width, height},
        {frame.right - frame.left, frame.bottom - frame.top},
        {okLeft, okTop, okLeft + scaled(buttonWidthPx, dpi), okTop + scaled(buttonHeightPx, dpi)}};
}

// Lays the box out for a DPI with the text and at the place that FitBox chooses, on the screen
// that holds the program's window.
void layOut(Box& box, HWND dialog, UINT dpi)
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi);
    if (box.font)
        DeleteObject(box.font);
    box.font = CreateFontIndirectW(&metrics.lfMessageFont);
    for (HWND control : {box.text, box.ok})
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(box.font), FALSE);

    const RECT screen = workArea(box.owner ? box.owner : dialog);
    Measures measures{};
    const TBoxPlace place =
        FitBox(box.drawn.size(),
               [&](std::size_t text) {
                   measures = measureBox(box, box.drawn[text], dpi, metrics, screen);
                   const RECT& ok = measures.ok;
                   return TBoxShape{measures.frame.cx,
                                    measures.frame.cy,
                                    {ok.left, ok.top, ok.right - ok.left, ok.bottom - ok.top}};
               },
               {screen.left, screen.top, screen.right - screen.left, screen.bottom - screen.top});
    const std::wstring& text = box.drawn[place.text];
    SetWindowTextW(box.text, text.c_str());
    // What the box draws may be shortened or carry marks of direction: a screen reader hears
    // the whole text as it is.
    ClearAnnotations(box.text);
    if (box.heard != text)
        AnnotateName(box.text, box.heard);

    const int padding = scaled(paddingPx, dpi);
    const int iconSize = box.icon ? GetSystemMetricsForDpi(SM_CXICON, dpi) : 0;
    const int iconRoom = box.icon ? iconSize + scaled(iconGapPx, dpi) : 0;
    const int body = std::max<int>(measures.text.cy, iconSize);
    const int buttonWidth = scaled(buttonWidthPx, dpi), buttonHeight = scaled(buttonHeightPx, dpi);
    const int footerPadding = scaled(footerPaddingPx, dpi);
    box.footerTop = padding + body + padding;
    if (box.icon)
        SetWindowPos(box.icon, nullptr, padding, padding, iconSize, iconSize,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(box.text, nullptr, padding + iconRoom, padding + (body - measures.text.cy) / 2,
                 measures.text.cx, measures.text.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(box.ok, nullptr, measures.client.cx - footerPadding - buttonWidth,
                 box.footerTop + footerPadding, buttonWidth, buttonHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(dialog, nullptr, place.left, place.top, measures.frame.cx, measures.frame.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(dialog, nullptr, TRUE);
}

void makeControls(Box& box, HWND dialog)
{
    HINSTANCE instance = GetModuleHandleW(nullptr);
    SetWindowTextW(dialog, box.caption.c_str());
    if (box.kind == TBoxKind::Error) {
        box.icon = CreateWindowExW(0, L"STATIC", nullptr,
                                   WS_CHILD | WS_VISIBLE | SS_ICON | SS_REALSIZECONTROL, 0, 0, 0, 0,
                                   dialog, nullptr, instance, nullptr);
    }
    // The text is data: no character of it is taken as a prefix or markup.
    box.text = CreateWindowExW(0, L"STATIC", nullptr,
                               WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX | SS_EDITCONTROL, 0, 0,
                               0, 0, dialog, nullptr, instance, nullptr);
    box.ok = CreateWindowExW(
        0, L"BUTTON", L"OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 0, 0, 0,
        dialog, reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDOK)), instance, nullptr);
    // Both the default and the cancel button: Enter, Esc, Space, a click and the close button.
    SendMessageW(dialog, DM_SETDEFID, IDOK, 0);
    for (HWND window : {dialog, box.text, box.ok})
        AnnotateLanguage(window);
}

void loadStopIcon(Box& box, UINT dpi)
{
    if (!box.icon)
        return;
    const int size = GetSystemMetricsForDpi(SM_CXICON, dpi);
    // The system's own stop icon, at the size of the DPI.
    const auto stop = static_cast<HICON>(LoadImageW(nullptr, IDI_ERROR, IMAGE_ICON, size, size, 0));
    SendMessageW(box.icon, STM_SETICON, reinterpret_cast<WPARAM>(stop), 0);
    if (box.stop)
        DestroyIcon(box.stop);
    box.stop = stop;
}

void paintFooter(const Box& box, HWND dialog)
{
    PAINTSTRUCT paint;
    HDC context = BeginPaint(dialog, &paint);
    RECT client;
    GetClientRect(dialog, &client);
    RECT footer = client;
    footer.top = box.footerTop;
    FillRect(context, &footer, GetSysColorBrush(COLOR_BTNFACE));
    EndPaint(dialog, &paint);
}

INT_PTR CALLBACK boxProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* box = reinterpret_cast<Box*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG: {
        box = reinterpret_cast<Box*>(lParam);
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        makeControls(*box, dialog);
        const UINT dpi = GetDpiForWindow(dialog);
        loadStopIcon(*box, dpi);
        layOut(*box, dialog, dpi);
        SetFocus(box->ok);
        if (box->kind == TBoxKind::Error)
            MessageBeep(MB_ICONERROR);
        return FALSE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, IDOK);
            return TRUE;
        }
        return FALSE;
    case WM_GETDPISCALEDSIZE:
        // The box lays itself out again once the DPI has changed, in place of the dialog
        // manager's scaling of a template's controls.
        return TRUE;
    case WM_DPICHANGED:
        loadStopIcon(*box, HIWORD(wParam));
        layOut(*box, dialog, HIWORD(wParam));
        return TRUE;
    case WM_DISPLAYCHANGE:
        // The screen changed size, or a monitor came or went: the box fits and is centred
        // again.
        layOut(*box, dialog, GetDpiForWindow(dialog));
        return FALSE;
    case WM_SYSCOLORCHANGE:
        PassColorChange(dialog);
        return FALSE;
    case WM_SETTINGCHANGE:
        if (wParam == SPI_SETWORKAREA)
            layOut(*box, dialog, GetDpiForWindow(dialog));
        return FALSE;
    case WM_CTLCOLORDLG:
        return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_WINDOW));
    case WM_CTLCOLORSTATIC:
        // The text in the window's text colour, which the context does not have of itself.
        SetTextColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOW));
        return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_WINDOW));
    case WM_CTLCOLORBTN:
        return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
    case WM_PAINT:
        paintFooter(*box, dialog);
        return TRUE;
    case WM_DESTROY:
        if (box) {
            for (HWND window : {dialog, box->text, box->ok})
                if (window)
                    ClearAnnotations(window);
        }
        return FALSE;
    default:
        return FALSE;
    }
}

} // namespace

bool NativeIsActive(const TForm& form)
{
    return GetActiveWindow() == form.Native().window;
}

bool NativeIsShown(const TForm& form)
{
    return IsWindowVisible(form.Native().window);
}

// The system's MessageBoxW would do, but it wraps its text at its own width: the program's
// box wraps at half the screen's and says the pupil's text as it is, so it is a small dialog
// of its own, run modally by the system's dialog manager as MessageBoxW is.
void NativeShowBox(TBoxKind kind, const String& caption, const TBoxText& text, TForm* owner)
{
    TNativeForm* held = owner ? &owner->Native() : nullptr;
    Box box{
        kind, wide(caption), {wide(text.drawn)}, wide(text.heard), held ? held->window : nullptr};
    for (const String& shorter : text.shorter)
        box.drawn.push_back(wide(shorter));
    static const BoxTemplate boxTemplate;
    if (held)
        HoldControls(*held, true);
    DialogBoxIndirectParamW(GetModuleHandleW(nullptr), &boxTemplate.header, box.owner, boxProcedure,
                            reinterpret_cast<LPARAM>(&box));
    if (held)
        HoldControls(*held, false);
}
