"""Calsigno.msi as a school's deployment tools run it (Group Policy, Intune, SCCM, WAPT):
installed silently for the whole machine into a fresh prefix, started from its Start menu
entry, installed again, into a folder the admin chose and repaired there, replaced by a later
version, by its own signed package and the other way round, and removed without a trace."""

import glob
import hashlib
import os
import re
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from windowspupil import Pupil, run, visible_text  # noqa: E402
from winedesktop import Desktop, wait_for  # noqa: E402

PACKAGE = os.environ.get("CALSIGNO_MSI", "Calsigno.msi")
PROGRAM = os.environ.get("CALSIGNO_EXE", "Calsigno.exe")
# A program with no version of its own, that stands for an earlier version's: Wine keeps, at a
# removal, a file whose own version is newer than the package says, as Calsigno.exe packed as
# 0.9.0 would be.
EARLIER_PROGRAM = os.environ.get("CALSIGNO_PROBE", "probe.exe")
BUILD = os.environ.get("CALSIGNO_BUILD_DIR", ".")
SOURCE = os.environ.get("CALSIGNO_SOURCE_DIR", ".")
UNINSTALL = r"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall"
DEFAULT_FOLDER = "C:\\Program Files\\Calsigno"
INSTALLED = os.path.join("drive_c", "Program Files", "Calsigno", "Calsigno.exe")
# Folders an admin may choose, with a space and a letter outside ASCII, as schools name them.
CHOSEN_FOLDER = "C:\\Logiciels scolaires\\Mathématiques"
OTHER_FOLDER = "C:\\Applications\\Calsigno"
# Programs and Features' support fields: left empty until the project has a real address.
SUPPORT_FIELDS = ("HelpLink", "HelpTelephone", "URLInfoAbout", "URLUpdateInfo", "Readme",
                  "Contact")
# Where Windows puts a shortcut for all users, and where Wine 8 puts it instead: in the
# Start menu of the user who ran the installer.
SHORTCUTS = [os.path.join("drive_c", "ProgramData", "Microsoft", "Windows", "Start Menu",
                          "Programs", "Calsigno.lnk"),
             os.path.join("drive_c", "users", "*", "AppData", "Roaming", "Microsoft", "Windows",
                          "Start Menu", "Programs", "Calsigno.lnk")]


def msi_property(package, name):
    table = subprocess.run(["msiinfo", "export", package, "Property"], check=True,
                           capture_output=True, text=True).stdout
    return next(line.split("\t", 1)[1] for line in table.splitlines()
                if line.startswith(name + "\t"))


def packed(guid):
    """A GUID as Windows Installer writes it into the names of its registry keys."""
    parts = guid.strip("{}").upper().split("-")
    tail = "".join(parts[3:])
    return (parts[0][::-1] + parts[1][::-1] + parts[2][::-1]
            + "".join(tail[i + 1] + tail[i] for i in range(0, len(tail), 2)))


def unescaped(text):
    r"""A text of Wine's registry files: \xe9 is "é"."""
    return re.sub(r"\\x([0-9a-fA-F]{1,4})", lambda m: chr(int(m.group(1), 16)), text)


def in_prefix(prefix, folder, *names):
    """Where a Windows path of drive C: is in the prefix."""
    return os.path.join(prefix, "drive_c", *folder[3:].split("\\"), *names)


def built_package(folder, program=PROGRAM, version=None):
    """A package built as the build builds one, of another program or another version."""
    output = os.path.join(folder, f"Calsigno-{version or 'same'}-{len(os.listdir(folder))}.msi")
    subprocess.run(["cmake", f"-DSETTINGS={BUILD}/msi-settings.cmake", f"-DPROGRAM={program}",
                    f"-DOUTPUT={output}", *([f"-DVERSION={version}"] if version else []),
                    "-P", os.path.join(SOURCE, "platform", "win32", "msi.cmake")],
                   check=True, stdout=subprocess.DEVNULL)
    return output


def signed_package(folder):
    """The package a school that signs makes with tools/windows: the program signed, packed,
    and the package signed, here with a throwaway certificate; and the signed program."""
    key, certificate = os.path.join(folder, "key.pem"), os.path.join(folder, "cert.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key,
                    "-out", certificate, "-days", "2", "-subj", "/CN=Collège de test",
                    "-addext", "extendedKeyUsage=codeSigning"], check=True, capture_output=True)

    def sign(unsigned, signed):
        subprocess.run(["osslsigncode", "sign", "-certs", certificate, "-key", key, "-h",
                        "sha256", "-comm", "-n", "Calsigno", "-in", unsigned, "-out", signed],
                       check=True, capture_output=True)
        return signed

    program = sign(PROGRAM, os.path.join(folder, "Calsigno.exe"))
    return sign(built_package(folder, program), os.path.join(folder, "Calsigno.msi")), program


