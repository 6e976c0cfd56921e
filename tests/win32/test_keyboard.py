"""A pupil who uses the keyboard alone on the real Calsigno.exe: real key events into the X
server, the focus read from the system; an exercise played as every platform plays it
(tests/cases/scenarios.json)."""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "e2e"))
from layout import by_name  # noqa: E402
from scenarios import scenario_tests  # noqa: E402
from windowspupil import PupilTest, run, wait_for  # noqa: E402


class KeyboardOnly(scenario_tests("keyboard", "windows"), PupilTest):
    """The scenarios of tests/cases/scenarios.json's keyboard suite, and the reminder as Windows'
    edit control takes the keys."""

    def setUp(self):
        super().setUp()
        wait_for(lambda: self.focused_name() == "Button2", "the focus on Nouveau calcul")
        self.desktop.screenshot("windows-window.png")

    def focused_name(self):
        focused = self.pupil.focused()
        if focused is None:
            return None
        return next((n for n, c in by_name(self.pupil.controls()).items()
                     if c["z"] == focused["z"]), None)

    def tab_to(self, expected, key="Tab"):
        self.pupil.key(key)
        wait_for(lambda: self.focused_name() == expected, f"{key} to reach {expected}")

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
