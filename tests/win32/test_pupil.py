"""A pupil plays each kind of exercise on the real Calsigno.exe, with the pointer and the keys,
as the system shows it."""

import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "e2e"))
from arithmetic import parse, simplified, value, with_additions  # noqa: E402
from layout import REMINDER_LINES, by_name  # noqa: E402
from windowspupil import PupilTest, run, visible_text, wait_for  # noqa: E402

# The program's box texts, from the table every platform's suite reads.
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "cases", "messages.json"),
          encoding="utf-8") as table:
    MESSAGES = {row["name"]: row["text"] for row in json.load(table)["messages"]}
BRAVO, AGAIN = MESSAGES["bravo"], MESSAGES["again"]
SAME_SIGN = MESSAGES["sameSign"]
DIFFERENT_SIGNS = MESSAGES["differentSigns"]
SUBTRACTION = MESSAGES["subtraction"]


class PlaysEachKind(PupilTest):
    def answer(self, first, second=None):
        self.pupil.type(0, first)
        if second is not None:
            self.pupil.type(1, second)
        self.pupil.press("Valider")
        return self.pupil.verdict()

    def test_no_kind_chosen(self):
        self.pupil.press("Nouveau calcul")
        self.assertEqual(self.pupil.verdict(), "Sélectionnez la variété d'exercice")
        box = self.pupil.last_box
        self.assertEqual(box["text"], "Calsigno")
        self.assertEqual([c["text"] for c in box["children"] if c["class"].lower() == "button"],
                         ["OK"])
        self.assertFalse(any(c.get("icon") for c in box["children"]))

    def test_addition(self):
        self.pupil.choose("Additions uniquement")
        operation = self.pupil.new_exercise()
        self.assertEqual(parse(operation)[1], ["+"])
        self.assertEqual(self.answer(str(value(operation) + 1)), AGAIN)
        self.assertEqual(self.answer(str(value(operation))), BRAVO)
        self.assertEqual(self.pupil.last_box["text"], "Calsigno")

    def test_subtraction_answered_directly(self):
        self.pupil.choose("Soustractions uniquement")
        operation = self.pupil.new_exercise()
        self.assertEqual(parse(operation)[1], ["-"])
        self.assertEqual(self.answer(str(value(operation) - 1)), AGAIN)
        self.assertEqual(self.answer(str(value(operation))), BRAVO)

    def test_subtraction_through_its_transformation(self):
        self.pupil.choose("Soustractions uniquement")
        operation = self.pupil.new_exercise()
        self.pupil.press("Ecrire la transformation en addition")
        wait_for(lambda: self.pupil.answer_box(1)["visible"], "the second box")
        transformed = with_additions(operation)
        self.assertEqual(self.answer(transformed.replace("+", " + ", 1), str(value(operation))),
                         "Recommencez la transformation en addition")
        self.assertEqual(self.answer(transformed, str(value(operation) + 1)), AGAIN)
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
        self.assertEqual(self.answer(with_additions(operation), str(value(operation) + 1)), AGAIN)
        self.assertEqual(self.answer(with_additions(operation), str(value(operation))), BRAVO)
        self.pupil.click(self.pupil.control("Ecriture simplifiée"))
        wait_for(lambda: self.pupil.control("Ecriture simplifiée")["checked"], "the tick")
        self.assertEqual(self.answer(with_additions(operation), str(value(operation))),
                         "Recommencez la transformation des soustractions")
        self.assertEqual(self.answer(simplified(operation), str(value(operation))), BRAVO)

    def test_conversion_error_box(self):
        self.pupil.choose("Additions uniquement")
        operation = self.pupil.new_exercise()
        self.assertEqual(self.answer("%s 12"), "'%s 12' is not a valid integer value.")
        box = self.pupil.last_box
        self.assertEqual(box["text"], "Calsigno")
        self.assertEqual(sum(1 for c in box["children"] if c.get("icon")), 1)
        self.assertEqual([c["text"] for c in box["children"] if c["class"].lower() == "button"],
                         ["OK"])
        self.assertEqual(self.pupil.operation(), operation)
        self.assertEqual(self.answer(str(value(operation))), BRAVO)

    def test_help(self):
        self.pupil.press("Aide")
        self.assertEqual(self.pupil.verdict(), "Sélectionnez le type d'exercice pour commencer.")
        cases = {"Additions uniquement": None, "Soustractions uniquement": SUBTRACTION}
        for kind, rule in cases.items():
            with self.subTest(kind=kind):
                self.pupil.choose(kind)
                terms, _ = parse(self.pupil.new_exercise())
                expected = rule or (SAME_SIGN if terms[0] * terms[1] > 0 else DIFFERENT_SIGNS)
                self.pupil.press("Aide")
                self.assertEqual(self.pupil.verdict(), expected)
        self.pupil.choose("Sommes algébriques")
        self.pupil.new_exercise()
        self.pupil.press("Aide")
        self.assertEqual(self.pupil.verdict(), MESSAGES["rewrite"])

    def test_course_reminder(self):
        self.pupil.choose("Soustractions uniquement")
        operation = self.pupil.new_exercise()
        self.pupil.type(0, "(+1)")
        before = {n: (c["rect"], c["visible"]) for n, c in by_name(self.pupil.controls()).items()}
        self.pupil.press("Rappels de cours")
        wait_for(lambda: self.pupil.reminder()["visible"], "the reminder")
        self.assertTrue(self.pupil.control("Revenir à la page précédente")["visible"])
        self.assertEqual(self.pupil.reminder()["text"].split("\r\n"), REMINDER_LINES)
        # Drawn in the colour of the form's face, below its last line, as beside it.
        left, top, width, height = self.pupil.reminder()["screen"]
        client = self.pupil.read()["client"]
        self.assertEqual(self.colour(left + width - 10, top + height - 10),
                         self.colour(client[0] + client[2] - 6, client[1] + 4))
        # It lies over the window: a click on what it covers reaches the reminder.
        self.pupil.click(self.pupil.control("Nouveau calcul"))
        wait_for(lambda: self.pupil.reminder()["focused"], "the click to reach the reminder")
        self.assertFalse(self.desktop.probe("box"))
        self.pupil.press("Revenir à la page précédente")
        wait_for(lambda: not self.pupil.reminder()["visible"], "the reminder to close")
        after = {n: (c["rect"], c["visible"]) for n, c in by_name(self.pupil.controls()).items()}
        self.assertEqual(after, before)
        self.assertEqual(self.pupil.operation(), operation)
        self.assertEqual(self.pupil.answer_box(0)["text"], "(+1)")

    def colour(self, x, y):
        """The colour of one pixel of the screen, as the X server has it."""
        return subprocess.run(["import", "-window", "root", "-crop", f"1x1+{x}+{y}", "txt:-"],
                              env=self.desktop.env, check=True, capture_output=True,
                              text=True).stdout.splitlines()[-1].split()[-1]

    def test_quit_ends_the_program(self):
        self.pupil.choose("Sommes algébriques")
        self.pupil.new_exercise()
        self.assertEqual(self.pupil.quit(), 0)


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
