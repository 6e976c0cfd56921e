"""While a box is open the window takes no input: not from the pointer and the keyboard, and
not from a screen reader's or voice control's actions either. No second box opens, the
program does not end, no radio button, check box or answer box changes; once the box is closed
the same actions work again."""

import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from desktop import Desktop  # noqa: E402
from pupil import TEXT_BOX, Pupil, PupilTest, Role, State, run, wait_for  # noqa: E402
from xwindows import windows_named, x  # noqa: E402

# Qt's "Press" clicks a button a tenth of a second after the action: whatever a wrongly taken
# action starts has shown by then.
SETTLE_S = 0.5


class BoxModality(PupilTest):
    def open_boxes(self):
        boxes = []
        for i in range(self.pupil.app.childCount):
            child = self.pupil.app.getChildAtIndex(i)
            if child is not None and child.getRole() in (Role.DIALOG, Role.ALERT) and \
                    self.pupil.showing(child):
                boxes.append(child)
        return boxes

    def window_state(self):
        """What the pupil could have changed: the radio buttons, the check box, the boxes."""
        checked = {name: State.CHECKED in self.pupil.states(self.pupil.control(role, name))
                   for role, name in ((Role.RADIO_BUTTON, "Additions uniquement"),
                                      (Role.RADIO_BUTTON, "Sommes algébriques"),
                                      (Role.CHECK_BOX, "Ecriture simplifiée"))}
        texts = {name: self.pupil.text(name) for name in ("Première fenêtre",
                                                           "Seconde fenêtre")}
        return checked, texts, self.pupil.operation()

    def test_assistive_actions_wait_for_the_box(self):
        pupil = self.pupil
        pupil.choose("Sommes algébriques")
        pupil.new_exercise()
        pupil.type("Première fenêtre", "(+1)")
        pupil.type("Seconde fenêtre", "abc")
        pupil.press("Valider")
        caption = pupil.message_box()[1]
        before = self.window_state()
        actions = [
            ("Press", Role.PUSH_BUTTON, "Aide"),
            ("Press", Role.PUSH_BUTTON, "Nouveau calcul"),
            ("Press", Role.PUSH_BUTTON, "Rappels de cours"),
            ("Press", Role.PUSH_BUTTON, "Quitter"),
            ("Toggle", Role.RADIO_BUTTON, "Additions uniquement"),
            ("Toggle", Role.CHECK_BOX, "Ecriture simplifiée"),
            ("text", TEXT_BOX, "Première fenêtre"),
        ]
        for action, role, name in actions:
            with self.subTest(action=action, control=name):
                node = pupil.control(role, name)
                if action == "text":
                    node.queryEditableText().setTextContents("-24")
                else:
                    # The window may stop offering the action meanwhile; whatever it offers is
                    # taken, as a voice command would.
                    offered = node.queryAction()
                    for i in range(offered.nActions):
                        offered.doAction(i)
                time.sleep(SETTLE_S)
                self.assertIsNone(pupil.process.poll(), "the program ended")
                self.assertEqual(len(self.open_boxes()), 1)
                self.assertEqual(self.window_state(), before)
        # The box still has the keyboard: Enter closes it, and the window is as it was.
        box = windows_named(self.desktop, caption)[0]
        wait_for(lambda: x(self.desktop, "xdotool", "getwindowfocus").strip() == box,
                 "the box to have the keyboard")
        x(self.desktop, "xdotool", "key", "Return")
        wait_for(lambda: not self.open_boxes(), "Enter to close the box")
        self.assertEqual(self.window_state(), before)
        # Once it is closed, the same actions reach the window again.
        pupil.press("Aide")
        self.assertIn("seconde fenêtre", pupil.verdict())
        pupil.choose("Additions uniquement")
        self.assertEqual(pupil.quit(), 0)


# A kiosk session, where nobody frames the box or gives it the keyboard but the program.
class BoxModalityWithoutWindowManager(BoxModality):
    def setUp(self):
        self.desktop = Desktop(window_manager=False)
        self.desktop.__enter__()
        self.addCleanup(self.desktop.__exit__, None, None, None)
        self.pupil = Pupil(self.desktop)


if __name__ == "__main__":
    run()
