"""Plays the real Calsigno.exe as a pupil would, with real pointer and key input into the X
server, and reads the program's windows as the system has them, through probe.exe."""

import os
import re
import subprocess
import sys
import unicodedata
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from winedesktop import TIMEOUT, Desktop, wait_for  # noqa: E402
from arithmetic import value  # noqa: E402  (tests/e2e, which winedesktop puts on the path)
from desktop import run_tests  # noqa: E402

PROGRAM = os.environ.get("CALSIGNO_EXE", "Calsigno.exe")
BUTTON, EDIT, STATIC = "Button", "Edit", "Static"
# The system's numbers for styles, which stay.
ES_MULTILINE = 0x0004
BS_PUSHBUTTON, BS_DEFPUSHBUTTON, BS_AUTOCHECKBOX, BS_AUTORADIOBUTTON = 0, 1, 3, 9


def visible_text(text):
    """The text as it reads, without the invisible marks of writing direction."""
    return "".join(c for c in text if unicodedata.category(c) != "Cf")


def without_box_marks(text):
    """The box's text without the marks the box draws around a quote (a left-to-right mark, a
    first strong isolate and its end), which a screen reader is not to hear: what the pupil
    typed stays, its own marks too."""
    return "".join(c for c in text if c not in "\u200e\u2068\u2069")


# The keys of the scenarios' words, as xdotool names them.
KEYS = {"Tab": "Tab", "Shift+Tab": "shift+Tab", "Enter": "Return", "Space": "space",
        "Escape": "Escape", "Down": "Down", "Up": "Up"}
# The answer boxes by the names a screen reader gives them, in their order on the window.
ANSWER_BOXES = ("Première fenêtre", "Seconde fenêtre")
REMINDER = "Rappels de cours"


