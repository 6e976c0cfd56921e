"""The program as an admin installs it: cmake --install into a staging folder, and the .deb."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "e2e"))
from desktop import Desktop  # noqa: E402
from pupil import Pupil  # noqa: E402

BUILD = os.environ["CALSIGNO_BUILD_DIR"]
SOURCE = os.path.join(os.path.dirname(__file__), "..", "..")
APP_ID = "org.calsigno.Calsigno"
INSTALLED = [
    "usr/bin/Calsigno",
    "usr/bin/calsigno",
    f"usr/share/applications/{APP_ID}.desktop",
    f"usr/share/metainfo/{APP_ID}.metainfo.xml",
    f"usr/share/icons/hicolor/scalable/apps/{APP_ID}.svg",
    "usr/share/man/man1/calsigno.1.gz",
    "usr/share/man/man1/Calsigno.1.gz",
    "usr/share/doc/calsigno/copyright",
    "usr/share/doc/calsigno/changelog.gz",
    "usr/share/lintian/overrides/calsigno",
] + [f"usr/share/icons/hicolor/{n}x{n}/apps/{APP_ID}.png"
     for n in (16, 22, 24, 32, 48, 64, 128, 256)]


def run(*argv, **kwargs):
    return subprocess.run(argv, check=True, capture_output=True, text=True, **kwargs).stdout


def needs(test, *tools):
    """A missing tool fails the test and says which: no test passes by being skipped."""
    missing = [tool for tool in tools if shutil.which(tool) is None]
    if missing:
        test.fail(f"this test needs {', '.join(missing)} (tools/install-deps --test)")


def stage(into):
    run("cmake", "--install", BUILD, "--prefix", "/usr", env={**os.environ, "DESTDIR": into})


class Installed(unittest.TestCase):
    def setUp(self):
        self.stage = tempfile.TemporaryDirectory(prefix="calsigno-stage-")
        self.addCleanup(self.stage.cleanup)
        stage(self.stage.name)
        self.root = self.stage.name

    def test_files_in_place(self):
        needs(self, "file")
        for path in INSTALLED:
            self.assertTrue(os.path.lexists(os.path.join(self.root, path)), path)
        self.assertTrue(os.access(os.path.join(self.root, "usr/bin/Calsigno"), os.X_OK))
        self.assertEqual(os.readlink(os.path.join(self.root, "usr/bin/calsigno")), "Calsigno")
        png = os.path.join(self.root, "usr/share/icons/hicolor/48x48/apps", APP_ID + ".png")
        self.assertIn("48 x 48", run("file", png))

    def test_validators_pass(self):
        needs(self, "desktop-file-validate", "appstreamcli")
        run("desktop-file-validate",
            os.path.join(self.root, f"usr/share/applications/{APP_ID}.desktop"))
        result = subprocess.run(["appstreamcli", "validate", "--pedantic", "--no-net",
                                 os.path.join(self.root, f"usr/share/metainfo/{APP_ID}.metainfo.xml")],
                                capture_output=True, text=True)
        # Notes (P:, I:) may stay: the capitals of the reverse-DNS id, which the desktop entry
        # and the icon share, and, for AppStream 1.0, the older form of the developer's name,
        # which AppStream 0.16 needs. The one warning allowed is AppStream 1.0's for the
        # homepage, which the metainfo leaves out until the project has an address of its own.
        problems = [line for line in result.stdout.splitlines() if re.match(r"[EW]: ", line)
                    and not re.match(r"W: [^:]+:~?: url-homepage-missing$", line)]
        self.assertEqual(problems, [], result.stdout)
        self.assertIn(result.returncode, (0, 3) if "url-homepage-missing" in result.stdout
                      else (0,), result.stdout)

    def test_manual_page_reads_cleanly(self):
        needs(self, "man")
        page = os.path.join(self.root, "usr/share/man/man1/calsigno.1.gz")
        result = subprocess.run(["man", "--warnings", "-l", page], capture_output=True,
                                text=True, env={**os.environ, "MANWIDTH": "80"})
        self.assertEqual((result.returncode, result.stderr), (0, ""))
        self.assertIn("ne prend aucune option", " ".join(result.stdout.split()))

    def test_installed_program_starts_under_both_names(self):
        with open(os.path.join(self.root, f"usr/share/applications/{APP_ID}.desktop")) as f:
            entry = dict(line.strip().split("=", 1) for line in f if "=" in line)
        with Desktop() as desktop:
            pupil = Pupil(desktop, program=os.path.join(self.root, "usr/bin", entry["Exec"]))
            pupil.choose("Additions uniquement")
            self.assertRegex(pupil.new_exercise(), r"^\([+-]\d+\)\+\([+-]\d+\)$")
            self.assertEqual(pupil.quit(), 0)
            # Started by its lower-case name, the boxes keep their caption.
            pupil = Pupil(desktop, program=os.path.join(self.root, "usr/bin/calsigno"))
            pupil.press("Nouveau calcul")
            self.assertEqual(pupil.verdict(), "Sélectionnez la variété d'exercice")
            self.assertEqual(pupil.last_box[0], "Calsigno")
            self.assertEqual(pupil.quit(), 0)


class DebianPackage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.out = tempfile.TemporaryDirectory(prefix="calsigno-deb-")
        run("cpack", "-G", "DEB", "-B", cls.out.name, cwd=BUILD)
        debs = [f for f in os.listdir(cls.out.name) if f.endswith(".deb")]
        assert len(debs) == 1, debs
        cls.deb = os.path.join(cls.out.name, debs[0])

    @classmethod
    def tearDownClass(cls):
        cls.out.cleanup()

    def depends(self):
        field = run("dpkg-deb", "--field", self.deb, "Depends")
        return {re.match(r"\s*([^\s(]+)", d)[1] for d in field.split(",")}

    def test_package(self):
        self.assertEqual(run("dpkg-deb", "--field", self.deb, "Package").strip(), "calsigno")
        depends = self.depends()
        # Debian 13 names some of the libraries with a "t64" after them.
        for needed in ("libqt6widgets6", "libqt6gui6", "libqt6core6", "libc6",
                       "qt6-qpa-plugins", "libxcursor1", "fonts-comic-neue"):
            self.assertTrue({needed, needed + "t64"} & depends, f"{needed} in {depends}")
        contents = run("dpkg-deb", "--contents", self.deb)
        for path in INSTALLED:
            self.assertIn("./" + path, contents)

    def test_lintian_finds_nothing(self):
        needs(self, "lintian")
        result = subprocess.run(["lintian", "--pedantic", "--info", "--display-experimental",
                                 self.deb], capture_output=True, text=True)
        tags = [line for line in result.stdout.splitlines() if re.match(r"[EWIPX]: ", line)]
        self.assertEqual(tags, [], result.stdout)

    def test_every_library_loaded_comes_from_a_dependency(self):
        """The libraries the running program maps, plugins included, each belong to a package
        the .deb depends on, or to one of theirs."""
        needs(self, "apt-cache", "dpkg")
        with tempfile.TemporaryDirectory(prefix="calsigno-unpacked-") as root:
            run("dpkg-deb", "--extract", self.deb, root)
            with Desktop() as desktop:
                pupil = Pupil(desktop, program=os.path.join(root, "usr/bin/calsigno"))
                pupil.choose("Sommes algébriques")
                pupil.new_exercise()
                with open(f"/proc/{pupil.process.pid}/maps") as maps:
                    libraries = {line.split()[-1] for line in maps
                                 if re.search(r"\.so[.\d]*$", line.strip())}
                pupil.quit()
        self.assertTrue(any("libqxcb" in path for path in libraries), libraries)
        closure = set(run("apt-cache", "depends", "--recurse", "--installed", "--no-recommends",
                          "--no-suggests", "--no-conflicts", "--no-breaks", "--no-replaces",
                          "--no-enhances", *self.depends()).split())
        closure |= self.depends()
        for library in sorted(libraries):
            owner = subprocess.run(["dpkg", "-S", os.path.realpath(library)],
                                   capture_output=True, text=True)
            if owner.returncode != 0:  # a merged /usr: the package may name the other path
                other = re.sub(r"^/usr(?=/lib)", "", os.path.realpath(library))
                owner = subprocess.run(["dpkg", "-S", other], capture_output=True, text=True)
            self.assertEqual(owner.returncode, 0, f"no package has {library}")
            packages = {p.strip().split(":")[0] for p in owner.stdout.split(":", 1)[0].split(",")}
            self.assertTrue(packages & closure, f"{library} comes from {packages}, "
                                                f"which the package does not depend on")

    def test_two_builds_are_the_same(self):
        """The package command run twice, in two folders, gives the same .deb byte for byte."""
        needs(self, "git")
        debs = []
        with tempfile.TemporaryDirectory(prefix="calsigno-twice-") as folder:
            for name in ("first", "second"):
                debs.append(run(os.path.join(SOURCE, "tools", "package"),
                                os.path.join(folder, name)).splitlines()[-1])
            with open(debs[0], "rb") as first, open(debs[1], "rb") as second:
                self.assertTrue(first.read() == second.read(), debs)


if __name__ == "__main__":
    unittest.main(verbosity=2)
