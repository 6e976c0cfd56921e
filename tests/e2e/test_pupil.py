"""A pupil plays each kind of exercise on the real program, through the accessibility bus: the
scenarios of tests/cases/scenarios.json that every platform plays."""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from pupil import PupilTest, run  # noqa: E402
from scenarios import scenario_tests  # noqa: E402


class PlaysEachKind(scenario_tests("pupil", "linux"), PupilTest):
    pass


if __name__ == "__main__":
    run()
