#pragma once

#include <QAbstractNativeEventFilter>
#include <QMargins>

#include <functional>
#include <optional>

class QWidget;

// The extents of the frame an X11 window manager has put around a window, as it tells them on
// the window (EWMH's _NET_FRAME_EXTENTS), in the window's own device-independent pixels: empty
// margins without a window manager. Nothing when the program does not run on X11.
std::optional<QMargins> x11FrameExtents(QWidget* window);

// Calls back each time the window manager sets or changes the frame extents of a window: a
// window manager may frame a window late, or start after it is shown, and tells nobody else.
// Does nothing when the program does not run on X11.
class X11FrameWatch : public QAbstractNativeEventFilter
{
public:
    X11FrameWatch(QWidget* window, std::function<void()> changed);
    ~X11FrameWatch() override;
    X11FrameWatch(const X11FrameWatch&) = delete;
    X11FrameWatch& operator=(const X11FrameWatch&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    QWidget* window;
    std::function<void()> changed;
};
