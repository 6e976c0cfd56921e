"""A pupil who uses the keyboard alone on the real Calsigno.exe: real key events into the X
server, the focus read from the system."""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "e2e"))
from arithmetic import value  # noqa: E402
from layout import by_name  # noqa: E402
from windowspupil import PupilTest, run, visible_text, wait_for  # noqa: E402


class KeyboardOnly(PupilTest):
    def focused_name(self):
        focused = self.pupil.focused()
        if focused is None:
            return None
        return next((n for n, c in by_name(self.pupil.controls()).items()
                     if c["z"] == focused["z"]), None)

    def tab_to(self, expected, key="Tab"):
        self.pupil.key(key)
        wait_for(lambda: self.focused_name() == expected, f"{key} to reach {expected}")

    def box_closed_with(self, key):
        """Reads the box that has opened, with the keyboard on its OK, and closes it by key."""
        box = self.pupil.box()
        ok = next(c for c in box["children"] if c["class"].lower() == "button")
        self.assertEqual((box["text"], ok["text"], ok["focused"]), ("Calsigno", "OK", True))
        self.pupil.key(key)
        self.pupil.wait_until_box_closed(f"{key} to close the box")
        return visible_text(self.pupil.box_text(box))

    def test_an_exercise_with_the_keyboard(self):
        wait_for(lambda: self.focused_name() == "Button2", "the focus on Nouveau calcul")
        self.desktop.screenshot("windows-window.png")
        # With no kind chosen yet, the first radio button stands for the group; hidden
        # controls take no stop.
        for name in ("Button1", "help", "add", "Button3", "Button2"):
            self.tab_to(name)
        for name in ("Button3", "add"):
            self.tab_to(name, "shift+Tab")
        # The arrows move along the group, and the check with them, as in Windows' dialogs.
        self.pupil.key("Down")
        wait_for(lambda: self.focused_name() == "soust" and
                 self.pupil.control("Soustractions uniquement")["checked"], "Down")
        self.pupil.key("Up")
        wait_for(lambda: self.focused_name() == "add" and
                 self.pupil.control("Additions uniquement")["checked"] and
                 not self.pupil.control("Soustractions uniquement")["checked"], "Up")
        self.pupil.key("space")
        wait_for(lambda: self.pupil.control("Additions uniquement")["checked"], "Space")

        # Only the checked radio button is a stop now; Enter presses the focused button.
        for name in ("Button3", "Button2"):
            self.tab_to(name)
        self.pupil.key("Return")
        wait_for(lambda: self.pupil.answer_box(0)["visible"], "Enter to draw an exercise")
        operation = self.pupil.operation()

        for name in ("Button1", "Edit1"):
            self.tab_to(name)
        self.pupil.type_keys(str(value(operation) - 1))
        # No default button: Enter in the box presses nothing, and the keyboard stays there.
        self.pupil.key("Return")
        self.tab_to("valid")
        self.assertFalse(self.desktop.probe("box"))
        self.pupil.key("Return")
        self.assertEqual(self.box_closed_with("Return"), "Essayez encore")
        # The keyboard comes back to where it was.
        wait_for(lambda: self.focused_name() == "valid", "the focus back on Valider")

        for name in ("help", "add", "Button3", "Button2", "Button1", "Edit1"):
            self.tab_to(name)
        # Entering the box by Tab selects what it holds, so typing replaces it.
        typed = str(value(operation) - 1)
        self.assertEqual(self.pupil.answer_box(0)["selection"], [0, len(typed)])
        self.pupil.type_keys(str(value(operation)))
        wait_for(lambda: self.pupil.answer_box(0)["text"] == str(value(operation)),
                 "the answer typed over the old one")
        self.tab_to("valid")
        self.pupil.key("space")
        self.assertEqual(self.box_closed_with("Escape"), "Bravo !")

    def test_course_reminder_with_the_keyboard(self):
        for name in ("Button1", "help", "add", "Button3"):
            self.tab_to(name)
        self.pupil.key("Return")
        wait_for(lambda: self.pupil.reminder()["visible"], "Enter to show the reminder")
        # Reached with Tab, the next stop after its own button; Enter starts a new line in it
        # and Esc leaves it be.
        self.tab_to("Memo")
        before = self.pupil.reminder()["text"]
        self.assertEqual(self.pupil.reminder()["selection"][1] - self.pupil.reminder()
                         ["selection"][0], 0)
        self.pupil.key("ctrl+Home")
        self.pupil.type_keys("x")
        self.pupil.key("Return")
        self.pupil.type_keys("y")
        wait_for(lambda: self.pupil.reminder()["text"] == "x\r\ny" + before, "the new line")
        self.pupil.key("Escape")
        self.tab_to("quithelp")
        self.assertTrue(self.pupil.reminder()["visible"])
        self.assertIsNone(self.pupil.process.poll())
        # Once the reminder's button is pressed and hidden, the keyboard goes on to the next.
        self.pupil.key("space")
        wait_for(lambda: not self.pupil.reminder()["visible"], "Space to hide the reminder")
        wait_for(lambda: self.focused_name() == "Button2", "the focus on the next control")


if __name__ == "__main__":
    run()
