"""A school's own APT source: the signed repository tools/repository makes, and a fresh Debian
machine that installs Calsigno from it, upgrades it and removes it."""

import gzip
import os
import re
import subprocess
import tarfile
import tempfile
import unittest

from test_install import PACKAGED, SOURCE, as_root, built, codename, needs, run

REPOSITORY = os.path.join(SOURCE, "tools", "repository")
KEYRING = "calsigno-archive-keyring.gpg"
# What a web server serves: reprepro's conf/ and db/ stay behind.
SERVED = ["dists", "pool", KEYRING]
ARCHITECTURE = run("dpkg", "--print-architecture").strip()


class Keys:
    """A throwaway GnuPG home with keys of its own, whatever the keyring of whoever tests."""

    def __init__(self):
        self.home = tempfile.TemporaryDirectory(prefix="calsigno-gnupg-")
        os.chmod(self.home.name, 0o700)
        self.env = {**os.environ, "GNUPGHOME": self.home.name}
        self.env.pop("CALSIGNO_REPOSITORY_KEY", None)

    def make(self, uid):
        run("gpg", "--batch", "--passphrase", "", "--quick-generate-key", uid, "default",
            "default", "never", env=self.env)
        listing = run("gpg", "--batch", "--with-colons", "--list-secret-keys", uid, env=self.env)
        return re.search(r"^fpr:{9}([0-9A-F]+):", listing, re.M)[1]

    def cleanup(self):
        subprocess.run(["gpgconf", "--kill", "all"], env=self.env, capture_output=True)
        self.home.cleanup()


def repository(keys, folder, *debs, key=None, args=()):
    argv = [REPOSITORY, *(["--key", key] if key else []), *args, folder, *debs]
    return subprocess.run(argv, env=keys.env, capture_output=True, text=True)


def repack(deb, into, version, description=None):
    """The package again under another version, as the next release would be."""
    with tempfile.TemporaryDirectory(prefix="calsigno-repack-") as root:
        run("dpkg-deb", "-R", deb, root)
        control = os.path.join(root, "DEBIAN", "control")
        with open(control) as f:
            text = re.sub(r"^Version: .*$", f"Version: {version}", f.read(), flags=re.M)
        if description:
            text = re.sub(r"^Description: .*$", f"Description: {description}", text, flags=re.M)
        with open(control, "w") as f:
            f.write(text)
        out = os.path.join(into, f"calsigno_{version}_{description or 'as-built'}.deb")
        run("dpkg-deb", "--build", "--root-owner-group", root, out)
    return out


def newer(version):
    return re.sub(r"(\d+)$", lambda m: str(int(m[1]) + 1), version)


def indexed(folder, suite):
    """The versions of calsigno that apt would find, and the files in pool/."""
    with open(os.path.join(folder, "dists", suite, "main", f"binary-{ARCHITECTURE}",
                           "Packages")) as f:
        versions = re.findall(r"^Package: calsigno\n(?:.+\n)*?Version: (\S+)$", f.read(), re.M)
    pool = sorted(name for _, _, names in os.walk(os.path.join(folder, "pool")) for name in names)
    return versions, pool


def first_packet(data):
    """The body of the first OpenPGP packet in data (RFC 4880, 4.2)."""
    if data[0] & 0x40:
        first = data[1]
        if first < 192:
            return data[2:2 + first]
        if first < 224:
            return data[3:3 + ((first - 192) << 8) + data[2] + 192]
        return data[6:6 + int.from_bytes(data[2:6], "big")]
    size = (1, 2, 4)[data[0] & 3]
    return data[1 + size:1 + size + int.from_bytes(data[1:1 + size], "big")]


def signer(keyring, *signed):
    """The fingerprint of the key that made a good signature, as gpgv checks it for apt."""
    result = subprocess.run(["gpgv", "--status-fd", "1", "--keyring", keyring, *signed],
                            capture_output=True, text=True)
    valid = re.search(r"^\[GNUPG:\] VALIDSIG ([0-9A-F]+) ", result.stdout, re.M)
    return valid[1] if result.returncode == 0 and valid else None


