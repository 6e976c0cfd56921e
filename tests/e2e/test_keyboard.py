"""A pupil who uses the keyboard alone: real key events into the X server, the scenarios of
tests/cases/scenarios.json's keyboard suite."""

import os
import subprocess
import sys


sys.path.insert(0, os.path.dirname(__file__))
from pupil import PupilTest, run, wait_for  # noqa: E402
from scenarios import scenario_tests  # noqa: E402

ARTIFACTS = os.environ.get("CALSIGNO_ARTIFACTS", os.getcwd())


class KeyboardOnly(scenario_tests("keyboard", "linux"), PupilTest):
    def setUp(self):
        super().setUp()
        # Keys go to the active window: the one a pupil has just opened.
        window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name",
                                 "^CALSIGNO$"], env=self.desktop.env, check=True,
                                capture_output=True, text=True).stdout.split()[0]
        subprocess.run(["xdotool", "windowactivate", "--sync", window], env=self.desktop.env,
                       check=True)
        wait_for(lambda: self.pupil.focused() == "Nouveau calcul", "the focus on Nouveau calcul")
        subprocess.run(["import", "-window", window, os.path.join(ARTIFACTS, "window.png")],
                       env=self.desktop.env, check=True)


if __name__ == "__main__":
    run()