def registry(prefix):
    """The prefix's registry, {file: key: {name: data}}, without the times Wine keeps."""
    keys = {}
    for name in ("system.reg", "user.reg", "userdef.reg"):
        current = None
        with open(os.path.join(prefix, name), encoding="utf-8",
                  errors="surrogateescape") as file:
            text = file.read().replace("\\\n", "")
        for line in text.splitlines():
            if line.startswith("["):
                current = keys.setdefault(f"{name}:{line[1:line.rindex(']')]}", {})
            elif current is not None:
                found = re.match(r'(@|"(?:[^"\\]|\\.)*")=(.*)', line)
                if found:
                    current[found.group(1)] = found.group(2)
    return keys


def files(prefix):
    """Every file of the prefix's drive, with its size and time."""
    found = {}
    for folder, _, names in os.walk(os.path.join(prefix, "drive_c")):
        for name in names:
            path = os.path.join(folder, name)
            status = os.lstat(path)
            found[os.path.relpath(path, prefix)] = (status.st_size, status.st_mtime_ns)
    return found


class Package(unittest.TestCase):
    def setUp(self):
        self.desktop = Desktop()
        self.desktop.__enter__()
        self.addCleanup(self.desktop.__exit__, None, None, None)
        self.prefix = self.desktop.prefix
        self.product = msi_property(PACKAGE, "ProductCode")
        self.upgrade = msi_property(PACKAGE, "UpgradeCode")

    def msiexec(self, *arguments):
        """msiexec's status: deployment tools run it so, with no one to answer a question."""
        result = subprocess.run(["wine", "msiexec", *arguments, "/qn"], env=self.desktop.env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                timeout=120)
        self.desktop.settle()
        return result.returncode

    def install(self, package=PACKAGE, *properties):
        self.assertEqual(self.msiexec("/i", package, *properties), 0,
                         f"msiexec /i {package} {' '.join(properties)}")

    def ours(self, text, products=()):
        """Whether a path, a key or a value names Calsigno or one of its codes."""
        text = unescaped(text).upper()
        codes = [self.product, self.upgrade, *products]
        return "CALSIGNO" in text or any(
            code.strip("{}").upper() in text or packed(code) in text for code in codes)

    def registered(self):
        """The products Wine's uninstaller lists, as Programs and Features would."""
        # Wine 8 writes the list to its standard output, Wine 10 to its standard error.
        result = subprocess.run(["wine", "uninstaller", "--list"], env=self.desktop.env,
                                capture_output=True, text=True, timeout=120)
        listing = result.stdout + result.stderr
        self.desktop.settle()
        return [line.strip() for line in listing.splitlines() if "Calsigno" in line]

    def entry(self, product):
        return {unescaped(name.strip('"')): unescaped(data.strip('"')) for name, data in
                registry(self.prefix)[f"system.reg:{UNINSTALL}\\\\{product}"].items()}

    def our_files(self):
        """Calsigno's files in the prefix, with a digest of each."""
        digests = {}
        for path in files(self.prefix):
            if self.ours(path):
                with open(os.path.join(self.prefix, path), "rb") as file:
                    digests[path] = hashlib.sha256(file.read()).hexdigest()
        return digests

    def assert_installed_in(self, folder, product, program=PROGRAM):
        """The program and its licence in the folder and nowhere else, the folder recorded in
        Programs and Features, and one Start menu entry."""
        for name, source in (("Calsigno.exe", program),
                             ("COPYING.txt", os.path.join(SOURCE, "COPYING"))):
            with open(source, "rb") as built, \
                    open(in_prefix(self.prefix, folder, name), "rb") as installed:
                self.assertEqual(hashlib.sha256(installed.read()).digest(),
                                 hashlib.sha256(built.read()).digest(), f"{folder}\\{name}")
        programs = [path for path in files(self.prefix) if path.endswith("Calsigno.exe")]
        self.assertEqual(programs, [os.path.relpath(
            in_prefix(self.prefix, folder, "Calsigno.exe"), self.prefix)])
        self.assertEqual(self.registered(), [f"{product}|||Calsigno"])
        self.assertEqual(self.entry(product)["InstallLocation"].replace("\\\\", "\\"),
                         folder + "\\")
        shortcuts = self.shortcuts()
        self.assertEqual(len(shortcuts), 1, shortcuts)

    def shortcuts(self):
        return [path for pattern in SHORTCUTS
                for path in glob.glob(os.path.join(self.prefix, pattern))]

    def assert_nothing_left(self, files_before, keys_before, products=()):
        left = [path for path in set(files(self.prefix)) - set(files_before)
                if self.ours(path) or path.startswith(os.path.join("drive_c", "windows",
                                                                  "Installer"))]
        self.assertEqual(left, [], "files left behind")
        keys = registry(self.prefix)
        left = [key for key in set(keys) - set(keys_before) if self.ours(key, products)]
        left += [f"{key} {name}={data}" for key, values in keys.items() if key in keys_before
                 for name, data in values.items()
                 if keys_before[key].get(name) != data and self.ours(name + data, products)]
        self.assertEqual(left, [], "registry keys or values left behind")

    def test_installed_for_all_then_played_from_the_start_menu_then_removed(self):
        files_before, keys_before = files(self.prefix), registry(self.prefix)
        self.install()
        self.assert_installed_in(DEFAULT_FOLDER, self.product)
        shortcuts = self.shortcuts()
        entry = self.entry(self.product)
        self.assertEqual((entry["DisplayName"], entry["DisplayVersion"], entry["Publisher"]),
                         ("Calsigno", "1.0.0", "L'équipe Calsigno"))
        self.assertEqual(entry["Language"], "dword:0000040c")
        self.assertEqual({name: entry.get(name, "") for name in SUPPORT_FIELDS},
                         dict.fromkeys(SUPPORT_FIELDS, ""))
        # Programs and Features shows the icon the package keeps for it.
        product_key = registry(self.prefix)[
            f"system.reg:Software\\\\Classes\\\\Installer\\\\Products\\\\{packed(self.product)}"]
        icon = unescaped(product_key['"ProductIcon"'].strip('"')).replace("\\\\", "\\")
        self.assertTrue(icon.lower().endswith("calsigno.ico"), icon)
        self.assertTrue(os.path.isfile(os.path.join(
            self.prefix, "drive_c", *icon[3:].split("\\"))), icon)

        opened = self.desktop.open(shortcuts[0])
        pupil = Pupil(self.desktop, process=opened)
        self.assertEqual(pupil.play_addition(), "Bravo !")
        # The caption comes from the name of the file the shortcut started.
        self.assertEqual(pupil.last_box["text"], "Calsigno")
        # Wine 8's start waits for the program a shortcut starts and ends with its status.
        # Wine 10's opens a shortcut through its context menu, which keeps no handle on the
        # program: start ends at once, with status 4. There the window must close and every
        # process end (settle waits for them all).
        if opened.poll() is None:
            self.assertEqual(pupil.quit(), 0)
        else:
            pupil.press("Quitter")
            wait_for(lambda: not self.desktop.probe("window " + pupil.caption),
                     "the window to close")
        self.desktop.settle()

        self.assertEqual(self.msiexec("/x", self.product), 0)
        self.assertEqual(self.registered(), [])
        self.assertFalse(os.path.exists(os.path.dirname(os.path.join(self.prefix, INSTALLED))))
        self.assertEqual(self.shortcuts(), [])
        self.assert_nothing_left(files_before, keys_before)

    def test_the_same_version_again_changes_nothing(self):
        self.install()
        contents_once, program_once = self.our_files(), os.stat(
            os.path.join(self.prefix, INSTALLED))
        # Wine's installer notes each run's source folder in the product's source list, once
        # more each time, which Windows does not: that list is left out of the comparison.
        keys_once = {key: values for key, values in registry(self.prefix).items()
                     if self.ours(key) and "SourceList" not in key}
        self.install()
        # Wine writes the shortcut and the icon kept for Programs and Features again, the same
        # bytes; the program is not touched.
        self.assertEqual(self.our_files(), contents_once)
        program = os.stat(os.path.join(self.prefix, INSTALLED))
        self.assertEqual(program.st_mtime_ns, program_once.st_mtime_ns)
        self.assertEqual(program.st_ino, program_once.st_ino)
        self.assertEqual({key: values for key, values in registry(self.prefix).items()
                          if self.ours(key) and "SourceList" not in key}, keys_once)
        self.assertEqual(self.registered(), [f"{self.product}|||Calsigno"])

    def test_a_later_version_replaces_an_earlier_one_in_place(self):
        files_before, keys_before = files(self.prefix), registry(self.prefix)
        with tempfile.TemporaryDirectory(prefix="calsigno-msi-") as folder:
            earlier = built_package(folder, version="0.9.0")
            earlier_product = msi_property(earlier, "ProductCode")
            self.assertNotEqual(earlier_product, self.product)
            self.assertEqual(msi_property(earlier, "UpgradeCode"), self.upgrade)

            self.install(earlier)
            self.assertEqual(self.registered(), [f"{earlier_product}|||Calsigno"])
            self.assertEqual(self.entry(earlier_product)["DisplayVersion"], "0.9.0")
            self.install()
            self.assertEqual(self.registered(), [f"{self.product}|||Calsigno"])
            self.assertEqual(self.entry(self.product)["DisplayVersion"], "1.0.0")
            self.assertEqual(len(self.shortcuts()), 1)
            self.assertTrue(os.path.isfile(os.path.join(self.prefix, INSTALLED)))

            # An earlier version does not replace a later one.
            self.assertNotEqual(self.msiexec("/i", earlier), 0)
            self.assertEqual(self.registered(), [f"{self.product}|||Calsigno"])

        self.assertEqual(self.msiexec("/x", PACKAGE), 0)
        self.assertEqual(self.registered(), [])
        self.assert_nothing_left(files_before, keys_before, [earlier_product])


