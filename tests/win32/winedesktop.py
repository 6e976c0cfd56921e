"""A private Windows desktop for driving the real Calsigno.exe under Wine: an Xvfb display with
a window manager, and a Wine prefix of its own, copied from the one the suite makes once (a
prefix's first start takes Wine many seconds). Torn down afterwards, also when the test fails
or its runner is killed.

    winedesktop.py make FOLDER     makes the suite's prefix in FOLDER
    winedesktop.py remove FOLDER   removes it
    winedesktop.py run PROGRAM...  runs a Windows program on a desktop of its own, with its
                                   status"""

import ctypes
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

_PR_SET_PDEATHSIG = 1
_libc = ctypes.CDLL(None, use_errno=True)

TEMPLATE = os.environ.get("CALSIGNO_WINE_TEMPLATE", "")
PROBE = os.environ.get("CALSIGNO_PROBE", "probe.exe")
# Wine's start, busy with its own services on a loaded machine, can take long.
TIMEOUT = 30


def _die_with_parent():
    # Runs in the child before exec: a killed test leaves nothing behind.
    _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGKILL)
    os.setsid()


def wait_for(condition, what, timeout=TIMEOUT):
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(0.05)


def _read_line(fd, timeout):
    deadline = time.monotonic() + timeout
    data = b""
    os.set_blocking(fd, False)
    while not data.endswith(b"\n"):
        if time.monotonic() > deadline:
            raise TimeoutError("no answer from the X server")
        try:
            chunk = os.read(fd, 256)
        except BlockingIOError:
            time.sleep(0.01)
            continue
        if not chunk:
            raise RuntimeError("the X server ended before it was ready")
        data += chunk
    return data.decode().strip()


def wine_environment(prefix, display):
    env = {k: v for k, v in os.environ.items()
           if not k.startswith("WINE") and k not in ("WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS")}
    env.update({
        "WINEPREFIX": prefix,
        "WINEDEBUG": "-all",
        # No offer to download Wine's .NET and HTML engines, which the program does not use.
        "WINEDLLOVERRIDES": "mscoree,mshtml=",
        "DISPLAY": display,
        "LC_ALL": "C.UTF-8",
    })
    return env


class Desktop:
    """Use as a context manager. dpi sets Wine's own text size (LogPixels) in the prefix."""

    def __init__(self, width=1024, height=768, dpi=None, window_manager=True, prefix=None):
        self.size = (width, height)
        self.dpi = dpi
        self.window_manager = window_manager
        self.processes = []
        self.folder = None
        self.prefix = prefix
        self.env = None
        self._probe = None

    def _start(self, argv, **kwargs):
        kwargs.setdefault("env", self.env)
        process = subprocess.Popen(argv, preexec_fn=_die_with_parent, **kwargs)
        self.processes.append(process)
        return process

    def __enter__(self):
        try:
            self._start_services()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def _start_services(self):
        self.folder = tempfile.mkdtemp(prefix="calsigno-wine-")
        read_end, write_end = os.pipe()
        width, height = self.size
        self._start(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                     f"{width}x{height}x24", "-nolisten", "tcp", "-noreset"],
                    pass_fds=[write_end], stdout=subprocess.DEVNULL,
                    stderr=subprocess.DEVNULL, env=dict(os.environ))
        os.close(write_end)
        try:
            display = ":" + _read_line(read_end, 20)
        finally:
            os.close(read_end)
        if self.prefix is None:
            self.prefix = os.path.join(self.folder, "prefix")
            if not os.path.isdir(os.path.join(TEMPLATE, "drive_c")):
                raise RuntimeError(f"no Wine prefix made in {TEMPLATE!r}: run the test "
                                   "windows.prefix first")
            subprocess.run(["cp", "-a", "--reflink=auto", TEMPLATE, self.prefix], check=True)
        self.env = wine_environment(self.prefix, display)
        if self.window_manager:
            self._start(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL,
                        stderr=subprocess.DEVNULL)
            wait_for(self._window_manager_up, "the window manager", 20)
        if self.dpi:
            # Wine's own setting for the screen's text size, as a school's display settings
            # would set it on Windows.
            self.wine(["reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels", "/t",
                       "REG_DWORD", "/d", str(self.dpi), "/f"])
            subprocess.run(["wineserver", "-w"], env=self.env, timeout=120)

    def _window_manager_up(self):
        # The window manager names its check window on the root once it manages the screen.
        check = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
                               capture_output=True, text=True)
        return "window id" in check.stdout

    def wine(self, argv, **kwargs):
        return subprocess.run(["wine", *argv], env=self.env, check=True,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                              timeout=120, **kwargs)

    def start(self, program, *args):
        """Starts a Windows program on this desktop, as Explorer would: the folder of the
        program is its working folder."""
        return self._start(["wine", program, *args], cwd=os.path.dirname(program),
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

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
        if self.env is not None:
            subprocess.run(["wineserver", "-k"], env=self.env, check=False,
                           stderr=subprocess.DEVNULL)
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
        for process in reversed(self.processes):
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
            for stream in (process.stdin, process.stdout):
                if stream:
                    stream.close()
        self.processes.clear()
        if self.folder:
            subprocess.run(["wineserver", "-w"], env=self.env or os.environ, check=False,
                           timeout=30)
            shutil.rmtree(self.folder, ignore_errors=True)
        return False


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
