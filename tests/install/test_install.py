"""The program as an admin installs it: cmake --install into a staging folder, and the .deb."""

import io
import os
import re
import shutil
import subprocess
import sys
import tarfile
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "e2e"))
from desktop import Desktop  # noqa: E402
from pupil import Pupil  # noqa: E402
from scenarios import MESSAGES  # noqa: E402

BUILD = os.environ["CALSIGNO_BUILD_DIR"]
# What tools/package made once for the tests that read it (the ctest test "package").
PACKAGE = os.environ.get("CALSIGNO_PACKAGE_DIR", os.path.join(BUILD, "package"))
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
] + [f"usr/share/icons/hicolor/{n}x{n}/apps/{APP_ID}.png"
     for n in (16, 22, 24, 32, 48, 64, 128, 256)]
# The licence, the changelog, whose trailer names the maintainer, and the lintian overrides are
# the Debian package's own.
PACKAGED = INSTALLED + ["usr/share/doc/calsigno/copyright", "usr/share/doc/calsigno/changelog.gz",
                        "usr/share/lintian/overrides/calsigno"]
# A maintainer of the tests' own, at an address kept for examples, whoever runs them: the one
# the ctest test "package" names.
MAINTAINER = "Calsigno Test <test@example.org>"
PACKAGE_TOOL = os.path.join(SOURCE, "tools", "package")


def run(*argv, **kwargs):
    return subprocess.run(argv, check=True, capture_output=True, text=True, **kwargs).stdout


def needs(test, *tools):
    """A missing tool fails the test and says which: no test passes by being skipped."""
    missing = [tool for tool in tools if shutil.which(tool) is None]
    if missing:
        test.fail(f"this test needs {', '.join(missing)} (tools/install-deps --test)")


def stage(into):
    run("cmake", "--install", BUILD, "--prefix", "/usr", env={**os.environ, "DESTDIR": into})


def packer(debemail=None, debfullname=None, git_name="", git_email=""):
    """The environment of whoever packs: Debian's variables as given, and git's identity as
    given whatever the configuration of this machine and of the source folder."""
    env = {k: v for k, v in os.environ.items() if k not in ("DEBFULLNAME", "DEBEMAIL")}
    env.update({"GIT_CONFIG_COUNT": "2", "GIT_CONFIG_KEY_0": "user.name",
                "GIT_CONFIG_VALUE_0": git_name, "GIT_CONFIG_KEY_1": "user.email",
                "GIT_CONFIG_VALUE_1": git_email})
    if debemail is not None:
        env["DEBEMAIL"] = debemail
    if debfullname is not None:
        env["DEBFULLNAME"] = debfullname
    return env


def made(folder, suffix):
    """The one file of tools/package's folder whose name ends so, or None."""
    found = [f for f in os.listdir(folder) if f.startswith("calsigno_") and f.endswith(suffix)]
    return os.path.join(folder, found[0]) if len(found) == 1 else None


def pack(into, env, umask=0o022):
    """tools/package into a folder; the .deb it made, or None, and the run."""
    result = subprocess.run([PACKAGE_TOOL, into], env=env, umask=umask, capture_output=True,
                            text=True)
    deb = made(into, ".deb") if result.returncode == 0 and os.path.isdir(into) else None
    return deb, result


def built(test):
    """The .deb, the .dsc and the .changes the ctest test "package" made."""
    files = [made(PACKAGE, suffix) if os.path.isdir(PACKAGE) else None
             for suffix in (".deb", ".dsc", ".changes")]
    if None in files:
        test.fail(f"no package in {PACKAGE}: the ctest test 'package' makes it")
    return files


def as_root(test):
    """How to run a command as root: a chroot needs it."""
    if os.geteuid() == 0:
        return []
    if (shutil.which("sudo") is None
            or subprocess.run(["sudo", "-n", "true"], capture_output=True).returncode):
        test.fail("this test makes a chroot, which needs root: run it as root, or as a user "
                  "whom sudo (package sudo) lets run commands without a password")
    return ["sudo", "-n"]


def codename():
    with open("/etc/os-release") as f:
        return re.search(r"^VERSION_CODENAME=(\S+)$", f.read(), re.M)[1]


def changelog_maintainer(deb):
    with tempfile.TemporaryDirectory(prefix="calsigno-changelog-") as root:
        run("dpkg-deb", "--extract", deb, root)
        changelog = os.path.join(root, "usr/share/doc/calsigno/changelog")
        run("gzip", "-d", changelog + ".gz")
        return run("dpkg-parsechangelog", "-l", changelog, "-S", "Maintainer").strip()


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
            self.assertEqual(pupil.verdict(), MESSAGES["noVariety"])
            self.assertEqual(pupil.last_box[0], "Calsigno")
            self.assertEqual(pupil.quit(), 0)


