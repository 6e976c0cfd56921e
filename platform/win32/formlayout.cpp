#include "native.h"
#include "scaling.h"

#include <algorithm>

namespace {

// What a scroll bar's arrow moves, in pixels at 96 DPI.
constexpr int scrollLinePixels = 16;

SIZE controlsExtent(const TNativeForm& form)
{
    const TSize extent = form.form->Extent();
    return {scaled(extent.width, form.dpi), scaled(extent.height, form.dpi)};
}

void placeAll(TNativeForm& form)
{
    for (const auto& control : form.form->Controls())
        PlaceControl(control->Native());
}

void setScrollBar(HWND window, int bar, LONG extent, LONG page, LONG& position)
{
    SCROLLINFO info{sizeof info,
                    SIF_RANGE | SIF_PAGE | SIF_POS,
                    0,
                    std::max<LONG>(extent - 1, 0),
                    static_cast<UINT>(std::max<LONG>(page, 0)),
                    position,
                    0};
    SetScrollInfo(window, bar, &info, TRUE);
    info.fMask = SIF_POS;
    GetScrollInfo(window, bar, &info);
    position = info.nPos;
}

} // namespace

void PlaceControl(TNativeControl& control)
{
    const TNativeForm& form = control.form;
    const TBounds& b = control.control->Bounds();
    SetWindowPos(control.window, nullptr, scaled(b.left, form.dpi) - form.scroll.x,
                 scaled(b.top, form.dpi) - form.scroll.y, scaled(b.width, form.dpi),
                 scaled(b.height, form.dpi), SWP_NOZORDER | SWP_NOACTIVATE);
}

void ApplyFont(TNativeControl& control)
{
    TNativeForm& form = control.form;
    const int own = control.control->FontHeight();
    const int pixels = own ? own : form.form->FontHeight();
    HFONT font =
        pixels ? form.fonts.Font(pixels) : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    SendMessageW(control.window, WM_SETFONT, reinterpret_cast<WPARAM>(font),
                 IsWindowVisible(form.window));
}

void ControlMoved(TNativeForm& form)
{
    // A form not shown yet gets its scroll bars once, as it comes up.
    if (IsWindowVisible(form.window))
        UpdateScrollBars(form);
}

void UpdateScrollBars(TNativeForm& form)
{
    if (!form.window)
        return;
    const SIZE extent = controlsExtent(form);
    const POINT before = form.scroll;
    RECT client;
    GetClientRect(form.window, &client);
    // Showing one bar narrows the client area and may call for the other: a second round
    // settles it.
    for (int round = 0; round < 2; ++round) {
        setScrollBar(form.window, SB_HORZ, extent.cx, client.right, form.scroll.x);
        setScrollBar(form.window, SB_VERT, extent.cy, client.bottom, form.scroll.y);
        GetClientRect(form.window, &client);
    }
    if (form.scroll.x != before.x || form.scroll.y != before.y)
        placeAll(form);
}

void ScrollBy(TNativeForm& form, int bar, int delta)
{
    SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, 0, 0};
    GetScrollInfo(form.window, bar, &info);
    info.nPos += delta;
    SetScrollInfo(form.window, bar, &info, TRUE);
    GetScrollInfo(form.window, bar, &info);
    LONG& position = bar == SB_HORZ ? form.scroll.x : form.scroll.y;
    if (position == info.nPos)
        return;
    position = info.nPos;
    placeAll(form);
}

int ScrollStep(const TNativeForm& form, int bar, WORD request, int trackPosition)
{
    SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(form.window, bar, &info);
    const int line = scaled(scrollLinePixels, form.dpi);
    const int page = static_cast<int>(info.nPage);
    switch (request) {
    case SB_LINEUP:
        return -line;
    case SB_LINEDOWN:
        return line;
    case SB_PAGEUP:
        return -page;
    case SB_PAGEDOWN:
        return page;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        return trackPosition - info.nPos;
    case SB_TOP:
        return info.nMin - info.nPos;
    case SB_BOTTOM:
        return info.nMax - info.nPos;
    default:
        return 0;
    }
}

void ScrollIntoView(const TNativeControl& control)
{
    TNativeForm& form = control.form;
    RECT client;
    GetClientRect(form.window, &client);
    const TBounds& b = control.control->Bounds();
    const int left = scaled(b.left, form.dpi), right = scaled(b.left + b.width, form.dpi);
    const int top = scaled(b.top, form.dpi), bottom = scaled(b.top + b.height, form.dpi);
    auto delta = [](int start, int end, LONG position, LONG size) {
        if (end - position > size)
            return static_cast<int>(end - size - position);
        if (start < position)
            return static_cast<int>(start - position);
        return 0;
    };
    if (const int dx = delta(left, right, form.scroll.x, client.right))
        ScrollBy(form, SB_HORZ, dx);
    if (const int dy = delta(top, bottom, form.scroll.y, client.bottom))
        ScrollBy(form, SB_VERT, dy);
}

void LayOutAgain(TNativeForm& form)
{
    form.fonts.Dpi(form.dpi);
    for (const auto& control : form.form->Controls()) {
        ApplyFont(control->Native());
        if (control->Kind() == TControlKind::Label)
            static_cast<TLabel&>(*control).Refit();
    }
    // The scroll position was in the old DPI's pixels.
    form.scroll = {};
    placeAll(form);
    UpdateScrollBars(form);
}