# Where the program goes when an admin chose a folder at its first install, then installs a
# later version, as a deployment tool does, giving the folder or not: (the test's name, what
# the later version is given, the folder it must be in).
CHOSEN_FOLDER_CASES = [
    ("a_later_version_without_INSTALLDIR_stays_in_the_chosen_folder", [], CHOSEN_FOLDER),
    ("a_later_version_given_another_INSTALLDIR_moves_there", [f"INSTALLDIR={OTHER_FOLDER}"],
     OTHER_FOLDER),
]


def chosen_folder_test(properties, expected):
    def test(self):
        files_before, keys_before = files(self.prefix), registry(self.prefix)
        with tempfile.TemporaryDirectory(prefix="calsigno-msi-") as folder:
            earlier = built_package(folder, EARLIER_PROGRAM, "0.9.0")
            earlier_product = msi_property(earlier, "ProductCode")
            self.install(earlier, f"INSTALLDIR={CHOSEN_FOLDER}")
            self.assert_installed_in(CHOSEN_FOLDER, earlier_product, EARLIER_PROGRAM)

            # A repair finds the program where it was put: the program deleted, then put back.
            # It is asked for by the property that msiexec /f sets, Wine 8's msiexec having no
            # /f for a product code.
            os.remove(in_prefix(self.prefix, CHOSEN_FOLDER, "Calsigno.exe"))
            self.assertEqual(self.msiexec("/i", earlier_product, "REINSTALL=ALL",
                                          "REINSTALLMODE=omus"), 0)
            self.assert_installed_in(CHOSEN_FOLDER, earlier_product, EARLIER_PROGRAM)

            self.install(PACKAGE, *properties)
        self.assert_installed_in(expected, self.product)
        if expected != CHOSEN_FOLDER:
            self.assertFalse(os.path.exists(in_prefix(self.prefix, CHOSEN_FOLDER)))

        # The removal finds it too, and leaves nothing, the folders made for it among them.
        self.assertEqual(self.msiexec("/x", self.product), 0)
        self.assertEqual(self.registered(), [])
        self.assertEqual(self.shortcuts(), [])
        self.assertFalse(os.path.exists(in_prefix(self.prefix, expected)))
        self.assert_nothing_left(files_before, keys_before, [earlier_product])
    return test


