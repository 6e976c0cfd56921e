"""A pupil plays each kind of exercise on the real program, through the accessibility bus."""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(__file__))
from pupil import Atspi, PupilTest, Role, State, run, wait_for  # noqa: E402
from scenarios import scenario_tests  # noqa: E402


class PlaysEachKind(scenario_tests("pupil", "linux"), PupilTest):
    """The scenarios of tests/scenarios.json that every platform plays."""


class ClicksBesideTheWords(PupilTest):
    """Young pupils click beside the words: every point of a radio button's or the check box's
    rectangle counts, as a screen reader reports it."""

    RADIO_BUTTONS = {"Additions uniquement": (145, 17), "Soustractions uniquement": (153, 17),
                     "Additions et soustractions": (161, 17), "Sommes algébriques": (121, 17)}
    CHECK_BOX = ("Ecriture simplifiée", (121, 25))

    @staticmethod
    def points(width, height):
        """Near the edges and corners, far from the indicator and the words."""
        return [(width - 2, height // 2), (width - 2, 1), (width - 2, height - 2),
                (width // 2, 1), (width // 2, height - 2), (1, height - 2)]

    def extents(self, node):
        box = node.queryComponent().getExtents(Atspi.CoordType.SCREEN)
        return box.x, box.y, box.width, box.height

    def click(self, node, dx, dy):
        left, top, _, _ = self.extents(node)
        subprocess.run(["xdotool", "mousemove", "--sync", str(left + dx), str(top + dy),
                        "click", "1"], env=self.desktop.env, check=True)

    def test_radio_buttons(self):
        radios = {name: self.pupil.control(Role.RADIO_BUTTON, name) for name in self.RADIO_BUTTONS}
        for name, size in self.RADIO_BUTTONS.items():
            self.assertEqual(self.extents(radios[name])[2:], size, name)
        for dx, dy in self.points(*max(self.RADIO_BUTTONS.values())):
            for name, (width, height) in self.RADIO_BUTTONS.items():
                point = (min(dx, width - 2), min(dy, height - 2))
                with self.subTest(name=name, point=point):
                    self.click(radios[name], *point)
                    wait_for(lambda: State.CHECKED in self.pupil.states(radios[name]),
                             f"a click at {point} to check {name!r}")

    def test_check_box(self):
        self.pupil.choose("Sommes algébriques")
        self.pupil.new_exercise()
        name, size = self.CHECK_BOX
        box = self.pupil.control(Role.CHECK_BOX, name)
        self.assertEqual(self.extents(box)[2:], size)
        for point in self.points(*size):
            with self.subTest(point=point):
                ticked = State.CHECKED in self.pupil.states(box)
                self.click(box, *point)
                wait_for(lambda: (State.CHECKED in self.pupil.states(box)) != ticked,
                         f"a click at {point} to toggle the box")


if __name__ == "__main__":
    run()
