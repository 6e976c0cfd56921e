"""How soon the screen reader names the control the keyboard goes back to once a box closes, on a
private desktop with Orca (whichever release Debian has), the program run as on an English
machine. The box is the one "Nouveau calcul" opens while no kind is chosen: opened with Space,
heard, closed with Enter, again and again. Each time is from Orca's echo of Enter to its naming
"Nouveau calcul"; it prints each, then their median and range, and whether Orca named the window
on the way.

    /usr/bin/python3 bench/focus_back.py [program] [boxes]
"""

import os
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))
from pupil import Pupil, wait_for  # noqa: E402
from scenarios import MESSAGES  # noqa: E402
from screenreader import ScreenReaderDesktop  # noqa: E402

program = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(__file__), "..", "build", "Calsigno")
boxes = int(sys.argv[2]) if len(sys.argv) > 2 else 20
CONTROL = "Nouveau calcul"
BOX = MESSAGES["noVariety"]

with ScreenReaderDesktop() as desktop:
    orca = desktop.listener
    start = orca.mark()
    pupil = Pupil(desktop, program=program,
                  env=dict(desktop.env, LANG="en_US.UTF-8", LANGUAGE="en_US"))
    orca.wait_for_speech(rf"^{CONTROL}\b", mark=start, timeout=60)
    wait_for(lambda: pupil.focused() == CONTROL, f"the keyboard on {CONTROL}")
    delays, windows = [], 0
    for _ in range(boxes):
        orca.wait_for_speech("^OK\\b", mark=desktop.press("space"))
        wait_for(lambda: pupil.focused() == "OK", "the keyboard on the box's OK")
        mark = desktop.press("Return")
        pupil.wait_until_box_closed()
        named = orca.wait_for_speech(rf"^{CONTROL}\b", mark=mark)
        echo = orca.wait_for_speech(r"^return\b", mark=mark)
        between = orca.since(echo.index + 1)[:named.index - echo.index - 1]
        windows += any("CALSIGNO" in text for text in between)
        delays.append(named.time - echo.time)
        print(f"{delays[-1]:.3f} s", *between, flush=True)
    pupil.quit()

print(f"{BOX!r}, {boxes} times: median {statistics.median(delays):.3f} s, "
      f"{min(delays):.3f} to {max(delays):.3f} s from Enter to {CONTROL!r} named; "
      f"the window named on the way {windows} times")
