"""tools/windows as a school's IT admin runs it with the school's code-signing certificate:
the .exe signed, then packed and the .msi signed, each signature verified, the signed program
played under Wine, the key never shown, and a failed signing leaving the earlier files. A
throwaway certificate stands for the school's."""

import filecmp
import hashlib
import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from windowspupil import Pupil, run  # noqa: E402
from winedesktop import Desktop  # noqa: E402

SOURCE = os.environ.get("CALSIGNO_SOURCE_DIR", ".")
PROGRAM = os.environ.get("CALSIGNO_EXE", "Calsigno.exe")
PACKAGE = os.environ.get("CALSIGNO_MSI", "Calsigno.msi")
SIGNER = "Collège Calsigno de test"
PASSWORD = "mot de passe de test"
SIGNING = ("CALSIGNO_SIGNING_CERT", "CALSIGNO_SIGNING_KEY", "CALSIGNO_SIGNING_PKCS12",
           "CALSIGNO_SIGNING_PASSWORD_FILE")


def windows(build, **signing):
    """tools/windows's status, its output and the paths it printed."""
    env = {k: v for k, v in os.environ.items() if k not in SIGNING}
    env.update(signing)
    result = subprocess.run(["nice", os.path.join(SOURCE, "tools", "windows"), build], env=env,
                            capture_output=True, text=True, timeout=840)
    return result.returncode, result.stdout + result.stderr, result.stdout.splitlines()


def verified(path, certificate):
    result = subprocess.run(["osslsigncode", "verify", "-CAfile", certificate, "-in", path],
                            capture_output=True, text=True)
    return result.returncode == 0 and "Signature verification: ok" in result.stdout, \
        result.stdout


class Signing(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="calsigno-signing-")
        self.addCleanup(subprocess.run, ["rm", "-rf", self.folder])
        self.build = os.path.join(self.folder, "build")
        self.certificate = os.path.join(self.folder, "cert.pem")
        self.key = os.path.join(self.folder, "key.pem")
        subprocess.run(["openssl", "req", "-x509", "-utf8", "-newkey", "rsa:2048", "-nodes",
                        "-keyout", self.key, "-out", self.certificate, "-days", "2",
                        "-subj", f"/CN={SIGNER}", "-addext", "extendedKeyUsage=codeSigning"],
                       check=True, capture_output=True)
        with open(self.key) as file:
            # Any line of the key's body would show that it was printed.
            self.key_lines = [line for line in file.read().splitlines()
                              if line and not line.startswith("-----")]

    @staticmethod
    def contents(folder):
        """Every file under a folder, with its bytes' digest."""
        found = {}
        for parent, _, names in os.walk(folder):
            for name in names:
                with open(os.path.join(parent, name), "rb") as file:
                    found[os.path.relpath(os.path.join(parent, name), folder)] = \
                        hashlib.sha256(file.read()).hexdigest()
        return found

    def assert_signed(self, printed, output):
        exe, msi = printed
        self.assertEqual([os.path.basename(exe), os.path.basename(msi)],
                         ["Calsigno.exe", "Calsigno.msi"])
        for path in (exe, msi):
            ok, report = verified(path, self.certificate)
            self.assertTrue(ok, report)
            self.assertIn(SIGNER.replace("è", "\\xC3\\xA8"), report)
        # The package holds the signed program.
        extracted = os.path.join(self.folder, "extracted")
        subprocess.run(["rm", "-rf", extracted], check=True)
        subprocess.run(["msiextract", "-C", extracted, msi], check=True, capture_output=True)
        found = [os.path.join(folder, name) for folder, _, names in os.walk(extracted)
                 for name in names if name == "Calsigno.exe"]
        self.assertEqual(len(found), 1, found)
        self.assertTrue(filecmp.cmp(found[0], exe, shallow=False))
        for line in self.key_lines + [PASSWORD]:
            self.assertNotIn(line, output)

    def test_signed_with_the_schools_certificate_and_key(self):
        status, output, printed = windows(self.build, CALSIGNO_SIGNING_CERT=self.certificate,
                                          CALSIGNO_SIGNING_KEY=self.key)
        self.assertEqual(status, 0, output)
        self.assert_signed(printed, output)
        signed_program = printed[0]

        # The unsigned files stay as they are, the same bytes as the suite's own build.
        self.assertTrue(filecmp.cmp(os.path.join(self.build, "Calsigno.exe"), PROGRAM,
                                    shallow=False))
        self.assertTrue(filecmp.cmp(os.path.join(self.build, "Calsigno.msi"), PACKAGE,
                                    shallow=False))
        self.assertFalse(verified(PROGRAM, self.certificate)[0])

        # The same, from a PKCS#12 file whose password is in a file of its own.
        password_file = os.path.join(self.folder, "password")
        pkcs12 = os.path.join(self.folder, "school.pfx")
        with open(password_file, "w") as file:
            file.write(PASSWORD)
        subprocess.run(["openssl", "pkcs12", "-export", "-inkey", self.key, "-in",
                        self.certificate, "-out", pkcs12, "-passout", f"file:{password_file}"],
                       check=True, capture_output=True)
        status, output, printed = windows(self.build, CALSIGNO_SIGNING_PKCS12=pkcs12,
                                          CALSIGNO_SIGNING_PASSWORD_FILE=password_file)
        self.assertEqual(status, 0, output)
        self.assert_signed(printed, output)

        # A signing that fails, here with a wrong password, leaves the files signed before as
        # they were, and nothing of its own in the build folder.
        signed_before, build_before = self.contents(os.path.dirname(printed[0])), \
            sorted(os.listdir(self.build))
        with open(password_file, "w") as file:
            file.write("un autre mot de passe")
        status, output, printed = windows(self.build, CALSIGNO_SIGNING_PKCS12=pkcs12,
                                          CALSIGNO_SIGNING_PASSWORD_FILE=password_file)
        self.assertNotEqual(status, 0, output)
        self.assertEqual(printed, [])
        self.assertEqual(self.contents(os.path.join(self.build, "signed")), signed_before)
        self.assertEqual(sorted(os.listdir(self.build)), build_before)

        with Desktop() as desktop:
            pupil = Pupil(desktop, program=signed_program)
            self.assertEqual(pupil.play_addition(), "Bravo !")
            self.assertEqual(pupil.quit(), 0)

    def test_a_certificate_without_its_key_is_refused_before_any_build(self):
        status, output, printed = windows(self.build, CALSIGNO_SIGNING_CERT=self.certificate)
        self.assertEqual(status, 2)
        self.assertIn("CALSIGNO_SIGNING_KEY", output)
        self.assertEqual(printed, [])
        self.assertFalse(os.path.exists(self.build))


if __name__ == "__main__":
    run()
