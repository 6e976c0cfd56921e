"""The real Calsigno.exe as it is started: each start draws its own exercises."""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "e2e"))
from scenarios import scenario_tests  # noqa: E402
from windowspupil import PupilTest, run  # noqa: E402


class Starts(scenario_tests("start", "windows"), PupilTest):
    """The scenarios of tests/cases/scenarios.json that every platform plays."""


if __name__ == "__main__":
    run()
