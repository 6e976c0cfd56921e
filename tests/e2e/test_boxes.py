"""The message boxes on a real X server: centred on the screen, kept with the window, and the
error box's sentence around right-to-left text given to a screen reader exactly, as its label's
accessible name. How the box draws that sentence is not checked: the accessibility bus gives
no label's drawn text, and its drawing is only kept as a screenshot, box-right-to-left.png, for
a person to look at."""

import os
import re
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from desktop import Desktop  # noqa: E402
from pupil import PROGRAM, Pupil, run, wait_for  # noqa: E402

ARTIFACTS = os.environ.get("CALSIGNO_ARTIFACTS", os.getcwd())


def x(desktop, *argv, check=True):
    return subprocess.run(argv, env=desktop.env, check=check, capture_output=True,
                          text=True).stdout


def windows_named(desktop, caption):
    """The shown X windows whose caption is exactly this (xdotool's search ignores case)."""
    found = x(desktop, "xdotool", "search", "--onlyvisible", "--name", f"^{caption}$",
              check=False).split()
    return [w for w in found
            if x(desktop, "xdotool", "getwindowname", w, check=False).strip() == caption]


def frame(desktop, window):
    """Left, top, width and height of the window with the window manager's frame."""
    info = x(desktop, "xwininfo", "-id", window)
    field = {k: int(v) for k, v in re.findall(r"^\s*(Absolute upper-left [XY]|Width|Height):"
                                              r"\s+(-?\d+)", info, re.M)}
    extents = re.findall(r"\d+", x(desktop, "xprop", "-id", window, "_NET_FRAME_EXTENTS")
                         .partition("=")[2])
    left, right, top, bottom = map(int, extents) if extents else (0, 0, 0, 0)
    return (field["Absolute upper-left X"] - left, field["Absolute upper-left Y"] - top,
            field["Width"] + left + right, field["Height"] + top + bottom)


def wm_state(desktop, window):
    return re.search(r"window state: (\w+)", x(desktop, "xprop", "-id", window, "WM_STATE"))[1]


class Boxes(unittest.TestCase):
    def open_box(self, pupil):
        """Opens the box that asks for a kind, and gives its X window."""
        pupil.press("Nouveau calcul")
        pupil.message_box()
        return wait_for(lambda: windows_named(pupil.desktop, "Calsigno"), "the box's window")[0]

    def test_box_centred_on_the_screen(self):
        # One accessibility client per process: these desktops are played with keys alone.
        for width, height, window_manager in ((1280, 1024, True), (640, 480, True),
                                              (1024, 768, False)):
            with self.subTest(screen=(width, height), window_manager=window_manager), \
                    Desktop(width, height, window_manager) as desktop:
                program = desktop.start([PROGRAM])
                wait_for(lambda: windows_named(desktop, "CALSIGNO"), "the window")
                # "Nouveau calcul" has the keyboard: with no kind chosen, a box asks for one.
                x(desktop, "xdotool", "key", "Return")
                box = wait_for(lambda: windows_named(desktop, "Calsigno"), "the box")[0]

                def off_centre():
                    left, top, w, h = frame(desktop, box)
                    return (abs(left + w / 2 - width / 2), abs(top + h / 2 - height / 2))

                try:
                    wait_for(lambda: max(off_centre()) <= 3, "the box to be centred", timeout=5)
                except AssertionError:
                    self.fail(f"the box's frame is {off_centre()} px off the screen's centre")
                x(desktop, "xdotool", "key", "Return")
                wait_for(lambda: not windows_named(desktop, "Calsigno"), "Enter to close it")
                program.terminate()
                program.wait(timeout=10)

    def test_box_stays_with_the_window(self):
        with Desktop() as desktop:
            self.stays_with_the_window(desktop)

    # Metacity minimises a box alone when asked to, and does not bring it back with the window.
    def test_box_stays_with_the_window_under_metacity(self):
        with Desktop(window_manager=False) as desktop:
            desktop.start_window_manager(["metacity", "--sm-disable", "--no-composite"])
            self.stays_with_the_window(desktop)

    def stays_with_the_window(self, desktop):
        pupil = Pupil(desktop)
        window = wait_for(lambda: windows_named(desktop, "CALSIGNO"), "the window")[0]
        box = self.open_box(pupil)
        # Minimising the box takes the window with it: nothing is left that waits for a box
        # the pupil cannot see.
        x(desktop, "xdotool", "windowminimize", "--sync", box)
        wait_for(lambda: wm_state(desktop, window) == "Iconic", "the window to go with it")
        # Bringing the window back brings the box back, above it and with the keyboard.
        x(desktop, "xdotool", "windowactivate", window)
        wait_for(lambda: wm_state(desktop, box) == "Normal", "the box to come back")
        wait_for(lambda: x(desktop, "xdotool", "getwindowfocus", check=False).strip() == box,
                 "the box to have the keyboard")
        stacking = x(desktop, "xprop", "-root", "_NET_CLIENT_LIST_STACKING")
        ids = [int(w, 16) for w in re.findall(r"0x[0-9a-f]+", stacking)]
        self.assertGreater(ids.index(int(box)), ids.index(int(window)))
        x(desktop, "xdotool", "key", "Return")
        pupil.wait_until_box_closed("Enter to close the box")

    def test_right_to_left_text_in_the_error_box(self):
        with Desktop() as desktop:
            pupil = Pupil(desktop)
            pupil.choose("Additions uniquement")
            pupil.new_exercise()
            for typed in ("אבג", "\u202e12"):
                with self.subTest(typed=typed):
                    pupil.type("Première fenêtre", typed)
                    pupil.press("Valider")
                    pupil.message_box()
                    if typed == "אבג":
                        box = windows_named(desktop, "Calsigno")[0]
                        subprocess.run(["import", "-window", box,
                                        os.path.join(ARTIFACTS, "box-right-to-left.png")],
                                       env=desktop.env, check=True)
                    # The sentence the label's accessible name gives a screen reader, with none
                    # of the marks of direction the box draws around the quote.
                    self.assertEqual(pupil.verdict(), f"'{typed}' is not a valid integer value.")


if __name__ == "__main__":
    run()
