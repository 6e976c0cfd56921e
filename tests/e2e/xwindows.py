"""The X server's own view of the program's windows, and real pointer and key input, for the
end-to-end tests of the boxes."""

import re
import subprocess


def x(desktop, *argv, check=True, input=None):
    return subprocess.run(argv, env=desktop.env, check=check, capture_output=True, text=True,
                          input=input).stdout


def windows_named(desktop, caption):
    """The shown X windows whose caption is exactly this (xdotool's search ignores case)."""
    found = x(desktop, "xdotool", "search", "--onlyvisible", "--name", f"^{caption}$",
              check=False).split()
    return [w for w in found
            if x(desktop, "xdotool", "getwindowname", w, check=False).strip() == caption]


def frame_extents(desktop, window):
    """Left, right, top and bottom of the window manager's frame, None before it frames it."""
    extents = re.findall(r"\d+", x(desktop, "xprop", "-id", window, "_NET_FRAME_EXTENTS",
                                   check=False).partition("=")[2])
    return tuple(map(int, extents)) if len(extents) == 4 else None


def frame(desktop, window):
    """Left, top, width and height of the window with the window manager's frame."""
    info = x(desktop, "xwininfo", "-id", window)
    field = {k: int(v) for k, v in re.findall(r"^\s*(Absolute upper-left [XY]|Width|Height):"
                                              r"\s+(-?\d+)", info, re.M)}
    left, right, top, bottom = frame_extents(desktop, window) or (0, 0, 0, 0)
    return (field["Absolute upper-left X"] - left, field["Absolute upper-left Y"] - top,
            field["Width"] + left + right, field["Height"] + top + bottom)


def off_centre(desktop, window, screen):
    """How far the window's frame is from the centre of the screen (left, top, width, height),
    across and down."""
    left, top, width, height = frame(desktop, window)
    s_left, s_top, s_width, s_height = screen
    return (abs(left + width / 2 - (s_left + s_width / 2)),
            abs(top + height / 2 - (s_top + s_height / 2)))


def focused_window(desktop):
    return x(desktop, "xdotool", "getwindowfocus", check=False).strip()


def click(desktop, node, ratio=1.0):
    """A real click of the pointer in the middle of what the accessibility tree shows of the
    node, whose extents are in pixels of the ratio to the screen's."""
    left, top, width, height = extents(node, ratio)
    x(desktop, "xdotool", "mousemove", "--sync", str(left + width // 2),
      str(top + height // 2), "click", "1")


def extents(node, ratio=1.0):
    """Where the accessibility tree puts the node on the screen, in the screen's pixels."""
    import pyatspi

    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return tuple(round(v * ratio) for v in (box.x, box.y, box.width, box.height))


def ratio(desktop, node, window):
    """Screen pixels to the accessibility tree's: a toolkit may give its own scale's pixels."""
    inner = x(desktop, "xwininfo", "-id", window)
    width = int(re.search(r"^\s*Width:\s+(\d+)", inner, re.M)[1])
    return width / extents(node)[2]


def paste(desktop, text):
    """Puts the text on the clipboard, as another program's copy does, and pastes it into the
    focused control with Ctrl+V."""
    # xclip stays behind to serve the clipboard until another copy takes it, or the desktop ends.
    clip = desktop.start(["xclip", "-selection", "clipboard", "-loops", "0"],
                         stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL)
    clip.stdin.write(text.encode())
    clip.stdin.close()
    for _ in range(500):
        served = subprocess.run(["xclip", "-selection", "clipboard", "-o"], env=desktop.env,
                                capture_output=True).stdout
        if served == text.encode():
            break
    else:
        raise AssertionError("the clipboard did not take the text")
    x(desktop, "xdotool", "key", "--clearmodifiers", "ctrl+a", "ctrl+v")
