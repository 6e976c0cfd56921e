"""The boxes of the real Calsigno.exe as the system has them: a single "OK", both default and
cancel; centred on the screen, the text wrapped at half its width; the window taking no input
while one is open."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from windowspupil import BS_DEFPUSHBUTTON, Pupil, PupilTest, run, visible_text, wait_for  # noqa: E402
from winedesktop import Desktop  # noqa: E402

NO_KIND_HELP = "Sélectionnez le type d'exercice pour commencer."
SUM_HELP = ("Transformez les soustractions en additions dans la première fenêtre et écrivez le "
            "résultat final dans la seconde fenêtre.")


def ok_button(box):
    return next(c for c in box["children"] if c["class"].lower() == "button")


class Closing(PupilTest):
    def test_every_way_to_close_a_box(self):
        closers = {
            "Enter": lambda box: self.pupil.key("Return"),
            "Esc": lambda box: self.pupil.key("Escape"),
            "Space": lambda box: self.pupil.key("space"),
            "a click on OK": lambda box: self.pupil.click(ok_button(box)),
            # What the close button of the box's frame does.
            "the close button": lambda box: self.pupil.key("alt+F4"),
        }
        for way, close in closers.items():
            with self.subTest(way=way):
                self.pupil.press("Aide")
                box = self.pupil.box()
                self.assertEqual(visible_text(self.pupil.box_text(box)), NO_KIND_HELP)
                ok = ok_button(box)
                self.assertEqual((ok["text"], ok["type"], ok["focused"]),
                                 ("OK", BS_DEFPUSHBUTTON, True))
                self.assertEqual(len(box["children"]), 2)
                self.assertEqual(box["owner"], "CALSIGNO")
                close(box)
                self.pupil.wait_until_box_closed(f"{way} to close the box")
                wait_for(lambda: self.pupil.read()["enabled"], "the window to take input again")
                self.assertIsNone(self.pupil.process.poll())
                wait_for(lambda: self.pupil.focused_text() == "Aide", "the keyboard back on Aide")

    def test_window_takes_no_input_while_a_box_is_open(self):
        self.pupil.press("Nouveau calcul")
        box = self.pupil.box()
        self.assertFalse(self.pupil.read()["enabled"])
        self.assertFalse(box["ownerEnabled"])
        # A click on the window's buttons starts no second handler.
        for caption in ("Additions uniquement", "Nouveau calcul", "Quitter"):
            self.pupil.click(self.pupil.control(caption))
        self.assertEqual(len(self.desktop.probe("box")), 1)
        self.assertFalse(self.pupil.control("Additions uniquement")["checked"])
        self.assertIsNone(self.pupil.process.poll())
        self.assertEqual(self.pupil.verdict(), "Sélectionnez la variété d'exercice")
        self.pupil.choose("Additions uniquement")


class Placing(unittest.TestCase):
    def test_centred_and_wrapped_at_half_the_screen(self):
        for width, height in ((1024, 768), (1600, 900)):
            with self.subTest(screen=(width, height)), Desktop(width, height) as desktop:
                pupil = Pupil(desktop)
                pupil.choose("Sommes algébriques")
                pupil.new_exercise()
                pupil.press("Aide")
                box = pupil.box()
                self.assertEqual(visible_text(pupil.box_text(box)), SUM_HELP)
                left, top, box_width, box_height = box["frame"]
                work = box["monitor"]["work"]
                self.assertLessEqual(abs(left + box_width / 2 - (work[0] + work[2] / 2)), 1)
                self.assertLessEqual(abs(top + box_height / 2 - (work[1] + work[3] / 2)), 1)
                text = next(c for c in box["children"] if c["class"].lower() == "static")
                self.assertLessEqual(text["rect"][2], work[2] // 2)
                # The text box holds the whole text: the wrapped lines stand one under another.
                lines = 2 if width == 1024 else 1
                self.assertGreaterEqual(text["rect"][3], lines * 12)
                pupil.verdict()
                self.assertEqual(pupil.quit(), 0)


if __name__ == "__main__":
    run()
