"""Where a box comes up on real desktops: centred on the screen at any scale, also when the
window manager frames it late, stalls or starts only once the box is open, and with the
keyboard once it is framed."""

import os
import signal
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from desktop import Desktop  # noqa: E402
from pupil import PROGRAM, run, wait_for  # noqa: E402
from xwindows import (focused_window, frame, frame_extents, off_centre,  # noqa: E402
                      windows_named, x)

# Beyond the few seconds a box once looked at its frame for.
STALL_S = 7
CENTRED_PX = 3
# Time for a box that wrongly follows a move to put itself back.
SETTLE_S = 1


class BoxPlacement(unittest.TestCase):
    def start(self, desktop, env=None):
        program = desktop.start([PROGRAM], env=dict(desktop.env, **(env or {})))
        wait_for(lambda: windows_named(desktop, "CALSIGNO"), "the window")
        return program

    def open_box(self, desktop):
        # "Nouveau calcul" has the keyboard: with no kind chosen, a box asks for one.
        x(desktop, "xdotool", "key", "Return")
        return wait_for(lambda: windows_named(desktop, "Calsigno"), "the box")[0]

    def assert_centred(self, desktop, box):
        screen = (0, 0) + desktop.size
        try:
            wait_for(lambda: max(off_centre(desktop, box, screen)) <= CENTRED_PX,
                     "the box to be centred", timeout=5)
        except AssertionError:
            self.fail(f"the box's frame is {off_centre(desktop, box, screen)} px off the "
                      "screen's centre")

    def close(self, desktop, program):
        x(desktop, "xdotool", "key", "Return")
        wait_for(lambda: not windows_named(desktop, "Calsigno"), "Enter to close the box")
        program.terminate()
        program.wait(timeout=10)

    def test_box_centred_at_any_scale(self):
        # The scale asked of the program, or the text size the desktop sets for every program.
        for scale, dpi in (("2", None), ("1.5", None), ("1.25", None), (None, 192),
                           (None, 144)):
            with self.subTest(scale=scale, dpi=dpi), Desktop() as desktop:
                if dpi:
                    x(desktop, "xrdb", "-merge", input=f"Xft.dpi: {dpi}\n")
                program = self.start(desktop, {"QT_SCALE_FACTOR": scale} if scale else {})
                box = self.open_box(desktop)
                wait_for(lambda: frame_extents(desktop, box), "the box to be framed")
                self.assert_centred(desktop, box)
                self.close(desktop, program)

    def test_box_centred_when_the_window_manager_is_late(self):
        for late in ("started once the box is open", "stalled while the box opens"):
            with self.subTest(late), Desktop(window_manager=late != "started once the box "
                                             "is open") as desktop:
                if late == "stalled while the box opens":
                    manager = next(p for p in desktop.processes if p.args[0] == "openbox")
                    program = self.start(desktop)
                    manager.send_signal(signal.SIGSTOP)
                    x(desktop, "xdotool", "key", "Return")
                    time.sleep(STALL_S)
                    manager.send_signal(signal.SIGCONT)
                    box = wait_for(lambda: windows_named(desktop, "Calsigno"), "the box")[0]
                else:
                    program = self.start(desktop)
                    box = self.open_box(desktop)
                    self.assert_centred(desktop, box)
                    desktop.start_window_manager()
                wait_for(lambda: frame_extents(desktop, box), "the box to be framed")
                self.assert_centred(desktop, box)
                wait_for(lambda: focused_window(desktop) == box, "the box to have the keyboard")
                self.close(desktop, program)

    # A box the pupil moves aside, to see the exercise under it, stays where it was put.
    def test_a_move_of_the_pupils_own_is_kept(self):
        with Desktop() as desktop:
            program = self.start(desktop)
            box = self.open_box(desktop)
            wait_for(lambda: frame_extents(desktop, box), "the box to be framed")
            self.assert_centred(desktop, box)
            x(desktop, "xdotool", "windowmove", "--sync", box, "40", "60")
            moved = frame(desktop, box)[:2]
            time.sleep(SETTLE_S)
            self.assertEqual(frame(desktop, box)[:2], moved)
            self.assertGreater(max(off_centre(desktop, box, (0, 0) + desktop.size)), 100)
            self.close(desktop, program)


if __name__ == "__main__":
    run()
