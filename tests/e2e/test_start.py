"""The real program as it is started: each start draws its own exercises, the window has the
keyboard with or without a window manager, and the program says why when there is no display."""

import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from desktop import Desktop  # noqa: E402
from pupil import PROGRAM, TIMEOUT, Pupil, PupilTest, run  # noqa: E402
from scenarios import MESSAGES, scenario_tests  # noqa: E402

NO_KIND = MESSAGES["noVariety"]


class Starts(scenario_tests("start", "linux"), PupilTest):
    """The scenarios of tests/cases/scenarios.json that every platform plays."""


class OnX11(unittest.TestCase):
    def test_enter_at_start_without_window_manager(self):
        with Desktop(window_manager=False) as desktop:
            pupil = Pupil(desktop)
            # Away from the window: without a focus of its own, X gives keys to the window under
            # the pointer.
            subprocess.run(["xdotool", "mousemove", "--sync", "0", "0"], env=desktop.env,
                           check=True)
            key = ["xdotool", "key", "--delay", "30"]
            subprocess.run(key + ["Return"], env=desktop.env, check=True)
            self.assertEqual(pupil.message_box()[2], [NO_KIND])
            # The box has the keyboard too, and gives it back to the window when it closes.
            subprocess.run(key + ["Return"], env=desktop.env, check=True)
            pupil.wait_until_box_closed("Enter to close the box")
            subprocess.run(key + ["space"], env=desktop.env, check=True)
            self.assertEqual(pupil.verdict(), NO_KIND)
            self.assertEqual(pupil.quit(), 0)

    def test_taskbar_finds_the_desktop_entry(self):
        """On X11 a taskbar ties the window to its desktop entry by the window's class, whatever
        name the program was started by."""
        entry = os.path.join(os.path.dirname(__file__), "..", "..", "data",
                             "org.calsigno.Calsigno.desktop")
        with open(entry, encoding="utf-8") as f:
            wm_class = dict(line.strip().split("=", 1) for line in f if "=" in line)[
                "StartupWMClass"]
        with tempfile.TemporaryDirectory() as folder, Desktop() as desktop:
            for name in ("Calsigno", "calsigno"):
                with self.subTest(name):
                    program = os.path.join(folder, name)
                    os.symlink(os.path.abspath(PROGRAM), program)
                    pupil = Pupil(desktop, program)
                    window = subprocess.run(
                        ["xdotool", "search", "--sync", "--onlyvisible", "--pid",
                         str(pupil.process.pid), "--name", "^CALSIGNO$"], env=desktop.env,
                        check=True, capture_output=True, text=True).stdout.split()[0]
                    classes = subprocess.run(["xprop", "-id", window, "WM_CLASS"],
                                             env=desktop.env, check=True, capture_output=True,
                                             text=True).stdout
                    self.assertEqual(classes.partition("=")[2].split(",")[-1].strip(),
                                     f'"{wm_class}"')
                    self.assertEqual(pupil.quit(), 0)


class WithoutDisplay(unittest.TestCase):
    BARE = {k: v for k, v in os.environ.items()
            if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}

    def start(self, env):
        result = subprocess.run([PROGRAM], env=env, capture_output=True, text=True,
                                timeout=TIMEOUT)
        self.assertEqual(result.returncode, 1, result.stderr)
        return result.stderr

    def test_says_so_and_exits_with_status_1(self):
        cases = {
            "no display named": self.BARE,
            "a display nobody serves": {**self.BARE, "DISPLAY": ":4095"},
        }
        for case, env in cases.items():
            with self.subTest(case):
                lines = self.start(env).splitlines()
                self.assertEqual(len(lines), 1, lines)
                self.assertIn("aucune session graphique trouvée", lines[0])
                self.assertIn("no graphical session found", lines[0])

    def test_another_failure_names_its_cause(self):
        """With a display at hand, what stops the toolkit is told as the toolkit tells it."""
        with Desktop() as desktop:
            stderr = self.start({**desktop.env, "QT_QPA_PLATFORM": "nowhere"})
        self.assertNotIn("aucune session graphique", stderr)
        # Once: the messages held while the toolkit starts are not printed twice.
        self.assertEqual(stderr.count('"nowhere"'), 1, stderr)


if __name__ == "__main__":
    run()