class DebianPackage(unittest.TestCase):
    """The source package and the .deb that dpkg-buildpackage made through tools/package, under
    the umask Debian 13 gives its users, which must not show in them."""

    def setUp(self):
        self.deb, self.dsc, self.changes = built(self)

    def depends_named(self):
        field = run("dpkg-deb", "--field", self.deb, "Depends")
        return [re.match(r"\s*([^\s(]+)", d)[1] for d in field.split(",")]

    def depends(self):
        return set(self.depends_named())

    def test_package(self):
        needs(self, "dpkg-parsechangelog")
        self.assertEqual(run("dpkg-deb", "--field", self.deb, "Package").strip(), "calsigno")
        self.assertEqual(run("dpkg-deb", "--field", self.deb, "Maintainer").strip(), MAINTAINER)
        depends = self.depends()
        # Debian 13 names some of the libraries with a "t64" after them.
        for needed in ("libqt6widgets6", "libqt6gui6", "libqt6core6", "libc6",
                       "qt6-qpa-plugins", "libxcursor1", "fonts-comic-neue"):
            self.assertTrue({needed, needed + "t64"} & depends, f"{needed} in {depends}")
        named = self.depends_named()
        self.assertEqual([d for d in named if named.count(d) > 1], [], named)
        # The same files as the install, and the package's own beside them: no more.
        contents = run("dpkg-deb", "--contents", self.deb).splitlines()
        files = sorted(line.split()[5][2:] for line in contents if not line.startswith("d"))
        self.assertEqual(files, sorted(PACKAGED))
        self.assertEqual(changelog_maintainer(self.deb), MAINTAINER)

    def test_source_package(self):
        """A native source package, whose .dsc and .changes name the same maintainer, and whose
        .changes lists the source and the .deb."""
        with open(self.dsc) as f:
            dsc = f.read()
        self.assertRegex(dsc, r"(?m)^Format: 3\.0 \(native\)$")
        self.assertRegex(dsc, rf"(?m)^Maintainer: {re.escape(MAINTAINER)}$")
        self.assertRegex(dsc, r"(?m)^ [0-9a-f]{64} \d+ calsigno_[^ ]+\.tar\.xz$")
        with open(self.changes) as f:
            changes = f.read()
        self.assertRegex(changes, rf"(?m)^Maintainer: {re.escape(MAINTAINER)}$")
        for listed in (self.dsc, self.deb):
            self.assertIn(" " + os.path.basename(listed) + "\n", changes)

    def test_build_dependencies_are_installed(self):
        """What tools/install-deps installed is every build dependency that debian/control
        names."""
        needs(self, "dpkg-checkbuilddeps")
        result = subprocess.run(["dpkg-checkbuilddeps"], cwd=SOURCE, capture_output=True,
                                text=True)
        self.assertEqual((result.returncode, result.stderr), (0, ""))

    def test_modes_whatever_the_umask(self):
        """Folders 0755, files 0644 but the program 0755, all root's."""
        data = subprocess.run(["dpkg-deb", "--fsys-tarfile", self.deb], check=True,
                              capture_output=True).stdout
        with tarfile.open(fileobj=io.BytesIO(data)) as tar:
            members = [m for m in tar.getmembers() if not m.issym()]
        self.assertIn("./usr/bin/Calsigno", [m.name for m in members])
        for member in members:
            expected = 0o755 if member.isdir() or member.name == "./usr/bin/Calsigno" else 0o644
            self.assertEqual((oct(member.mode), member.uid, member.gid), (oct(expected), 0, 0),
                             member.name)

    def test_lintian_finds_nothing(self):
        """On the .changes: the source package, the .deb and its debug symbols' package."""
        needs(self, "lintian")
        result = subprocess.run(["lintian", "--pedantic", "--info", "--display-experimental",
                                 self.changes], capture_output=True, text=True)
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
        """tools/package run again by the same maintainer, in another folder and under root's
        umask, gives the same source package and .deb, byte for byte."""
        with tempfile.TemporaryDirectory(prefix="calsigno-twice-") as folder:
            again = os.path.join(folder, "again")
            deb, result = pack(again, packer(MAINTAINER), umask=0o022)
            self.assertTrue(deb, result.stdout[-2000:] + result.stderr[-2000:])
            tarball = re.search(r"(?m) (calsigno_\S+\.tar\.xz)$", open(self.dsc).read())[1]
            for name in (os.path.basename(self.deb), os.path.basename(self.dsc), tarball):
                with open(os.path.join(PACKAGE, name), "rb") as first, \
                        open(os.path.join(again, name), "rb") as second:
                    self.assertTrue(first.read() == second.read(), name)


