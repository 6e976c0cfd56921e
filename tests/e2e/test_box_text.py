"""The error box for what a pupil may paste into an answer box: a page of lines still fits on
the screen with its "OK" in reach of the pointer, and a line break, a NUL or another control
character is drawn as a picture of its own, so the sentence reads in order and shows what the
screen reader hears."""

import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from desktop import Desktop  # noqa: E402
from pupil import TEXT_BOX, Pupil, Role, run, wait_for  # noqa: E402
from xwindows import (click, extents, frame, frame_extents, paste, ratio,  # noqa: E402
                      windows_named)

ARTIFACTS = os.environ.get("CALSIGNO_ARTIFACTS", os.getcwd())
HEBREW = "אבג"


def refusal(text):
    return f"'{text}' is not a valid integer value."


class PastedText:
    """The desktop and the pastes of every test class here, and the check they all make."""

    window_manager = True
    size = (1024, 768)
    scale = "1"
    # Whether the pointer reaches the window's controls: a small screen shows part of it.
    window_fits = True

    def setUp(self):
        self.desktop = Desktop(*self.size, window_manager=self.window_manager)
        self.desktop.__enter__()
        self.addCleanup(self.desktop.__exit__, None, None, None)
        self.pupil = Pupil(self.desktop,
                           env=dict(self.desktop.env, QT_SCALE_FACTOR=self.scale))
        self.pupil.choose("Additions uniquement")
        self.pupil.new_exercise()

    def refuse(self, text):
        """Pastes the text into the first box, clicks "Valider", and gives the error box's X
        window once it is framed, with what a screen reader hears of it."""
        if self.window_fits:
            click(self.desktop, self.pupil.control(TEXT_BOX, "Première fenêtre"))
            paste(self.desktop, text)
            if "\0" not in text:  # the accessibility bus carries no NUL
                wait_for(lambda: self.pupil.text("Première fenêtre") == text, "the pasted text")
            click(self.desktop, self.pupil.control(Role.PUSH_BUTTON, "Valider"))
        else:
            self.pupil.type("Première fenêtre", text)
            self.pupil.press("Valider")
        box, caption, labels, buttons = self.pupil.message_box()
        window = wait_for(lambda: windows_named(self.desktop, caption), "the box's window")[0]
        if self.window_manager:
            wait_for(lambda: frame_extents(self.desktop, window), "the box to be framed")
        return box, window, labels

    def ok(self, box):
        return next(node for node in self.pupil._descendants(box)
                    if node.getRole() == Role.PUSH_BUTTON and node.name == "OK")

    def close_with_ok(self, box, window):
        click(self.desktop, self.ok(box), ratio(self.desktop, box, window))
        wait_for(lambda: self.pupil._open_box() is None, "a click on OK to close the box")

    def drawing(self, window, name):
        path = os.path.join(ARTIFACTS, f"box-{name}.png")
        subprocess.run(["import", "-window", window, path], env=self.desktop.env, check=True)
        return path

    def test_tall_pastes_fit_on_the_screen(self):
        width, height = self.desktop.size
        for pasted in ("12 \n" * 300, "le chat\n" * 100, "7" * 100000):
            with self.subTest(pasted=pasted[:10]):
                box, window, labels = self.refuse(pasted)
                # The whole frame, title bar included, within the screen, once it is placed.
                inside = lambda: (lambda f: f[0] >= 0 and f[1] >= 0 and f[0] + f[2] <= width
                                  and f[1] + f[3] <= height)(frame(self.desktop, window))
                try:
                    wait_for(inside, "the box within the screen", timeout=5)
                except AssertionError:
                    self.fail(f"the box's frame {frame(self.desktop, window)} leaves the "
                              f"{width} x {height} screen")
                # A screen reader hears the whole text.
                self.assertEqual(labels, [refusal(pasted)])
                left, top, w, h = extents(self.ok(box), ratio(self.desktop, box, window))
                self.assertTrue(0 <= left and left + w <= width and 0 <= top and
                                top + h <= height, f"OK at {(left, top, w, h)}")
                self.close_with_ok(box, window)


class BoxText(PastedText, unittest.TestCase):
    # Each text is drawn exactly as the same sentence with the pictures of its control
    # characters typed in their place, while a screen reader hears the characters themselves.
    def test_control_characters_drawn_as_pictures(self):
        cases = [
            ("line break", f"12\n{HEBREW}", f"12\u240a{HEBREW}"),
            ("CR LF", f"12\r\n{HEBREW}", f"12\u240d\u240a{HEBREW}"),
            ("paragraph separator", f"12\u2029{HEBREW}", f"12\u2424{HEBREW}"),
            ("NUL", "1\0" + "2", "1\u2400" + "2"),
            ("tab", "1\t2", "1\u24092"),
            ("next line", f"12\u0085{HEBREW}", f"12\u2424{HEBREW}"),
        ]
        for name, typed, pictured in cases:
            with self.subTest(name):
                box, window, labels = self.refuse(typed)
                self.assertEqual(labels, [refusal(typed.replace("\0", "\u2400"))])
                drawn = self.drawing(window, name.replace(" ", "-"))
                self.close_with_ok(box, window)
                box, window, _ = self.refuse(pictured)
                reference = self.drawing(window, name.replace(" ", "-") + "-reference")
                self.close_with_ok(box, window)
                difference = subprocess.run(
                    ["compare", "-metric", "AE", drawn, reference, "null:"],
                    env=self.desktop.env, capture_output=True, text=True)
                self.assertEqual(difference.stderr.strip(), "0",
                                 f"{drawn} differs from {reference}")


# A kiosk session, where nobody frames the box.
class BoxTextWithoutWindowManager(PastedText, unittest.TestCase):
    window_manager = False


# A small screen at twice the scale leaves a box 320 x 240 pixels of its own: the quote is drawn
# shorter still.
class BoxTextOnASmallScreen(PastedText, unittest.TestCase):
    size = (640, 480)
    scale = "2"
    window_fits = False


if __name__ == "__main__":
    run()
