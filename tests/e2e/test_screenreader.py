"""A pupil who cannot see the screen: the keyboard alone (real key events into the X server)
and Orca, the real screen reader, whose every word is read back from its own log."""

import contextlib
import os
import re
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from arithmetic import parse, value, with_additions  # noqa: E402
from pupil import TEXT_BOX, GLib, Pupil, Role, State, wait_for  # noqa: E402
from scenarios import MESSAGES  # noqa: E402
from speech import ANNOUNCED, spoken  # noqa: E402
from screenreader import ScreenReaderDesktop  # noqa: E402

ARTIFACTS = os.environ.get("CALSIGNO_ARTIFACTS", os.getcwd())
BRAVO = "Bravo !"
TRY_AGAIN = "Essayez encore"
KINDS = ("Additions uniquement", "Soustractions uniquement", "Additions et soustractions",
         "Sommes algébriques")
TRANSFORMATION = "Ecrire la transformation en addition"
REMINDER_FIRST_LINE = "ADDITION DE DEUX NOMBRES DE MEME SIGNE"
SAME_SIGNS = "Pour additionner deux nombres de même signe"
DIFFERENT_SIGNS = "Pour additionner deux nombres de signes différents"
QUESTION = "Choisissez le style d'exercices :"
# The program runs as on a machine whose language is English: its texts are French all the same.
ENGLISH = {"LANG": "en_US.UTF-8", "LANGUAGE": "en_US"}
# Orca's debug log names the language it asks a voice for, from the text's own attributes.
FRENCH_VOICE = re.compile(r"voice requested with language='fr'")


def literally(text):
    return re.escape(text)