for name, properties, expected in CHOSEN_FOLDER_CASES:
    setattr(Package, f"test_{name}", chosen_folder_test(properties, expected))


# A school that starts or stops signing pushes the other package of the same version:
# (the test's name, whether the package installed first is the signed one).
SIGNING_CASES = [
    ("the_signed_package_replaces_the_unsigned_one_silently", False),
    ("the_unsigned_package_replaces_the_signed_one_silently", True),
]


def signing_test(signed_first):
    def test(self):
        files_before, keys_before = files(self.prefix), registry(self.prefix)
        with tempfile.TemporaryDirectory(prefix="calsigno-msi-") as folder:
            signed, signed_program = signed_package(folder)
            packages = [(PACKAGE, PROGRAM), (signed, signed_program)]
            if signed_first:
                packages.reverse()
            (first, _), (second, second_program) = packages
            first_product, second_product = (msi_property(package, "ProductCode")
                                             for package in (first, second))
            self.install(first)
            self.install(second)
            self.assertNotEqual(first_product, second_product)
            self.assertEqual(msi_property(second, "ProductVersion"), "1.0.0")
            self.assert_installed_in(DEFAULT_FOLDER, second_product, second_program)
            self.assertEqual(self.msiexec("/x", second), 0)
        self.assertEqual(self.registered(), [])
        self.assert_nothing_left(files_before, keys_before, [first_product, second_product])
    return test


for name, signed_first in SIGNING_CASES:
    setattr(Package, f"test_{name}", signing_test(signed_first))


if __name__ == "__main__":
    run()
