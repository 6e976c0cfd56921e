"""The real Calsigno.exe in the system's colours, read from the screen's pixels: every text in
the text colour that goes with its face (the labels, the radio buttons, the operation, the
buttons, the answer box, the reminder, a box), in the default scheme as in a high-contrast one
that the registry holds, with the visual styles off as Windows turns them off then."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from layout import by_name  # noqa: E402
from windowspupil import BS_DEFPUSHBUTTON, BS_PUSHBUTTON, Pupil, run, wait_for  # noqa: E402
from winedesktop import Desktop  # noqa: E402
from colours import TEXT_CONTRAST, Screenshot, contrast, inset, rgb  # noqa: E402 (tests/e2e)

# A dark high-contrast scheme as the Control Panel writes it in the registry. Its windows' text
# differs from its faces' text, so that each control is seen to take its own.
DARK = {"ButtonFace": "0 0 0", "ButtonText": "255 255 255", "Window": "0 0 0",
        "WindowText": "255 255 0", "ButtonHilight": "255 255 255", "ButtonLight": "192 192 192",
        "ButtonShadow": "128 128 128", "ButtonDkShadow": "255 255 255", "GrayText": "0 255 0",
        "Hilight": "26 235 255", "HilightText": "0 0 0", "InfoText": "255 255 255",
        "InfoWindow": "0 0 0"}
# Which of the system's pairs each control's text is drawn in: on the form's face, or on a
# window's (the answer box, a box's text).
ON_FACE, ON_WINDOW = ("face", "facetext"), ("window", "windowtext")
WINDOW_CONTROLS = {name: ON_FACE for name in (
    "Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "op", "add", "soust", "mix",
    "alg", "simpl", "Button1", "Button2", "Button3", "valid", "help")}
WINDOW_CONTROLS["Edit1"] = ON_WINDOW
PUSH_BUTTONS = (BS_PUSHBUTTON, BS_DEFPUSHBUTTON)
# Away from the controls' frames, which are not text.
FRAME_PX = 3
# How far the darkest or brightest pixel of a text may lie from its colour in a channel, where
# no stroke of a small text covers a whole pixel.
SMOOTHING = 32


def distance(colour, other):
    return max(abs(a - b) for a, b in zip(colour, other))


class Colours(unittest.TestCase):
    colours = None
    # In the default scheme the visual styles draw the buttons, their faces and texts, and
    # smooth the texts: there the others are only to be read at their contrast.
    themed = True

    def setUp(self):
        self.desktop = Desktop(colours=self.colours)
        self.desktop.__enter__()
        self.addCleanup(self.desktop.__exit__, None, None, None)
        self.pupil = Pupil(self.desktop)
        self.scheme = {name: rgb(value) for name, value in self.desktop.probe("colours").items()}

    def check_text(self, shot, control, pair, name):
        with self.subTest(control=name):
            face, text = (self.scheme[role] for role in pair)
            rect = inset(control["screen"], FRAME_PX)
            drawn = shot.face(rect)
            if self.themed:
                if control["class"].lower() == "button" and control["type"] in PUSH_BUTTONS:
                    return
                self.assertEqual(drawn, face)
                self.assertGreaterEqual(contrast(shot.ink(rect, drawn), drawn), TEXT_CONTRAST)
                return
            self.assertEqual(drawn, face)
            # The text's own ink, whatever else is drawn there: a caret, a focus rectangle.
            ink = min(shot.pixels(rect), key=lambda colour: distance(colour, text))
            self.assertLessEqual(distance(ink, text), SMOOTHING,
                                 f"{name} has no ink of {text}, but {shot.ink(rect, drawn)}")
            self.assertGreaterEqual(contrast(ink, drawn), TEXT_CONTRAST)

    def shot(self):
        return Screenshot(self.desktop.env, self.desktop.size)

    def check_window(self):
        named = by_name(self.pupil.controls())
        shot = self.shot()
        for name, pair in WINDOW_CONTROLS.items():
            self.check_text(shot, named[name], pair, name)

    def show_every_text(self):
        self.pupil.choose("Sommes algébriques")
        self.pupil.new_exercise()
        self.pupil.type(0, "(+1)")

    def check_every_text(self):
        self.check_window()
        self.pupil.press("Aide")
        box = self.pupil.box()
        shot = self.shot()
        for child in box["children"]:
            if not child.get("icon"):
                self.check_text(shot, child, ON_WINDOW if child["class"].lower() == "static"
                                else ON_FACE, f"the box's {child['class']}")
        self.pupil.verdict()
        self.pupil.press("Rappels de cours")
        wait_for(lambda: self.pupil.reminder()["visible"], "the reminder")
        self.check_text(self.shot(), self.pupil.reminder(), ON_FACE, "Memo")
        self.pupil.press("Revenir à la page précédente")


class InTheDefaultScheme(Colours):
    def test_every_text_on_its_face(self):
        self.show_every_text()
        self.check_every_text()


class InAHighContrastScheme(Colours):
    colours = DARK
    themed = False

    def test_every_text_on_its_face(self):
        self.assertEqual(self.scheme["face"], (0, 0, 0))
        self.show_every_text()
        self.check_every_text()


if __name__ == "__main__":
    run()
