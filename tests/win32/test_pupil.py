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
    """The scenarios of tests/scenarios.json that every platform plays."""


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


class ClicksBesideTheWords(PupilTest):
    """Young pupils click beside the words: every point of a radio button's or the check box's
    rectangle counts."""

    @staticmethod
    def points(width, height):
        """Near the edges and corners, far from the indicator and the words."""
        return [(width - 2, height // 2), (width - 2, 1), (width - 2, height - 2),
                (width // 2, 1), (width // 2, height - 2), (1, height - 2)]

    def test_radio_buttons(self):
        kinds = ["Additions uniquement", "Soustractions uniquement", "Additions et soustractions",
                 "Sommes algébriques"]
        for point in self.points(161, 17):
            for kind in kinds:
                control = self.pupil.control(kind)
                width, height = control["screen"][2:]
                dx, dy = min(point[0], width - 2), min(point[1], height - 2)
                with self.subTest(kind=kind, point=(dx, dy)):
                    self.pupil.click(control, dx, dy)
                    wait_for(lambda: [self.pupil.control(k)["checked"] for k in kinds]
                             == [k == kind for k in kinds], f"a click at {(dx, dy)} on {kind}")

    def test_check_box(self):
        self.pupil.choose("Sommes algébriques")
        self.pupil.new_exercise()
        control = self.pupil.control("Ecriture simplifiée")
        for point in self.points(*control["screen"][2:]):
            with self.subTest(point=point):
                ticked = self.pupil.control("Ecriture simplifiée")["checked"]
                self.pupil.click(control, *point)
                wait_for(lambda: self.pupil.control("Ecriture simplifiée")["checked"] != ticked,
                         f"a click at {point} to toggle the box")


if __name__ == "__main__":
    run()
