"""A pupil who uses the keyboard alone: real key events into the X server."""

import os
import subprocess
import sys


sys.path.insert(0, os.path.dirname(__file__))
from arithmetic import value  # noqa: E402
from pupil import TEXT_BOX, PupilTest, Role, State, run, wait_for  # noqa: E402

ARTIFACTS = os.environ.get("CALSIGNO_ARTIFACTS", os.getcwd())


class KeyboardOnly(PupilTest):
    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=self.desktop.env, check=True,
                              capture_output=True, text=True).stdout.strip()

    def key(self, *keys):
        self.xdotool("key", "--delay", "30", *keys)

    def tab_to(self, expected):
        self.key("Tab")
        wait_for(lambda: self.pupil.focused() == expected, f"Tab to reach {expected!r}")

    def box_closed_with(self, key):
        """Reads the box that has opened, with the keyboard on its OK, and closes it by key."""
        box, caption, labels, buttons = self.pupil.message_box()
        self.assertEqual((caption, buttons), ("Calsigno", ["OK"]))
        wait_for(lambda: self.pupil.focused() == "OK", "the focus on the box's OK")
        self.key(key)
        self.pupil.wait_until_box_closed(f"{key} to close the box")
        return "\n".join(labels)

    def test_an_exercise_with_the_keyboard(self):
        window = self.xdotool("search", "--sync", "--onlyvisible", "--name", "^CALSIGNO$").split()[0]
        self.xdotool("windowactivate", "--sync", window)
        wait_for(lambda: self.pupil.focused() == "Nouveau calcul", "the focus on Nouveau calcul")
        subprocess.run(["import", "-window", window, os.path.join(ARTIFACTS, "window.png")],
                       env=self.desktop.env, check=True)

        # With no kind chosen yet, the first radio button stands for the group.
        for name in ("Quitter", "Aide", "Additions uniquement", "Rappels de cours",
                     "Nouveau calcul"):
            self.tab_to(name)
        self.key("shift+Tab")
        wait_for(lambda: self.pupil.focused() == "Rappels de cours", "Shift+Tab back")
        self.key("shift+Tab")
        wait_for(lambda: self.pupil.focused() == "Additions uniquement", "Shift+Tab to the group")
        self.key("Down")
        wait_for(lambda: self.pupil.focused() == "Soustractions uniquement",
                 "the arrow in the group")
        self.key("Up")
        wait_for(lambda: self.pupil.focused() == "Additions uniquement", "the arrow back")
        self.key("space")
        add = self.pupil.control(Role.RADIO_BUTTON, "Additions uniquement")
        wait_for(lambda: State.CHECKED in self.pupil.states(add), "Space to check it")
        # Once one is checked, the arrows move the check along the group.
        self.key("Down")
        soust = self.pupil.control(Role.RADIO_BUTTON, "Soustractions uniquement")
        wait_for(lambda: State.CHECKED in self.pupil.states(soust), "the arrow to check the next")
        self.key("Up")
        wait_for(lambda: State.CHECKED in self.pupil.states(add), "the arrow to check it back")

        # Only the checked radio button is a tab stop now.
        for name in ("Rappels de cours", "Nouveau calcul"):
            self.tab_to(name)
        self.key("Return")
        first = self.pupil.control(TEXT_BOX, "Première fenêtre")
        wait_for(lambda: self.pupil.showing(first), "Enter to draw an exercise")
        operation = self.pupil.operation()

        for name in ("Quitter", "Première fenêtre"):
            self.tab_to(name)
        self.xdotool("type", "--delay", "30", "--", str(value(operation) - 1))
        self.key("Return")  # no default button: Enter in the box presses nothing
        self.tab_to("Valider")
        self.key("Return")
        self.assertEqual(self.box_closed_with("Return"), "Essayez encore")

        for name in ("Aide", "Additions uniquement", "Rappels de cours", "Nouveau calcul",
                     "Quitter", "Première fenêtre"):
            self.tab_to(name)
        # Entering the box by Tab selects what it holds, so typing replaces it.
        self.xdotool("type", "--delay", "30", "--", str(value(operation)))
        wait_for(lambda: self.pupil.text("Première fenêtre") == str(value(operation)),
                 "the answer typed over the old one")
        self.tab_to("Valider")
        self.key("space")
        self.assertEqual(self.box_closed_with("Escape"), "Bravo !")


if __name__ == "__main__":
    run()