class Repository(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.out = tempfile.TemporaryDirectory(prefix="calsigno-repository-")
        cls.deb, cls.dsc, _ = built(unittest.TestCase())
        cls.version = run("dpkg-deb", "--field", cls.deb, "Version").strip()
        cls.keys = Keys()
        cls.school = cls.keys.make("Collège Test <apt@school.example.org>")
        cls.other = cls.keys.make("Someone Else <other@school.example.org>")
        cls.suite = codename()

    @classmethod
    def tearDownClass(cls):
        cls.keys.cleanup()
        cls.out.cleanup()

    def setUp(self):
        needs(self, "reprepro", "gpg", "gpgv", "dpkg-deb")
        self.folder = tempfile.mkdtemp(prefix="calsigno-apt-", dir=self.out.name)

    def made(self, *debs, key=None, args=()):
        result = repository(self.keys, self.folder, *debs, key=key or self.school, args=args)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        return result

    def test_signed_by_the_key_given_and_by_no_other(self):
        cases = [
            # the key of each run on one folder, the one that signs in the end
            ([self.school], self.school),
            ([self.other], self.other),
            # A school that changes its key signs everything with the new one, even with no
            # new package.
            ([self.school, self.other], self.other),
        ]
        for keys, key in cases:
            with self.subTest(keys=keys):
                self.folder = tempfile.mkdtemp(prefix="calsigno-apt-", dir=self.out.name)
                for each in keys:
                    self.made(self.deb, key=each)
                keyring = os.path.join(self.folder, KEYRING)
                dists = os.path.join(self.folder, "dists", self.suite)
                self.assertEqual(signer(keyring, os.path.join(dists, "InRelease")), key)
                self.assertEqual(signer(keyring, os.path.join(dists, "Release.gpg"),
                                        os.path.join(dists, "Release")), key)
                shown = run("gpg", "--batch", "--with-colons", "--show-keys", keyring,
                            env=self.keys.env)
                self.assertEqual(re.findall(r"^pub:(?:.*\n)fpr:{9}([0-9A-F]+):", shown, re.M),
                                 [key])
                packets = run("gpg", "--batch", "--list-packets", keyring, env=self.keys.env)
                self.assertNotIn("secret", packets)

    def test_no_secret_in_the_folder(self):
        self.made(self.deb)
        secret = subprocess.run(["gpg", "--batch", "--export-secret-keys", self.school],
                                env=self.keys.env, capture_output=True, check=True).stdout
        # An unprotected secret key packet ends with its secret numbers and their checksum.
        tail = first_packet(secret)[-32:]
        for where, _, names in os.walk(self.folder):
            for name in names:
                with open(os.path.join(where, name), "rb") as f:
                    data = f.read()
                self.assertNotIn(b"PRIVATE KEY", data, name)
                self.assertFalse(tail in data, f"the secret key is in {name}")

    def test_a_newer_version_replaces_the_older(self):
        first, second = self.version, newer(self.version)
        debs = {first: self.deb, second: repack(self.deb, self.out.name, second)}
        rebuilt = repack(self.deb, self.out.name, first, "rebuilt")
        cases = [
            # the packages added, one run each, what the last run's refusal says, what apt finds
            ([first], None, first),
            ([first, second], None, second),
            ([second, first], None, second),
            ([first, first], None, first),
            ([first, rebuilt], "raise the version", first),
        ]
        for added, refusal, found in cases:
            with self.subTest(added=added):
                self.folder = tempfile.mkdtemp(prefix="calsigno-apt-", dir=self.out.name)
                for deb in added[:-1]:
                    self.made(debs.get(deb, deb))
                result = repository(self.keys, self.folder, debs.get(added[-1], added[-1]),
                                    key=self.school)
                self.assertEqual(result.returncode != 0, refusal is not None, result.stderr)
                if refusal:
                    self.assertIn(refusal, " ".join(result.stderr.split()))
                self.assertEqual(indexed(self.folder, self.suite),
                                 ([found], [f"calsigno_{found}_{ARCHITECTURE}.deb"]))
                self.assertEqual(signer(os.path.join(self.folder, KEYRING),
                                        os.path.join(self.folder, "dists", self.suite,
                                                     "InRelease")), self.school)

    def test_refuses_without_a_usable_key(self):
        public_only = Keys()
        self.addCleanup(public_only.cleanup)
        exported = run("gpg", "--batch", "--armor", "--export", self.school, env=self.keys.env)
        subprocess.run(["gpg", "--batch", "--import"], input=exported, env=public_only.env,
                       capture_output=True, text=True, check=True)
        cases = [
            # the key named, in which keyring, what the refusal says
            (None, self.keys, ["--key", "CALSIGNO_REPOSITORY_KEY"]),
            ("", self.keys, ["--key", "CALSIGNO_REPOSITORY_KEY"]),
            ("nobody@school.example.org", self.keys, ["no secret key", "fingerprint"]),
            ("school.example.org", self.keys, ["more than one", "fingerprint"]),
            (self.school, public_only, ["no secret key"]),
        ]
        for key, keys, said in cases:
            with self.subTest(key=key, public_only=keys is public_only):
                folder = os.path.join(self.folder, "refused")
                env = dict(keys.env)
                if key is not None:
                    env["CALSIGNO_REPOSITORY_KEY"] = key
                result = subprocess.run([REPOSITORY, folder, self.deb], env=env,
                                        capture_output=True, text=True)
                self.assertEqual(result.returncode, 2, result.stdout + result.stderr)
                for words in said:
                    self.assertIn(words, " ".join(result.stderr.split()))
                self.assertFalse(os.path.exists(folder))

    def test_example_source(self):
        cases = [
            # the URI given at each run, the one the example names
            ([None], "https://apt.example.org/calsigno"),
            (["http://apt.college.example.org/calsigno"],
             "http://apt.college.example.org/calsigno"),
            (["file:/srv/calsigno", None], "file:/srv/calsigno"),
            (["file:/srv/calsigno", "https://apt.college.example.org/"],
             "https://apt.college.example.org/"),
        ]
        for uris, named in cases:
            with self.subTest(uris=uris):
                self.folder = tempfile.mkdtemp(prefix="calsigno-apt-", dir=self.out.name)
                for uri in uris:
                    self.made(self.deb, args=["--uri", uri] if uri else [])
                with open(os.path.join(self.folder, f"calsigno-{self.suite}.sources")) as f:
                    fields = dict(re.findall(r"^([A-Za-z-]+): (.*)$", f.read(), re.M))
                self.assertEqual(fields, {
                    "Types": "deb deb-src", "URIs": named, "Suites": self.suite, "Components": "main",
                    "Signed-By": f"/etc/apt/keyrings/{KEYRING}"})

    def test_serves_the_source_beside_the_binary(self):
        self.made(self.deb, self.dsc)
        with gzip.open(os.path.join(self.folder, "dists", self.suite, "main", "source",
                                    "Sources.gz"), "rt") as f:
            versions = re.findall(r"^Package: calsigno\n(?:.+\n)*?Version: (\S+)$", f.read(),
                                  re.M)
        with open(self.dsc) as f:
            tarball = re.search(r"(?m) (calsigno_\S+\.tar\.xz)$", f.read())[1]
        self.assertEqual(indexed(self.folder, self.suite),
                         ([self.version], sorted([os.path.basename(self.deb),
                                                  os.path.basename(self.dsc), tarball])))
        self.assertEqual(versions, [self.version])

    def test_codenames_side_by_side(self):
        later = repack(self.deb, self.out.name, newer(self.version))
        self.made(self.deb)
        self.made(later, args=["--codename", "forky"])
        self.assertEqual(indexed(self.folder, self.suite)[0], [self.version])
        self.assertEqual(indexed(self.folder, "forky")[0], [newer(self.version)])
        for suite in (self.suite, "forky"):
            self.assertTrue(os.path.exists(os.path.join(self.folder, f"calsigno-{suite}.sources")))


CLIENT = r"""
set -euo pipefail
say() { echo "client: $*"; }
serve() { rm -rf /srv/calsigno; mkdir -p /srv/calsigno; tar -xf "$1" -C /srv/calsigno; }
export DEBIAN_FRONTEND=noninteractive
serve /root/first.tar
# As the example source says: the keyring where Signed-By names it, the source beside apt's.
mkdir -p /etc/apt/keyrings
cp /srv/calsigno/calsigno-archive-keyring.gpg /etc/apt/keyrings/
cp /root/calsigno-@SUITE@.sources /etc/apt/sources.list.d/calsigno.sources
apt-get update -qq
apt-get install -y -qq calsigno >/dev/null
say installed "$(dpkg-query -W -f='${Version}' calsigno)"
[[ -x /usr/bin/calsigno ]] && say runnable /usr/bin/calsigno
# The source package beside it, fetched and checked against the signed index as apt does.
mkdir /root/source
(cd /root/source && apt-get source --download-only -qq calsigno >/dev/null)
say source "$(cd /root/source && ls *.dsc)"
dpkg -L calsigno >/root/files
serve /root/second.tar
apt-get update -qq
apt-get upgrade -y -qq >/dev/null
say upgraded "$(dpkg-query -W -f='${Version}' calsigno)"
dpkg -L calsigno >>/root/files
sort -u /root/files | sed 's/^/client: file /'
apt-get remove -y -qq calsigno >/dev/null
say status "$(dpkg-query -W -f='${db:Status-Status}' calsigno 2>/dev/null || echo not-installed)"
# A folder may stay where another package still has it; "/." is dpkg's name for the root.
sort -u /root/files | grep -vx '/\.' | while read -r path; do
    if [[ -d "$path" && ! -L "$path" ]]; then
        dpkg -S "$path" >/dev/null 2>&1 || say left "$path"
    elif [[ -e "$path" || -L "$path" ]]; then
        say left "$path"
    fi
done
"""


class Client(unittest.TestCase):
    """A fresh minbase chroot of this machine's Debian adds the school's source, with
    Signed-By, and installs, upgrades and removes Calsigno through apt alone, and fetches its
    source package."""

    def test_installs_upgrades_and_removes(self):
        needs(self, "reprepro", "gpg", "dpkg-deb", "git", "mmdebstrap")
        root = as_root(self)
        out = tempfile.TemporaryDirectory(prefix="calsigno-client-")
        self.addCleanup(out.cleanup)
        keys = Keys()
        self.addCleanup(keys.cleanup)
        school = keys.make("Collège Test <apt@school.example.org>")
        deb, dsc, _ = built(self)
        version = run("dpkg-deb", "--field", deb, "Version").strip()
        suite = codename()
        folder = os.path.join(out.name, "apt")

        served = []
        for name, added in (("first", [deb, dsc]),
                            ("second", [repack(deb, out.name, newer(version))])):
            result = repository(keys, folder, *added, key=school,
                                args=["--uri", "file:/srv/calsigno"])
            self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
            served.append(os.path.join(out.name, f"{name}.tar"))
            with tarfile.open(served[-1], "w") as tar:
                for member in SERVED:
                    tar.add(os.path.join(folder, member), member)
        sources = os.path.join(folder, f"calsigno-{suite}.sources")
        client = os.path.join(out.name, "client.sh")
        with open(client, "w") as f:
            f.write(CLIENT.replace("@SUITE@", suite))

        command = root + ["env", f"COPY_IN={' '.join([*served, sources, client])}",
                             os.path.join(SOURCE, "tools", "test-in-chroot"), suite,
                             "bash /root/client.sh"]
        result = subprocess.run(command, capture_output=True, text=True)
        said = result.stdout + result.stderr
        self.assertEqual(result.returncode, 0, said[-4000:])
        report = {}
        for what, value in re.findall(r"^client: (\S+) ?(.*)$", result.stdout, re.M):
            report.setdefault(what, []).append(value)
        self.assertEqual(report.get("installed"), [version], said[-4000:])
        self.assertEqual(report.get("runnable"), ["/usr/bin/calsigno"])
        self.assertEqual(report.get("upgraded"), [newer(version)])
        for path in PACKAGED:
            self.assertIn("/" + path, report.get("file", []))
        self.assertEqual(report.get("source"), [os.path.basename(dsc)])
        self.assertIn(report.get("status"), (["not-installed"], ["config-files"]))
        self.assertEqual(report.get("left"), None)


if __name__ == "__main__":
    unittest.main(verbosity=2)
