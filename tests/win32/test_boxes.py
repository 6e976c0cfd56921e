"""The boxes of the real Calsigno.exe as the system has them: a single "OK", both default and
cancel; centred on the screen, the text wrapped at half its width; the window taking no input
while one is open."""

import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from layout import by_name  # noqa: E402
from windowspupil import BS_DEFPUSHBUTTON, Pupil, PupilTest, run, visible_text, wait_for  # noqa: E402
from winedesktop import Desktop  # noqa: E402

# The program's box texts, from the table every platform's suite reads.
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "e2e"))
from scenarios import MESSAGES  # noqa: E402
NO_KIND_HELP = MESSAGES["noKind"]
SUM_HELP = MESSAGES["rewrite"]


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
        self.assertEqual(self.pupil.verdict(), MESSAGES["noVariety"])
        self.pupil.choose("Additions uniquement")


    def test_assistive_actions_change_nothing_while_a_box_is_open(self):
        """A screen reader's or voice control's actions reach the window's controls past the
        box's modality: they change nothing and start no handler."""
        self.pupil.choose("Additions uniquement")
        operation = self.pupil.new_exercise()
        self.pupil.type(0, "5")
        before = {n: (c["text"], c.get("checked"), c["visible"], c["rect"])
                  for n, c in by_name(self.pupil.controls()).items()}
        self.pupil.press("Aide")
        self.pupil.box()
        named = by_name(self.pupil.controls())
        for name in ("alg", "soust", "Button2", "Button3", "valid", "help", "Button1"):
            self.assertTrue(self.desktop.probe(f"click {named[name]['z']}")["sent"])
        self.desktop.probe(f"settext {named['Edit1']['z']} 99")
        self.assertEqual(len(self.desktop.probe("box")), 1)
        self.pupil.verdict()
        after = {n: (c["text"], c.get("checked"), c["visible"], c["rect"])
                 for n, c in by_name(self.pupil.controls()).items()}
        self.assertEqual(after, before)
        self.assertEqual(self.pupil.operation(), operation)
        self.assertIsNone(self.pupil.process.poll())
        self.assertFalse(self.desktop.probe("box"))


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

    def test_a_pasted_page_on_a_small_screen(self):
        """The error box for a page of words pasted into an answer box fits the screen, its OK
        within reach, even at twice the text size on a small screen, where the box draws a
        shorter form of the page. The window, larger than that screen, is played with keys."""
        page = " ".join(f"mot{i}" for i in range(3000))
        with Desktop(640, 480, dpi=192) as desktop:
            pupil = Pupil(desktop)

            def tab_to(text):
                pupil.key("Tab")
                wait_for(lambda: pupil.focused_text() == text, f"Tab to reach {text!r}")

            for text in ("Quitter", "Aide", "Additions uniquement"):
                tab_to(text)
            pupil.key("space")
            for text in ("Rappels de cours", "Nouveau calcul"):
                tab_to(text)
            pupil.key("Return")
            wait_for(lambda: pupil.answer_box(0)["visible"], "the exercise")
            # xclip serves the clipboard until the display goes.
            subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=page.encode(),
                           env=desktop.env, check=True, stderr=subprocess.DEVNULL)
            tab_to("Quitter")
            pupil.key("Tab")
            wait_for(lambda: pupil.answer_box(0)["focused"], "the first box")
            pupil.key("ctrl+v")
            wait_for(lambda: pupil.answer_box(0)["text"] == page, "the page pasted")
            tab_to("Valider")
            pupil.key("Return")
            box = pupil.box()
            work = box["monitor"]["work"]

            def inside(rect):
                return (rect[0] >= work[0] and rect[1] >= work[1] and
                        rect[0] + rect[2] <= work[0] + work[2] and
                        rect[1] + rect[3] <= work[1] + work[3])

            self.assertTrue(inside(box["frame"]), (box["frame"], work))
            self.assertTrue(inside(ok_button(box)["screen"]))
            said = visible_text(pupil.box_text(box))
            self.assertTrue(said.startswith("'mot0 "), said)
            self.assertTrue(said.endswith("' is not a valid integer value."), said)
            desktop.screenshot("windows-box-pasted-page.png")
            pupil.key("Return")
            pupil.wait_until_box_closed()

if __name__ == "__main__":
    run()
