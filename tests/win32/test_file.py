"""What a school gets: one 64-bit Windows program, Calsigno.exe, that needs no library of its
own beside it, only the system's, and carries no debugging information."""

import os
import re
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from windowspupil import PROGRAM, run  # noqa: E402

OBJDUMP = os.environ.get("CALSIGNO_OBJDUMP", "x86_64-w64-mingw32-objdump")
# Libraries every Windows 10 and 11 has; the C runtime included.
SYSTEM_LIBRARIES = {"advapi32.dll", "comctl32.dll", "comdlg32.dll", "gdi32.dll", "kernel32.dll",
                    "msvcrt.dll", "ole32.dll", "oleacc.dll", "oleaut32.dll", "shell32.dll",
                    "user32.dll", "version.dll", "winspool.drv"}


class TheFile(unittest.TestCase):
    def headers(self):
        return subprocess.run([OBJDUMP, "-p", "-h", PROGRAM], check=True, capture_output=True,
                              text=True).stdout

    def test_one_file_for_64_bit_windows(self):
        headers = self.headers()
        self.assertRegex(headers, r"file format pei-x86-64")
        self.assertRegex(headers, r"Magic\s+020b\s+\(PE32\+\)")
        self.assertRegex(headers, r"Subsystem\s+00000002\s+\(Windows GUI\)")
        imported = {name.lower() for name in re.findall(r"DLL Name: (\S+)", headers)}
        self.assertTrue(imported)
        self.assertLessEqual(imported, SYSTEM_LIBRARIES,
                             "libraries a school would have to hand out beside the program")
        self.assertNotRegex(headers, r"\.debug_")
        # Reproducible: the linker wrote no time stamp.
        self.assertRegex(headers, r"Time/Date\s+(Thu Jan  1 00:00:00 1970|0+)\b")


if __name__ == "__main__":
    run()
