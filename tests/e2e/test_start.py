"""The real program as it is started: each start draws its own exercises, the window has the
keyboard with or without a window manager, and the program says why when there is no display."""

import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from desktop import Desktop  # noqa: E402
from pupil import PROGRAM, TIMEOUT, Pupil, run, wait_for  # noqa: E402

NO_KIND = "Sélectionnez la variété d'exercice"


class Starts(unittest.TestCase):
    def test_each_start_draws_its_own_series(self):
        series = []
        with Desktop() as desktop:
            for _ in range(3):
                pupil = Pupil(desktop)
                pupil.choose("Additions uniquement")
                series.append([pupil.new_exercise() for _ in range(3)])
                self.assertEqual(pupil.quit(), 0)
        self.assertEqual(len({tuple(s) for s in series}), 3, series)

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
            wait_for(lambda: pupil._open_box() is None, "Enter to close the box")
            subprocess.run(key + ["space"], env=desktop.env, check=True)
            self.assertEqual(pupil.verdict(), NO_KIND)
            self.assertEqual(pupil.quit(), 0)

    def test_taskbar_finds_the_desktop_entry(self):
        """On X11 a taskbar ties the window to its desktop entry by the window's class."""
        entry = os.path.join(os.path.dirname(__file__), "..", "..", "data",
                             "org.calsigno.Calsigno.desktop")
        with open(entry, encoding="utf-8") as f:
            wm_class = dict(line.strip().split("=", 1) for line in f if "=" in line)[
                "StartupWMClass"]
        with Desktop() as desktop:
            pupil = Pupil(desktop)
            window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name",
                                     "^CALSIGNO$"], env=desktop.env, check=True,
                                    capture_output=True, text=True).stdout.split()[0]
            classes = subprocess.run(["xprop", "-id", window, "WM_CLASS"], env=desktop.env,
                                     check=True, capture_output=True, text=True).stdout
            self.assertEqual(classes.partition("=")[2].split(",")[-1].strip(), f'"{wm_class}"')
            self.assertEqual(pupil.quit(), 0)


class WithoutDisplay(unittest.TestCase):
    def test_says_so_and_exits_with_status_1(self):
        bare = {k: v for k, v in os.environ.items()
                if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        cases = {
            "no display named": bare,
            "a display nobody serves": {**bare, "DISPLAY": ":4095"},
            "a platform that is not there": {**bare, "QT_QPA_PLATFORM": "nowhere"},
        }
        for case, env in cases.items():
            with self.subTest(case):
                result = subprocess.run([PROGRAM], env=env, capture_output=True, text=True,
                                        timeout=TIMEOUT)
                self.assertEqual(result.returncode, 1, result.stderr)
                lines = result.stderr.splitlines()
                self.assertEqual(len(lines), 1, result.stderr)
                self.assertIn("aucune session graphique trouvée", lines[0])
                self.assertIn("no graphical session found", lines[0])


if __name__ == "__main__":
    run()
