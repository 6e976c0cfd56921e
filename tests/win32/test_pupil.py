"""A pupil plays each kind of exercise on the real Calsigno.exe, with the pointer and the keys,
as the system shows it."""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "e2e"))
from layout import by_name  # noqa: E402
from scenarios import scenario_tests  # noqa: E402
from windowspupil import PupilTest, run, wait_for  # noqa: E402


class PlaysEachKind(scenario_tests("pupil", "windows"), PupilTest):
    """The scenarios of tests/cases/scenarios.json that every platform plays."""


class CourseReminder(PupilTest):
    def test_drawn_over_the_window_and_taken_back(self):
        """The reminder lies over the window in the colour of the form's face, and leaves
        every control where it was."""
        self.pupil.choose("Soustractions uniquement")
        self.pupil.new_exercise()
        before = {n: (c["rect"], c["visible"]) for n, c in by_name(self.pupil.controls()).items()}
        self.pupil.press("Rappels de cours")
        wait_for(lambda: self.pupil.reminder()["visible"], "the reminder")
        # Drawn in the colour of the form's face, below its last line, as beside it.
        left, top, width, height = self.pupil.reminder()["screen"]
        client = self.pupil.read()["client"]
        self.assertEqual(self.colour(left + width - 10, top + height - 10),
                         self.colour(client[0] + client[2] - 6, client[1] + 4))
        self.pupil.press("Revenir à la page précédente")
        wait_for(lambda: not self.pupil.reminder()["visible"], "the reminder to close")
        after = {n: (c["rect"], c["visible"]) for n, c in by_name(self.pupil.controls()).items()}
        self.assertEqual(after, before)

    def colour(self, x, y):
        """The colour of one pixel of the screen, as the X server has it."""
        return subprocess.run(["import", "-window", "root", "-crop", f"1x1+{x}+{y}", "txt:-"],
                              env=self.desktop.env, check=True, capture_output=True,
                              text=True).stdout.splitlines()[-1].split()[-1]


if __name__ == "__main__":
    run()
