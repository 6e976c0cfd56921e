"""Boxes on desktops whose screens change: a box stays centred on its screen when the screen
changes its size (a projector plugged in or taken away), and comes up on the monitor that
holds the program's window, whichever monitor is the primary one, following it when the
monitors change."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from desktop import Desktop  # noqa: E402
from pupil import PROGRAM, run, wait_for  # noqa: E402
from xwindows import (focused_window, frame, frame_extents, off_centre,  # noqa: E402
                      windows_named, x)

CENTRED_PX = 3
# The box moves once the desktop has told it of the change and framed it again, which on a
# loaded machine can take seconds; a box that never moves still fails, only later.
MOVED_S = 60
LEFT, RIGHT = (0, 0, 1024, 768), (1024, 0, 1024, 768)


class BoxScreens(unittest.TestCase):
    def start(self, desktop):
        program = desktop.start([PROGRAM])
        window = wait_for(lambda: windows_named(desktop, "CALSIGNO"), "the window")[0]
        if desktop.window_manager:
            wait_for(lambda: frame_extents(desktop, window), "the window to be framed")
        wait_for(lambda: focused_window(desktop) == window, "the window to have the keyboard")
        return program, window

    def open_box(self, desktop):
        # "Nouveau calcul" has the keyboard: with no kind chosen, a box asks for one.
        x(desktop, "xdotool", "key", "Return")
        box = wait_for(lambda: windows_named(desktop, "Calsigno"), "the box")[0]
        if desktop.window_manager:
            wait_for(lambda: frame_extents(desktop, box), "the box to be framed")
        return box

    def assert_centred(self, desktop, box, screen):
        try:
            wait_for(lambda: max(off_centre(desktop, box, screen)) <= CENTRED_PX,
                     f"the box to be centred on {screen}", timeout=MOVED_S)
        except AssertionError:
            self.fail(f"the box's frame {frame(desktop, box)} is "
                      f"{off_centre(desktop, box, screen)} px off the centre of {screen}")

    def close(self, desktop, program):
        x(desktop, "xdotool", "key", "Return")
        wait_for(lambda: not windows_named(desktop, "Calsigno"), "Enter to close the box")
        program.terminate()
        program.wait(timeout=10)

    def test_box_follows_the_screen_size(self):
        for window_manager in (True, False):
            with self.subTest(window_manager=window_manager), \
                    Desktop(1920, 1080, window_manager, resizeable=True) as desktop:
                program, _ = self.start(desktop)
                box = self.open_box(desktop)
                self.assert_centred(desktop, box, (0, 0, 1920, 1080))
                for width, height in ((1024, 768), (1600, 1200), (800, 600)):
                    with self.subTest(screen=(width, height)):
                        desktop.resize(width, height)
                        self.assert_centred(desktop, box, (0, 0, width, height))
                self.close(desktop, program)

    def test_box_on_the_monitor_that_holds_the_window(self):
        # Where the window is put, which monitor is primary, whether a window manager frames
        # the windows, where the box must be.
        cases = [
            ("on the left", 100, False, True, LEFT),
            ("on the right", 1300, False, True, RIGHT),
            ("across both, mostly right", 1024 - 200, False, True, RIGHT),
            ("across both, mostly left", 1024 - 400, True, True, LEFT),
            ("on the left, the right one primary", 100, True, True, LEFT),
            ("on the right, without a window manager", 1300, False, False, RIGHT),
        ]
        for name, left, right_primary, window_manager, screen in cases:
            monitors = [("left", *LEFT, not right_primary), ("right", *RIGHT, right_primary)]
            with self.subTest(name), \
                    Desktop(2048, 768, window_manager, monitors=monitors) as desktop:
                program, window = self.start(desktop)
                x(desktop, "xdotool", "windowmove", "--sync", window, str(left), "100")
                box = self.open_box(desktop)
                self.assert_centred(desktop, box, screen)
                # The monitor changes under the open box: it follows.
                smaller = (screen[0], screen[1], 800, 600)
                others = [m for m in monitors if m[1:5] != screen]
                desktop.set_monitors([(monitors[0][0] if screen == LEFT else "right",
                                       *smaller, True)] + [(m[0], *m[1:5], False)
                                                          for m in others])
                self.assert_centred(desktop, box, smaller)
                self.close(desktop, program)


if __name__ == "__main__":
    run()
