"""The real Calsigno.exe as it is started: each start draws its own exercises."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from windowspupil import Pupil, run  # noqa: E402
from winedesktop import Desktop  # noqa: E402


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


if __name__ == "__main__":
    run()
