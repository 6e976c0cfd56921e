"""A private Windows desktop for driving the real Calsigno.exe under Wine: an Xvfb display with
a window manager, and a Wine prefix of its own, copied from the one the suite makes once (a
prefix's first start takes Wine many seconds). Torn down afterwards, also when the test fails
or its runner is killed.

    winedesktop.py make FOLDER     makes the suite's prefix in FOLDER
    winedesktop.py remove FOLDER   removes it
    winedesktop.py run PROGRAM...  runs a Windows program on a desktop of its own, with its
                                   status"""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import desktop as x_desktop  # noqa: E402

TEMPLATE = os.environ.get("CALSIGNO_WINE_TEMPLATE", "")
PROBE = os.environ.get("CALSIGNO_PROBE", "probe.exe")
# Wine's start, busy with its own services on a loaded machine, can take long.
TIMEOUT = 30


def wait_for(condition, what, timeout=TIMEOUT):
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(0.05)


def wine_environment(prefix, display):
    env = {k: v for k, v in os.environ.items()
           if not k.startswith("WINE") and k not in ("WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS")}
    env.update({
        "WINEPREFIX": prefix,
        "WINEDEBUG": "-all",
        # No offer to download Wine's .NET and HTML engines, which the program does not use,
        # and no menu entries of the host's desktop made for the shortcuts an installer makes.
        "WINEDLLOVERRIDES": "mscoree,mshtml=;winemenubuilder.exe=d",
        "DISPLAY": display,
        "LC_ALL": "C.UTF-8",
    })
    return env


class Desktop(x_desktop.Desktop):
    """Use as a context manager. dpi sets Wine's own text size (LogPixels) in the prefix;
    colours, the system's colours by their registry names ("ButtonFace": "0 0 0"...), as a
    colour scheme or a high-contrast theme writes them."""

    def __init__(self, width=1024, height=768, dpi=None, window_manager=True, prefix=None,
                 colours=None):
        super().__init__(width, height, window_manager)
        self.dpi = dpi
        self.colours = colours or {}
        self.prefix = prefix
        self._probe = None

    def _start_services(self):
        self.runtime = tempfile.mkdtemp(prefix="calsigno-wine-")
        display = self._start_x_server(*self.size)
        if self.prefix is None:
            self.prefix = os.path.join(self.runtime, "prefix")
            if not os.path.isdir(os.path.join(TEMPLATE, "drive_c")):
                raise RuntimeError(f"no Wine prefix made in {TEMPLATE!r}: run the test "
                                   "windows.prefix first")
            subprocess.run(["cp", "-a", "--reflink=auto", TEMPLATE, self.prefix], check=True)
        self.env = wine_environment(self.prefix, display)
        if self.window_manager:
            self.start_window_manager()
        if self.dpi:
            # Wine's own setting for the screen's text size, as a school's display settings
            # would set it on Windows.
            self.wine(["reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels", "/t",
                       "REG_DWORD", "/d", str(self.dpi), "/f"])
        if self.colours:
            scheme = os.path.join(self.runtime, "colours.reg")
            # A high-contrast theme turns the visual styles off, as Windows does.
            with open(scheme, "w", encoding="utf-8") as file:
                file.write("REGEDIT4\n\n[HKEY_CURRENT_USER\\Control Panel\\Colors]\n")
                file.writelines(f'"{name}"="{colour}"\n' for name, colour in self.colours.items())
                file.write("\n[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion"
                           "\\ThemeManager]\n\"ThemeActive\"=\"0\"\n")
            self.wine(["regedit", "/S", scheme])
        if self.dpi or self.colours:
            subprocess.run(["wineserver", "-w"], env=self.env, timeout=120)

    def wine(self, argv, **kwargs):
        return subprocess.run(["wine", *argv], env=self.env, check=True,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                              timeout=120, **kwargs)

    def start(self, program, *args):
        """Starts a Windows program on this desktop, as Explorer would: the folder of the
        program is its working folder."""
        return self._start(["wine", program, *args], cwd=os.path.dirname(program),
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def open(self, path):
        """Opens a file as a double-click in Explorer does: a shortcut starts its program. The
        process ends when the program does, with its status."""
        return self._start(["wine", "start", "/wait", "/unix", path],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def settle(self):
        """Waits until every Windows program of this desktop has ended, probe.exe too, and Wine
        has written its registry into the prefix's files."""
        if self._probe is not None and self._probe.poll() is None:
            self._probe.stdin.close()
            self._probe.wait(timeout=TIMEOUT)
        self._probe = None
        subprocess.run(["wineserver", "-w"], env=self.env, check=True, timeout=120)

    def probe(self, command):
        """Asks probe.exe, which reads the windows through the system's own means."""
        if self._probe is None or self._probe.poll() is not None:
            self._probe = self._start(["wine", PROBE], stdin=subprocess.PIPE,
                                      stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self._probe.stdin.write(command.encode() + b"\n")
        self._probe.stdin.flush()
        line = self._probe.stdout.readline()
        if not line:
            raise RuntimeError("probe.exe ended")
        return json.loads(line)

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=self.env, check=True,
                              capture_output=True, text=True).stdout.strip()

    def screenshot(self, name):
        folder = os.environ.get("CALSIGNO_ARTIFACTS", os.getcwd())
        subprocess.run(["import", "-window", "root", os.path.join(folder, name)],
                       env=self.env, check=False)

    def __exit__(self, *exc):
        if self._probe is not None and self._probe.poll() is None:
            self._probe.stdin.close()
        started = "WINEPREFIX" in self.env
        if started:
            subprocess.run(["wineserver", "-k"], env=self.env, check=False,
                           stderr=subprocess.DEVNULL)
        self.stop()
        if started:
            subprocess.run(["wineserver", "-w"], env=self.env, check=False, timeout=30)
        return super().__exit__(*exc)


def make(folder):
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(os.path.dirname(os.path.abspath(folder)), exist_ok=True)
    with Desktop(window_manager=False, prefix=os.path.abspath(folder)) as desktop:
        subprocess.run(["wineboot", "-i"], env=desktop.env, check=True, timeout=240,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.run(["wineserver", "-w"], env=desktop.env, check=True, timeout=240)
    if not os.path.isdir(os.path.join(folder, "drive_c", "windows")):
        sys.exit(f"wineboot made no prefix in {folder}")
    print(f"Wine prefix made in {folder}")


def run(argv):
    with Desktop(window_manager=False) as desktop:
        result = subprocess.run(["wine", *argv], env=desktop.env, timeout=240)
    return result.returncode


def main():
    command, *arguments = sys.argv[1:]
    if command == "make":
        make(arguments[0])
    elif command == "remove":
        shutil.rmtree(arguments[0], ignore_errors=True)
    elif command == "run":
        sys.exit(run(arguments))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
