// The yardstick on Windows: a bare Win32 program with one window holding the same 22 system
// controls as Calsigno's, at the same places, and nothing else but a message box on its
// "Valider" button.
#include <windows.h>

#include <commctrl.h>

#include <iterator>

namespace {

constexpr int validId = 100;

struct Control
{
    const wchar_t* className;
    DWORD style;
    RECT bounds; // left, top, width, height
};

// clang-format off
constexpr Control controls[] = {
    {L"STATIC", SS_LEFTNOWORDWRAP, {24, 88, 194, 18}},
    {L"STATIC", SS_LEFTNOWORDWRAP, {16, 16, 147, 18}},
    {L"STATIC", SS_LEFTNOWORDWRAP, {18, 40, 510, 18}},
    {L"STATIC", SS_LEFTNOWORDWRAP, {150, 212, 4, 18}},
    {L"STATIC", SS_LEFTNOWORDWRAP, {224, 248, 8, 23}},
    {L"STATIC", SS_LEFTNOWORDWRAP, {224, 208, 8, 23}},
    {L"STATIC", SS_LEFTNOWORDWRAP, {16, 64, 390, 18}},
    {L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, {432, 144, 81, 25}},
    {L"BUTTON", BS_AUTORADIOBUTTON | WS_TABSTOP, {56, 112, 145, 17}},
    {L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, {296, 144, 97, 25}},
    {L"BUTTON", BS_AUTORADIOBUTTON, {56, 128, 153, 17}},
    {L"BUTTON", BS_AUTORADIOBUTTON, {56, 144, 161, 17}},
    {L"BUTTON", BS_AUTORADIOBUTTON, {56, 160, 121, 17}},
    {L"EDIT", ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER, {248, 208, 57, 26}},
    {L"EDIT", ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER, {248, 248, 57, 26}},
    {L"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, {64, 296, 121, 25}},
    {L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, {432, 208, 81, 25}},
    {L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, {432, 288, 81, 25}},
    {L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, {200, 296, 193, 17}},
    {L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, {296, 104, 97, 25}},
    {L"EDIT", ES_MULTILINE | ES_WANTRETURN | WS_TABSTOP | WS_BORDER, {8, 8, 529, 361}},
    {L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, {368, 312, 161, 33}},
};
// clang-format on
constexpr int memoIndex = 20;
constexpr int validIndex = 16;

LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(wParam) == validId)
            MessageBoxW(window, L"Bravo !", L"Bare", MB_OK);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace

int main()
{
    const INITCOMMONCONTROLSEX common{sizeof common, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&common);
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"Bare";
    RegisterClassExW(&windowClass);

    RECT frame{0, 0, 561, 384};
    AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
    HWND window = CreateWindowExW(0, L"Bare", L"BARE", WS_OVERLAPPEDWINDOW, 118, 125,
                                  frame.right - frame.left, frame.bottom - frame.top, nullptr,
                                  nullptr, instance, nullptr);
    HFONT font = CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0,
                             DEFAULT_QUALITY, 0, L"Comic Sans MS");
    for (int i = 0; i < static_cast<int>(std::size(controls)); ++i) {
        const Control& c = controls[i];
        const DWORD visible = i == memoIndex ? 0 : WS_VISIBLE;
        HWND control = CreateWindowExW(
            0, c.className, L"Label", WS_CHILD | visible | c.style, c.bounds.left, c.bounds.top,
            c.bounds.right, c.bounds.bottom, window,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(i == validIndex ? validId : 0)), instance,
            nullptr);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    ShowWindow(window, SW_SHOWDEFAULT);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (IsDialogMessageW(window, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    DeleteObject(font);
    return static_cast<int>(message.wParam);
}