class Pupil:
    """The program running on its own Wine desktop, started from its file, or by the process
    given, which ends with the program."""

    def __init__(self, desktop, program=PROGRAM, caption="CALSIGNO", process=None):
        self.desktop = desktop
        self.caption = caption
        self.process = process or desktop.start(program)
        self.window = wait_for(self._window, f"the window {caption}")
        wait_for(lambda: self.focused() is not None, "the window to have the keyboard")

    def _window(self):
        found = self.desktop.probe("window " + self.caption)
        return found[0] if found else None

    def read(self):
        """The window and its controls as they are now."""
        self.window = wait_for(self._window, f"the window {self.caption}")
        return self.window

    def controls(self):
        return self.read()["children"]

    def control(self, text, kind=None):
        for child in self.controls():
            if child["text"] == text and (kind is None or child["class"].lower() == kind.lower()):
                return child
        raise AssertionError(f"no control {text!r}")

    def boxes_for_answers(self):
        """The single-line answer boxes, the first one above the second."""
        edits = [c for c in self.controls()
                 if c["class"].lower() == "edit" and not c["style"] & ES_MULTILINE]
        return sorted(edits, key=lambda c: c["rect"][1])

    def answer_box(self, index):
        """An answer box by its place, 0 the first, or by the name a screen reader gives it."""
        if isinstance(index, str):
            index = ANSWER_BOXES.index(index)
        return self.boxes_for_answers()[index]

    def text_box(self, name):
        """An answer box or the reminder, by the name a screen reader gives it."""
        return self.reminder() if name == REMINDER else self.answer_box(name)

    def reminder(self):
        return next(c for c in self.controls()
                    if c["class"].lower() == "edit" and c["style"] & ES_MULTILINE)

    def focused(self):
        window = self._window()
        if not window:
            return None
        return next((c for c in window["children"] if c["focused"]), None)

    def focused_text(self):
        control = self.focused()
        return control and control["text"]

    # What the pupil does, with the pointer and the keyboard.

    def click(self, control, dx=None, dy=None):
        left, top, width, height = control["screen"]
        x = left + (width // 2 if dx is None else dx)
        y = top + (height // 2 if dy is None else dy)
        self.desktop.xdotool("mousemove", "--sync", str(x), str(y))
        # A hint shown below the pointer goes once the pointer leaves its control, as a pupil's
        # hand takes a moment to click; a click at once would land on it.
        wait_for(lambda: not self.desktop.probe("hints"), "the hint to go")
        self.desktop.xdotool("click", "1")

    def key(self, *keys):
        self.desktop.xdotool("key", "--delay", "40", *keys)

    def type_keys(self, text):
        self.desktop.xdotool("type", "--delay", "40", "--", text)

    def press(self, caption):
        self.click(self.control(caption, BUTTON))

    def choose(self, caption):
        self.click(self.control(caption, BUTTON))
        wait_for(lambda: self.control(caption, BUTTON)["checked"], f"{caption!r} to be checked")

    def type(self, index, text):
        """Replaces what an answer box, by its place or its name, holds by typing into it, or
        by pasting a text that holds what no key of the desktop's keyboard gives (another
        script, a mark of direction), as a pupil puts it in: xdotool gives such a character a
        key of its own for a moment, which Wine may read before it knows of the key."""
        box = wait_for(lambda: self.answer_box(index)["visible"] and self.answer_box(index),
                       "the answer box")
        self.click(box)
        self.key("End", "shift+Home", "BackSpace")
        if text.isascii():
            if text:
                self.type_keys(text)
        else:
            # xclip serves the clipboard until the display goes, or another copy takes it.
            subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=text.encode(),
                           env=self.desktop.env, check=True, stderr=subprocess.DEVNULL)
            self.key("ctrl+v")
        wait_for(lambda: self.answer_box(index)["text"] == text, f"{text!r} in the box")

    def operation(self):
        return wait_for(lambda: next((c["text"] for c in self.controls()
                                      if c["class"].lower() == "static"
                                      and re.fullmatch(r"\(.*\)", c["text"])), None),
                        "an operation on the window")

    def new_exercise(self):
        """Presses "Nouveau calcul" and gives the operation drawn."""
        first = self.answer_box(0)
        # A new exercise empties the first box: a mark left in it shows when the draw is done.
        if first["visible"]:
            self.type(0, "?")
        self.press("Nouveau calcul")
        wait_for(lambda: self.answer_box(0)["visible"] and self.answer_box(0)["text"] == "",
                 "the new exercise")
        return self.operation()

    def box(self):
        """The box now open, as the system has it."""
        return wait_for(lambda: next(iter(self.desktop.probe("box")), None), "a message box")

    @staticmethod
    def box_text(box):
        texts = [c["text"] for c in box["children"]
                 if c["class"].lower() == "static" and not c["icon"]]
        return "\n".join(texts)

    def wait_until_box_closed(self, what="the box to close"):
        wait_for(lambda: not self.desktop.probe("box"), what)

    def verdict(self, key=None):
        """Reads the box that has opened, closes it with a click on its OK, or with that key
        once its OK has the keyboard, and gives what it says."""
        box = self.box()
        self.last_box = box
        ok = next(c for c in box["children"] if c["class"].lower() == "button")
        if key is None:
            self.click(ok)
        else:
            wait_for(lambda: next(c for c in self.box()["children"]
                                  if c["class"].lower() == "button")["focused"],
                     "the keyboard on the box's OK")
            self.press_key(key)
        self.wait_until_box_closed(f"{key or 'OK'} to close the box")
        return without_box_marks(self.box_text(box))

    def press_key(self, key):
        self.key(KEYS[key])

    def all_selected(self, name):
        box = self.text_box(name)
        return box["selection"] == [0, len(box["text"])]

    def play_addition(self):
        """Plays an addition right to its verdict, and gives what the box said."""
        self.choose("Additions uniquement")
        operation = self.new_exercise()
        self.type(0, str(value(operation)))
        self.press("Valider")
        return self.verdict()

    def quit(self):
        self.press("Quitter")
        return self.process.wait(timeout=TIMEOUT)

    def tick(self, caption):
        self.click(self.control(caption, BUTTON))
        wait_for(lambda: self.control(caption, BUTTON)["checked"], f"{caption!r} to be ticked")

    # What the pupil sees, in the scenarios' words (tests/cases/scenarios.json).

    def _seen(self, role, name):
        return self.text_box(name) if role == "box" else self.control(name, BUTTON)

    def text(self, name):
        return self.text_box(name)["text"]

    def sees(self, role, name):
        return self._seen(role, name)["visible"]

    def has_keyboard(self, role, name):
        return self._seen(role, name)["focused"]

    def box_open(self):
        return bool(self.desktop.probe("box"))

    def last_box_summary(self):
        children = self.last_box["children"]
        return {"caption": self.last_box["text"],
                "buttons": [c["text"] for c in children if c["class"].lower() == "button"],
                "icons": sum(1 for c in children if c.get("icon"))}

    def click_where(self, caption):
        """A click of the pointer at the middle of the button's place, on whatever lies over
        it."""
        self.click(self.control(caption, BUTTON))

    def size_of(self, _role, caption):
        return tuple(self.control(caption, BUTTON)["screen"][2:])

    def click_in(self, _role, caption, dx, dy):
        """A click of the pointer at that point of the control's rectangle."""
        self.click(self.control(caption, BUTTON), dx, dy)

    def is_checked(self, _role, caption):
        return self.control(caption, BUTTON)["checked"]


class PupilTest(unittest.TestCase):
    """Each test has its own desktop, its own prefix and its own run of the program."""

    desktop_options = {}
    wait_for = staticmethod(wait_for)

    def setUp(self):
        self.desktop = Desktop(**self.desktop_options)
        self.desktop.__enter__()
        self.addCleanup(self.desktop.__exit__, None, None, None)
        self.pupil = Pupil(self.desktop)

    def start_again(self):
        return Pupil(self.desktop)


def run():
    run_tests()
