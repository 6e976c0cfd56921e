"""A pupil plays each kind of exercise on the real program, through the accessibility bus."""

import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(__file__))
from arithmetic import parse, simplified, value, with_additions  # noqa: E402
from pupil import TEXT_BOX, Atspi, PupilTest, Role, State, run, wait_for  # noqa: E402

# The program's box texts, from the table every platform's suite reads.
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "cases", "messages.json"),
          encoding="utf-8") as table:
    MESSAGES = {row["name"]: row["text"] for row in json.load(table)["messages"]}
BRAVO = MESSAGES["bravo"]


class PlaysEachKind(PupilTest):
    def answer(self, first, second=None):
        self.pupil.type("Première fenêtre", first)
        if second is not None:
            self.pupil.type("Seconde fenêtre", second)
        self.pupil.press("Valider")
        return self.pupil.verdict()

    def test_no_kind_chosen(self):
        self.pupil.press("Nouveau calcul")
        self.assertEqual(self.pupil.verdict(), "Sélectionnez la variété d'exercice")
        self.assertEqual(self.pupil.last_box, ("Calsigno", ["Sélectionnez la variété d'exercice"],
                                               ["OK"]))

    def test_addition(self):
        self.pupil.choose("Additions uniquement")
        operation = self.pupil.new_exercise()
        self.assertEqual(parse(operation)[1], ["+"])
        self.assertEqual(self.answer(str(value(operation) + 1)), "Essayez encore")
        self.assertEqual(self.answer(str(value(operation))), BRAVO)
        self.assertEqual(self.pupil.last_box[0], "Calsigno")

    def test_subtraction_answered_directly(self):
        self.pupil.choose("Soustractions uniquement")
        operation = self.pupil.new_exercise()
        self.assertEqual(parse(operation)[1], ["-"])
        self.assertEqual(self.answer(str(value(operation))), BRAVO)

    def test_subtraction_through_its_transformation(self):
        self.pupil.choose("Soustractions uniquement")
        operation = self.pupil.new_exercise()
        self.pupil.press("Ecrire la transformation en addition")
        wait_for(lambda: self.pupil.showing(self.pupil.control(TEXT_BOX, "Seconde fenêtre")),
                 "the second box")
        transformed = with_additions(operation)
        self.assertEqual(self.answer(transformed.replace("+", " + ", 1), str(value(operation))),
                         "Recommencez la transformation en addition")
        self.assertEqual(self.answer(transformed, str(value(operation))), BRAVO)

    def test_mixed(self):
        self.pupil.choose("Additions et soustractions")
        for _ in range(3):
            operation = self.pupil.new_exercise()
            self.assertEqual(self.answer(str(value(operation))), BRAVO)

    def test_algebraic_sum_in_both_writings(self):
        self.pupil.choose("Sommes algébriques")
        operation = self.pupil.new_exercise()
        self.assertEqual(len(parse(operation)[0]), 4)
        self.assertEqual(self.answer(with_additions(operation), str(value(operation))), BRAVO)
        self.pupil.tick("Ecriture simplifiée")
        self.assertEqual(self.answer(with_additions(operation), str(value(operation))),
                         "Recommencez la transformation des soustractions")
        self.assertEqual(self.answer(simplified(operation), str(value(operation))), BRAVO)
        self.pupil.press("Aide")
        self.assertEqual(self.pupil.verdict(), MESSAGES["simplified"])

    def test_conversion_error_box(self):
        self.pupil.choose("Additions uniquement")
        operation = self.pupil.new_exercise()
        self.assertEqual(self.answer("%s 12"), "'%s 12' is not a valid integer value.")
        self.assertEqual(self.pupil.last_box, ("Calsigno", ["'%s 12' is not a valid integer value."],
                                               ["OK"]))
        self.assertEqual(self.pupil.operation(), operation)
        self.assertEqual(self.answer(str(value(operation))), BRAVO)

    def test_course_reminder(self):
        self.pupil.choose("Soustractions uniquement")
        operation = self.pupil.new_exercise()
        self.pupil.type("Première fenêtre", "(+1)")
        reminder = self.pupil.control(TEXT_BOX, "Rappels de cours")
        back = self.pupil.control(Role.PUSH_BUTTON, "Revenir à la page précédente")
        self.assertFalse(self.pupil.showing(reminder))
        self.pupil.press("Rappels de cours")
        wait_for(lambda: self.pupil.showing(reminder) and self.pupil.showing(back),
                 "the reminder")
        self.assertIn("Soustraire, c'est additionner l'opposé.", self.pupil.text("Rappels de cours"))
        self.pupil.press("Revenir à la page précédente")
        wait_for(lambda: not self.pupil.showing(reminder) and not self.pupil.showing(back),
                 "the reminder to close")
        self.assertEqual(self.pupil.operation(), operation)
        self.assertEqual(self.pupil.text("Première fenêtre"), "(+1)")

    def test_quit_ends_the_program(self):
        self.pupil.choose("Sommes algébriques")
        self.pupil.new_exercise()
        self.assertEqual(self.pupil.quit(), 0)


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