class Listening(unittest.TestCase):
    """Each test has its own desktop with Orca, and its own run of the program."""

    def setUp(self):
        self.desktop = ScreenReaderDesktop()
        self.desktop.__enter__()
        self.addCleanup(self.desktop.__exit__, None, None, None)
        self.addCleanup(self.desktop.keep_log,
                        os.path.join(ARTIFACTS, f"orca-{self._testMethodName}.txt"))
        self.orca = self.desktop.listener
        start = self.orca.mark()
        self.pupil = Pupil(self.desktop, env=dict(self.desktop.env, **ENGLISH))
        self.hear(r"\bCALSIGNO\b", start)
        self.hear(r"^Nouveau calcul\b", start)
        wait_for(lambda: self.pupil.focused() == "Nouveau calcul", "the focus on Nouveau calcul")

    @contextlib.contextmanager
    def step(self, **params):
        """A subtest whose failure closes the box it leaves open: the next step then starts
        from the window, not from a box that takes its every key until each wait times out."""
        with self.subTest(**params):
            try:
                yield
            except Exception:
                self.close_box()
                raise

    def close_box(self):
        box = self.pupil._open_box()
        try:
            ok = box and next((node for node in self.pupil._descendants(box)
                               if node.getRole() == Role.PUSH_BUTTON and node.name == "OK"),
                              None)
            if ok:
                self.pupil.act(ok, "Press")
                self.pupil.wait_until_box_closed("the failed step's box to close")
        except GLib.GError:  # it closed meanwhile
            pass

    # What the pupil does, and what Orca says back.

    def hear(self, pattern, mark, timeout=20):
        return self.orca.wait_for_speech(pattern, timeout=timeout, mark=mark)

    def key(self, *keys):
        return self.desktop.press(*keys)

    def type(self, text):
        return self.desktop.type(text)

    def focus(self):
        """The role and name of the control that has the keyboard, in the window or its box."""
        box = self.pupil._open_box()
        try:
            for root in [self.pupil.window] + ([box] if box else []):
                for node in self.pupil._descendants(root):
                    if {State.FOCUSED, State.FOCUSABLE} <= self.pupil.states(node):
                        return node.getRole(), node.name
        except GLib.GError:  # a box closed while it was being looked at
            pass
        return None

    def tab_to(self, name, role=None, back=False):
        """Tabs until the control (by its name, its role or both) has the keyboard, and hears
        Orca name it; gives the mark of what Orca said from the last Tab on, or the name
        reached when only the role was asked for."""
        for _ in range(16):
            before = self.focus()
            mark = self.key("shift+Tab" if back else "Tab")
            now = wait_for(lambda: self.focus() not in (None, before) and self.focus(),
                           "the focus to move")
            if name in (None, now[1]) and role in (None, now[0]):
                self.hear(rf"^{literally(now[1])}\b", mark)
                return mark if name else now[1]
        self.fail(f"Tab never reached {name or role!r}")

    def choose(self, kind):
        """Reaches the radio group by Tab, moves to the kind with the arrows, checks it."""
        here = self.tab_to(None, role=Role.RADIO_BUTTON, back=True)
        step = "Down" if KINDS.index(kind) > KINDS.index(here) else "Up"
        while here != kind:
            mark = self.key(step)
            here = KINDS[KINDS.index(here) + (1 if step == "Down" else -1)]
            wait_for(lambda: self.pupil.focused() == here, "the arrow to move")
            self.hear(rf"^{literally(here)}\b", mark)
        radio = self.pupil.control(Role.RADIO_BUTTON, kind)
        if State.CHECKED not in self.pupil.states(radio):
            mark = self.key("space")
            wait_for(lambda: State.CHECKED in self.pupil.states(radio), f"{kind!r} checked")
            self.hear(r"^selected\b", mark)

    def new_exercise(self):
        """Space on "Nouveau calcul": gives the operation drawn, as the screen shows it."""
        self.tab_to("Nouveau calcul", back=True)
        first = self.pupil.control(TEXT_BOX, "Première fenêtre")
        mark = self.key("space")
        wait_for(lambda: self.pupil.showing(first), "Space to draw an exercise")
        return self.pupil.operation(), mark

    def answer(self, *answers):
        """Types each answer in its box, reached by Tab, then presses Valider with Space;
        gives the mark of what Orca says of the box that opens."""
        for box, text in zip(("Première fenêtre", "Seconde fenêtre"), answers):
            self.tab_to(box)
            self.type(text)
            wait_for(lambda: self.pupil.text(box) == text, f"{text!r} typed in {box!r}")
        self.tab_to("Valider")
        return self.key("space")

    def verdict(self, sentence, mark):
        """Hears the box with its caption, its sentence once, then its OK, as a pupil waits
        for them; closes it with Enter and hears the focus back, whose delay it prints."""
        caption = self.hear(r"\bCalsigno\b", mark)
        said = self.hear(literally(sentence), mark)
        ok = self.hear(r"^OK\b", mark)
        self.assertLess(said.index, ok.index, "the box's sentence before its OK")
        self.assertLessEqual(caption.index, said.index, "the caption before the sentence")
        wait_for(lambda: self.pupil.focused() == "OK", "the focus on the box's OK")
        pressed = time.time()
        closing = self.key("Return")
        heard = [text for text in self.orca.since(mark)[:closing - mark]
                 if re.search(literally(sentence), text)]
        self.assertEqual(len(heard), 1, f"the box's sentence said once: {heard!r}")
        mark = closing
        self.pupil.wait_until_box_closed("Enter to close the box")
        back = wait_for(self.pupil.focused, "the focus back in the window")
        heard = self.hear(rf"^{literally(back)}\b", mark)
        # Orca's echo of the key is when Orca got it; xdotool's start is when it was pressed.
        echo = self.hear(r"^return\b", mark)
        print(f"Enter to {back!r} spoken: {heard.time - echo.time:.3f} s after Orca got the "
              f"key, {heard.time - pressed:.3f} s after it was pressed", flush=True)

    def box_sentence(self, mark):
        """Hears the box that opened say the sentence it shows; closes it."""
        box, caption, labels, buttons = self.pupil.message_box()
        self.assertEqual((caption, buttons), ("Calsigno", ["OK"]))
        sentence = "\n".join(labels)
        self.verdict(sentence, mark)
        return sentence

    def transcript(self, mark):
        print("Orca said:", *self.orca.since(mark), sep="\n  ", flush=True)

    # What Orca says today.

    def test_start_and_the_kinds(self):
        mark = self.tab_to(KINDS[0], back=True)
        self.hear(r"radio button", mark)
        for kind in KINDS[1:]:
            with self.step(kind=kind):
                mark = self.key("Down")
                wait_for(lambda: self.pupil.focused() == kind, "the arrow to move")
                self.hear(rf"^{literally(kind)}\b", mark)
        self.tab_to("Rappels de cours")
        self.key("space")
        reminder = self.pupil.control(TEXT_BOX + (Role.PARAGRAPH,), "Rappels de cours")
        wait_for(lambda: self.pupil.showing(reminder), "Space to show the reminder")
        mark = self.tab_to("Rappels de cours", role=reminder.getRole())
        self.hear(literally(REMINDER_FIRST_LINE), mark)
        self.transcript(0)

    def test_addition_wrong_right_and_not_a_number(self):
        start = self.orca.mark()
        self.choose("Additions uniquement")
        operation, _ = self.new_exercise()
        self.assertEqual(parse(operation)[1], ["+"])
        for answer, sentence in ((str(value(operation) + 1), TRY_AGAIN),
                                 ("12a", "'12a' is not a valid integer value."),
                                 (str(value(operation)), BRAVO)):
            with self.step(answer=answer):
                self.verdict(sentence, self.answer(answer))
        self.tab_to("Aide")
        mark = self.key("space")
        terms = parse(operation)[0]
        self.hear(literally(SAME_SIGNS if (terms[0] > 0) == (terms[1] > 0) else DIFFERENT_SIGNS),
                  mark)
        self.transcript(start)

    # The boxes that tell the pupil what to do: (what the pupil does first, the control whose
    # Space opens the box, the box's sentence).
    INSTRUCTIONS = (
        (None, "Nouveau calcul", MESSAGES["noVariety"]),
        (None, "Aide", "Sélectionnez le type d'exercice pour commencer."),
        ("Additions uniquement", "Valider", "Ecrivez votre réponse dans la fenêtre"),
    )

    def test_instructions_and_the_kind_to_choose(self):
        start = self.orca.mark()
        for kind, control, sentence in self.INSTRUCTIONS:
            with self.step(control=control, sentence=sentence):
                if kind:
                    self.choose(kind)
                    self.new_exercise()
                self.tab_to(control)
                self.verdict(sentence, self.key("space"))
        self.transcript(start)

    # Exercises played to their end: (kind, whether the pupil first asks to write the
    # transformation, the answers the boxes take).
    SUBTRACTIONS = (
        ("Soustractions uniquement", False, lambda op: [str(value(op))]),
        ("Soustractions uniquement", True, lambda op: [with_additions(op), str(value(op))]),
    )
    MIXED_AND_SUMS = (
        ("Additions et soustractions", False, lambda op: [str(value(op))]),
        ("Sommes algébriques", False, lambda op: [with_additions(op), str(value(op))]),
    )

    def play(self, exercises):
        for kind, transformed, answers in exercises:
            with self.step(kind=kind, transformed=transformed):
                start = self.orca.mark()
                self.choose(kind)
                operation, _ = self.new_exercise()
                self.assertEqual(len(parse(operation)[0]), 4 if kind == KINDS[3] else 2)
                if transformed:
                    self.tab_to(TRANSFORMATION)
                    self.key("space")
                    second = self.pupil.control(TEXT_BOX, "Seconde fenêtre")
                    wait_for(lambda: self.pupil.showing(second), "the second box")
                self.verdict(BRAVO, self.answer(*answers(operation)))
                self.tab_to("Aide")
                self.assertTrue(self.box_sentence(self.key("space")))
                self.transcript(start)

    def test_subtractions(self):
        self.play(self.SUBTRACTIONS)

    def test_mixed_and_algebraic_sums(self):
        self.play(self.MIXED_AND_SUMS)

    # What Orca says once the program reads each exercise out.

    def test_hears_the_operation_when_drawn(self):
        # The mixed kind draws one of the first two.
        for kind in (KINDS[0], KINDS[1], KINDS[3]):
            with self.step(kind=kind):
                self.choose(kind)
                operation, mark = self.new_exercise()
                # Orca says what comes: a notification.
                self.hear("^(notification )?" + literally("Calcul : " + spoken(operation)), mark)
                self.assertEqual(self.pupil.focused(), "Nouveau calcul")

    def test_hears_the_operation_in_the_boxes(self):
        self.choose("Sommes algébriques")
        operation, _ = self.new_exercise()
        for box, description in (("Première fenêtre", "Calcul : "),
                                 ("Seconde fenêtre", "Valeur de ")):
            with self.step(box=box):
                mark = self.tab_to(box)
                self.hear(literally(description + spoken(operation)), mark)

    def orca_log(self):
        with open(self.desktop.orca_log, encoding="utf-8", errors="replace") as log:
            return log.read()

    def test_hears_the_whole_value_on_coming_back_in_french(self):
        """Back in a box with Tab or Shift+Tab, its whole text is selected: Orca says all of it
        once, never a part of it as selected after, and asks for a French voice for it."""
        self.choose("Sommes algébriques")
        self.new_exercise()
        texts = {"Première fenêtre": "(-19)+(-1)", "Seconde fenêtre": "-11"}
        for box, text in texts.items():
            self.tab_to(box)
            self.type(text)
            wait_for(lambda: self.pupil.text(box) == text, f"{text!r} typed in {box!r}")
        for box, back in (("Première fenêtre", True), ("Seconde fenêtre", False),
                          ("Première fenêtre", True)):
            with self.subTest(box=box, back=back):
                logged = len(self.orca_log())
                mark = self.tab_to(box, back=back)
                text = texts[box]
                self.hear(literally(text) + r" selected\b", mark)
                # Orca says what changed of the selection just after it names the box.
                time.sleep(2)
                selected = [said.rstrip(".") for said in self.orca.since(mark)
                            if "selected" in said]
                self.assertEqual(selected, [f"{text} selected"], self.orca.since(mark))
                self.assertRegex(self.orca_log()[logged:], FRENCH_VOICE)

    def test_reads_the_reminder_in_french(self):
        """The reminder's line at the cursor is read with a French voice, as the answer boxes'
        texts are. Orca takes a language only for the text of a line it reads, from the text's
        attributes: a label's or a button's name is read with the reader's own."""
        self.tab_to("Rappels de cours")
        # Its announcement heard first, which names it and says its first line too.
        self.hear(literally(ANNOUNCED["reminder"]), self.key("space"))
        reminder = self.pupil.control(TEXT_BOX + (Role.PARAGRAPH,), "Rappels de cours")
        logged = len(self.orca_log())
        mark = self.tab_to("Rappels de cours", role=reminder.getRole())
        self.hear("^" + literally(REMINDER_FIRST_LINE), mark)
        line = self.orca_log()[logged:].split("SPEECH OUTPUT: '" + REMINDER_FIRST_LINE)[0]
        requested = re.findall(r"voice requested with language='[^']*'", line)
        self.assertTrue(any(FRENCH_VOICE.match(voice) for voice in requested), requested)

    def test_hears_what_the_transformation_and_the_reminder_open(self):
        self.choose("Soustractions uniquement")
        self.new_exercise()
        for button, said in ((TRANSFORMATION, ANNOUNCED["transformation"]),
                             ("Rappels de cours", ANNOUNCED["reminder"])):
            with self.subTest(button=button):
                self.tab_to(button)
                mark = self.key("space")
                self.hear(literally(said), mark)
                self.assertEqual(self.pupil.focused(), button)
        self.assertTrue(self.pupil.showing(self.pupil.control(TEXT_BOX, "Seconde fenêtre")))

    def test_hears_the_question_of_the_kinds(self):
        mark = self.tab_to(KINDS[0], back=True)
        self.hear(literally(QUESTION), mark)


if __name__ == "__main__":
    unittest.main(verbosity=2)
