"""The program as an admin installs it: cmake --install into a staging folder, and the .deb."""

import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "e2e"))
from desktop import Desktop  # noqa: E402
from pupil import Pupil  # noqa: E402

BUILD = os.environ["CALSIGNO_BUILD_DIR"]
APP_ID = "org.calsigno.Calsigno"
INSTALLED = [
    "usr/bin/Calsigno",
    f"usr/share/applications/{APP_ID}.desktop",
    f"usr/share/metainfo/{APP_ID}.metainfo.xml",
    f"usr/share/icons/hicolor/scalable/apps/{APP_ID}.svg",
] + [f"usr/share/icons/hicolor/{n}x{n}/apps/{APP_ID}.png"
     for n in (16, 22, 24, 32, 48, 64, 128, 256)]


def run(*argv, **kwargs):
    return subprocess.run(argv, check=True, capture_output=True, text=True, **kwargs).stdout


class Installed(unittest.TestCase):
    def setUp(self):
        self.stage = tempfile.TemporaryDirectory(prefix="calsigno-stage-")
        self.addCleanup(self.stage.cleanup)
        run("cmake", "--install", BUILD, "--prefix", "/usr",
            env={**os.environ, "DESTDIR": self.stage.name})
        self.root = self.stage.name

    def test_files_in_place(self):
        for path in INSTALLED:
            self.assertTrue(os.path.isfile(os.path.join(self.root, path)), path)
        self.assertTrue(os.access(os.path.join(self.root, "usr/bin/Calsigno"), os.X_OK))
        png = os.path.join(self.root, "usr/share/icons/hicolor/48x48/apps", APP_ID + ".png")
        self.assertIn("48 x 48", run("file", png))

    def test_validators_pass(self):
        run("desktop-file-validate",
            os.path.join(self.root, f"usr/share/applications/{APP_ID}.desktop"))
        run("appstreamcli", "validate", "--no-net",
            os.path.join(self.root, f"usr/share/metainfo/{APP_ID}.metainfo.xml"))

    def test_installed_program_starts_and_quits(self):
        with open(os.path.join(self.root, f"usr/share/applications/{APP_ID}.desktop")) as f:
            entry = dict(line.strip().split("=", 1) for line in f if "=" in line)
        program = os.path.join(self.root, "usr/bin", entry["Exec"])
        with Desktop() as desktop:
            pupil = Pupil(desktop, program=program)
            pupil.choose("Additions uniquement")
            self.assertRegex(pupil.new_exercise(), r"^\([+-]\d+\)\+\([+-]\d+\)$")
            self.assertEqual(pupil.quit(), 0)


class DebianPackage(unittest.TestCase):
    def test_package(self):
        with tempfile.TemporaryDirectory(prefix="calsigno-deb-") as out:
            run("cpack", "-G", "DEB", "-B", out, cwd=BUILD)
            debs = [f for f in os.listdir(out) if f.endswith(".deb")]
            self.assertEqual(len(debs), 1, debs)
            deb = os.path.join(out, debs[0])
            self.assertEqual(run("dpkg-deb", "--field", deb, "Package").strip(), "calsigno")
            depends = run("dpkg-deb", "--field", deb, "Depends")
            for needed in ("libqt6widgets6", "libqt6gui6", "libqt6core6", "libc6",
                           "qt6-qpa-plugins", "libqt6svg6", "fonts-comic-neue"):
                self.assertIn(needed, depends)
            contents = run("dpkg-deb", "--contents", deb)
            for path in INSTALLED:
                self.assertIn("./" + path, contents)


if __name__ == "__main__":
    unittest.main(verbosity=2)
