"""The processor time an idle Calsigno takes while the keyboard is in an answer box that holds a
long text, on a private desktop without a window manager or a screen reader.

    /usr/bin/python3 bench/idle_cpu.py [program] [seconds]

For each length of text it pastes the text into the first answer box and leaves the keyboard
there; it reads the program's user and system time from /proc over the given seconds (5 by
default) twice: soon after the paste, while the cursor blinks, and once the pupil has left the
program alone longer than the cursor blinks; it prints the shares of one core, with the resident
memory."""

import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))
from desktop import Desktop  # noqa: E402
from pupil import TEXT_BOX, Pupil, wait_for  # noqa: E402
from xwindows import click, paste  # noqa: E402

LENGTHS = [(0, "empty"), (4 << 10, "4 KiB"), (32 << 10, "32 KiB"), (100 << 10, "100 KiB"),
           (1 << 20, "1 MiB"), (10 << 20, "10 MiB")]
SOON_S = 1
# The cursor stops blinking 10 s after the last key, and a 10 MiB paste takes seconds to settle.
LEFT_ALONE_S = 25


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rpartition(")")[2].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def resident_mib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return 0.0


def share(pid, seconds):
    before, start = cpu_seconds(pid), time.monotonic()
    time.sleep(seconds)
    return (cpu_seconds(pid) - before) / (time.monotonic() - start) * 100


def main():
    program = sys.argv[1] if len(sys.argv) > 1 else os.environ.get("CALSIGNO", "build/Calsigno")
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 5
    with Desktop(window_manager=False) as desktop:
        pupil = Pupil(desktop, program=program)
        pupil.choose("Additions uniquement")
        pupil.new_exercise()
        box = pupil.control(TEXT_BOX, "Première fenêtre")
        print(f"{'text in the box':<16}{'CPU soon after (%)':>20}{'left alone (%)':>16}"
              f"{'resident (MiB)':>16}")
        for length, name in LENGTHS:
            click(desktop, box)
            if length:
                paste(desktop, "7" * length)
                wait_for(lambda: box.queryText().characterCount == length, "the paste",
                         timeout=120)
            pid = pupil.process.pid
            start = time.monotonic()
            time.sleep(SOON_S)
            soon = share(pid, seconds)
            time.sleep(max(0, LEFT_ALONE_S - (time.monotonic() - start)))
            alone = share(pid, seconds)
            print(f"{name:<16}{soon:>20.1f}{alone:>16.1f}{resident_mib(pid):>16.1f}", flush=True)


if __name__ == "__main__":
    main()