class Maintainer(unittest.TestCase):
    """The maintainer tools/package finds, which it says before it builds anything."""

    def found(self, env):
        return subprocess.run([PACKAGE_TOOL, "--maintainer"], env=env, capture_output=True,
                              text=True)

    def test_taken_from_whoever_packs(self):
        """As Debian's dch: DEBFULLNAME and DEBEMAIL, which may hold the name too, else git's
        identity."""
        ana, bea = "ana.martin@example.org", "bea.durand@example.org"
        cases = [
            # DEBEMAIL, DEBFULLNAME, git's user.name and user.email, the maintainer
            (ana, "Ana Martin", "", "", f"Ana Martin <{ana}>"),
            (f"Ana Martin <{ana}>", None, "", "", f"Ana Martin <{ana}>"),
            (f"Ana Martin <{ana}>", "Ana M. Martin", "", "", f"Ana M. Martin <{ana}>"),
            (None, None, "Béatrice Durand", bea, f"Béatrice Durand <{bea}>"),
            (None, "Ana Martin", "Béatrice Durand", bea, f"Ana Martin <{bea}>"),
            (ana, None, "Béatrice Durand", bea, f"Béatrice Durand <{ana}>"),
            (f"Ana Martin <{ana}>", None, "Béatrice Durand", bea, f"Ana Martin <{ana}>"),
            (f"  {ana} ", "  Ana Martin ", "", "", f"Ana Martin <{ana}>"),
        ]
        for debemail, debfullname, git_name, git_email, maintainer in cases:
            with self.subTest(DEBEMAIL=debemail, DEBFULLNAME=debfullname, git=git_name):
                result = self.found(packer(debemail, debfullname, git_name, git_email))
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(result.stdout, f"The package's maintainer: {maintainer}\n")

    def test_none_stops_and_says_how_to_name_one(self):
        cases = [
            # DEBEMAIL, DEBFULLNAME, git's user.name and user.email
            (None, None, "", ""),
            (None, "Ana Martin", "", ""),
            ("ana.martin", "Ana Martin", "", ""),
            ("Ana Martin <>", None, "", ""),
            ("Ana <b> <ana.martin@example.org>", None, "", ""),
            ("ana.martin@example.org", "Ana\nMartin", "", ""),
            (None, None, "", "ana.martin@example.org"),
        ]
        for debemail, debfullname, git_name, git_email in cases:
            with self.subTest(DEBEMAIL=debemail, DEBFULLNAME=debfullname, git=git_email):
                result = self.found(packer(debemail, debfullname, git_name, git_email))
                self.assertNotEqual(result.returncode, 0)
                said = " ".join(result.stderr.split())
                for name in ("DEBFULLNAME", "DEBEMAIL", "user.name", "user.email"):
                    self.assertIn(name, said)

    def test_none_stops_the_packing(self):
        """At once: before anything is installed, copied or built."""
        with tempfile.TemporaryDirectory(prefix="calsigno-maintainer-") as out:
            folder = os.path.join(out, "package")
            deb, result = pack(folder, packer())
            self.assertIsNone(deb)
            self.assertEqual(result.returncode, 2)
            self.assertEqual(result.stdout, "")
            self.assertIn("DEBFULLNAME", " ".join(result.stderr.split()))
            self.assertFalse(os.path.exists(folder))


AUTOPKGTEST = r"""
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends autopkgtest dpkg-dev >/dev/null
autopkgtest /root/@DEB@ /root/@DSC@ -- null
"""


class Autopkgtest(unittest.TestCase):
    """The package's own test (debian/tests) run by autopkgtest on the .deb, installed with
    what the test depends on in a fresh minbase chroot of this machine's Debian release, as
    on a machine that never built it."""

    def test_installed_program_plays_an_addition(self):
        needs(self, "git")
        root = as_root(self)
        deb, dsc, _ = built(self)
        tarball = re.search(r"(?m) (calsigno_\S+\.tar\.xz)$", open(dsc).read())[1]
        with tempfile.TemporaryDirectory(prefix="calsigno-autopkgtest-") as out:
            script = os.path.join(out, "autopkgtest.sh")
            with open(script, "w") as f:
                f.write(AUTOPKGTEST.replace("@DEB@", os.path.basename(deb))
                        .replace("@DSC@", os.path.basename(dsc)))
            copied = [deb, dsc, os.path.join(PACKAGE, tarball), script]
            result = subprocess.run(
                root + ["env", f"COPY_IN={' '.join(copied)}",
                        os.path.join(SOURCE, "tools", "test-in-chroot"), codename(),
                        "bash /root/autopkgtest.sh"], capture_output=True, text=True)
        said = (result.stdout + result.stderr)[-6000:]
        self.assertEqual(result.returncode, 0, said)
        self.assertRegex(result.stdout, r"(?m)^command1\s+PASS$", said)
        self.assertIn("test_addition", result.stdout + result.stderr)


if __name__ == "__main__":
    unittest.main(verbosity=2)
