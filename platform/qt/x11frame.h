#pragma once

#include <QMargins>

#include <optional>

class QWidget;

// The extents of the frame an X11 window manager has put around a window, as it tells them on
// the window (EWMH's _NET_FRAME_EXTENTS), in the device pixels of the X server: empty margins
// without a window manager. Nothing when the program does not run on X11.
std::optional<QMargins> x11FrameExtents(QWidget* window);
