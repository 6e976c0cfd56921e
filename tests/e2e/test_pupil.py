"""A pupil plays each kind of exercise on the real program, through the accessibility bus."""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from arithmetic import parse, simplified, value, with_additions  # noqa: E402
from pupil import PupilTest, run, wait_for  # noqa: E402

BRAVO = "Bravo !"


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
        wait_for(lambda: self.pupil.showing(self.pupil.control("text", "Seconde fenêtre")),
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
        self.assertEqual(self.pupil.verdict(),
                         "Ecrivez la somme sans parenthèses dans la première fenêtre et le "
                         "résultat final dans la seconde fenêtre")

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
        reminder = self.pupil.control("text", "Rappels de cours")
        back = self.pupil.control("push button", "Revenir à la page précédente")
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


if __name__ == "__main__":
    run()
