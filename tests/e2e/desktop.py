"""A private desktop for driving the real program: Xvfb, a session bus and the
accessibility bus, started on a free display and torn down afterwards, also when
the test fails or its runner is killed."""

import ctypes
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

_PR_SET_PDEATHSIG = 1
_libc = ctypes.CDLL(None, use_errno=True)


def die_with_parent():
    """Runs in a child before exec: a killed test leaves no server behind."""
    _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGKILL)
    os.setsid()


def read_line(fd, timeout):
    """The first line written to fd, without its end."""
    deadline = time.monotonic() + timeout
    data = b""
    os.set_blocking(fd, False)
    while not data.endswith(b"\n"):
        if time.monotonic() > deadline:
            raise TimeoutError("no answer from a desktop service")
        try:
            chunk = os.read(fd, 256)
        except BlockingIOError:
            time.sleep(0.01)
            continue
        if not chunk:
            raise RuntimeError("a desktop service ended before it was ready")
        data += chunk
    return data.decode().strip()


class Desktop:
    """Use as a context manager; env holds what a program needs to join it."""

    # The most a resizeable desktop grows to.
    LARGEST = (2560, 1600)

    def __init__(self, width=1024, height=768, window_manager=True, monitors=None,
                 resizeable=False):
        """monitors: the screen split into monitors as RandR 1.5 describes them, each
        (name, left, top, width, height, primary). resizeable: a screen that changes its size
        as a projector plugged in does (Xephyr in a window of a larger Xvfb)."""
        self.size = (width, height)
        self.window_manager = window_manager
        self.monitors = monitors
        self.resizeable = resizeable
        self.processes = []
        self.env = dict(os.environ)
        self.runtime = None

    def _start(self, argv, **kwargs):
        kwargs.setdefault("env", self.env)
        process = subprocess.Popen(argv, preexec_fn=die_with_parent, **kwargs)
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
        self.runtime = tempfile.mkdtemp(prefix="calsigno-desktop-")
        os.chmod(self.runtime, 0o700)
        for name in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "WAYLAND_DISPLAY",
                     "QT_QPA_PLATFORM", "SESSION_MANAGER"):
            self.env.pop(name, None)
        self.env["XDG_RUNTIME_DIR"] = self.runtime
        self.env["LC_ALL"] = "C.UTF-8"

        self.env["DISPLAY"] = self._start_x_server(
            *(self.LARGEST if self.resizeable else self.size))
        if self.resizeable:
            self._start_resizeable_server()
        if self.monitors:
            self.set_monitors(self.monitors)

        if self.window_manager:
            # As on a pupil's desktop, a window manager frames the windows and gives a new
            # one the keyboard.
            self.start_window_manager()

        bus = self._start(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                           "--print-address=1"], stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = read_line(bus.stdout.fileno(), 20)

        self._start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self._wait_for_accessibility_bus()
        # Qt then talks to the accessibility bus without waiting for a screen reader.
        self.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        self.env["QT_ACCESSIBILITY"] = "1"

    def _start_x_server(self, width, height):
        """Starts Xvfb on a display it finds free itself; gives the display's name."""
        read_end, write_end = os.pipe()
        self._start(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                     f"{width}x{height}x24", "-nolisten", "tcp", "-noreset"],
                    pass_fds=[write_end], stdout=subprocess.DEVNULL,
                    stderr=subprocess.DEVNULL)
        os.close(write_end)
        try:
            return ":" + read_line(read_end, 20)
        finally:
            os.close(read_end)

    def _wait_for_window_manager(self):
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline:
            result = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                                    env=self.env, capture_output=True, text=True)
            if "window id" in result.stdout:
                return
            time.sleep(0.05)
        raise TimeoutError("the window manager did not come up")

    def _wait_for_accessibility_bus(self):
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline:
            result = subprocess.run(
                ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                 "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                env=self.env, capture_output=True, text=True)
            if result.returncode == 0:
                # Only this process's client is pointed at it: a program that is given the
                # address connects before Qt listens for the connection and stays silent.
                self.accessibility_bus = result.stdout.split('"')[1]
                return
            time.sleep(0.05)
        raise TimeoutError("the accessibility bus did not come up")

    def _start_resizeable_server(self):
        self.host_env = dict(self.env)
        read_end, write_end = os.pipe()
        width, height = self.size
        self._start(["Xephyr", "-displayfd", str(write_end), "-screen", f"{width}x{height}",
                     "-resizeable", "-nolisten", "tcp", "-noreset"],
                    env=self.host_env, pass_fds=[write_end], stdout=subprocess.DEVNULL,
                    stderr=subprocess.DEVNULL)
        os.close(write_end)
        try:
            self.env["DISPLAY"] = ":" + read_line(read_end, 20)
        finally:
            os.close(read_end)

    def screen_size(self):
        info = subprocess.run(["xdpyinfo"], env=self.env, capture_output=True, text=True)
        width, height = re.search(r"dimensions:\s+(\d+)x(\d+) pixels", info.stdout).groups()
        return int(width), int(height)

    def resize(self, width, height):
        """Changes the size of a resizeable desktop's screen to one of the sizes RandR lists
        for it, as the desktop's display settings do when a projector is plugged in or taken
        away, and waits until the server has it."""
        subprocess.run(["xrandr", "-s", f"{width}x{height}"], env=self.env, check=True,
                       capture_output=True)
        deadline = time.monotonic() + 20
        while self.screen_size() != (width, height):
            if time.monotonic() > deadline:
                raise TimeoutError("the screen did not change its size")
            time.sleep(0.05)
        self.size = (width, height)

    def set_monitors(self, monitors):
        """Splits the screen into these monitors, in place of those set before."""
        listed = subprocess.run(["xrandr", "--listmonitors"], env=self.env,
                                capture_output=True, text=True, check=True).stdout
        for name in re.findall(r"^\s*\d+: \+?\*?(\S+) ", listed, re.M):
            if name not in ("screen", "default"):
                subprocess.run(["xrandr", "--delmonitor", name], env=self.env,
                               capture_output=True, check=True)
        # The first monitor takes the server's one output, whose own monitor would stay beside
        # them otherwise.
        output = re.search(r"^(\S+) connected", subprocess.run(
            ["xrandr"], env=self.env, capture_output=True, text=True, check=True).stdout,
            re.M)[1]
        for index, (name, left, top, width, height, primary) in enumerate(monitors):
            # Sizes in millimetres at 96 dots an inch, which RandR wants beside the pixels.
            geometry = f"{width}/{width * 254 // 960}x{height}/{height * 254 // 960}" \
                       f"+{left}+{top}"
            subprocess.run(["xrandr", "--setmonitor", ("*" if primary else "") + name,
                            geometry, output if index == 0 else "none"], env=self.env,
                           capture_output=True, check=True)
        self.monitors = monitors

    def start_window_manager(self, argv=("openbox", "--sm-disable")):
        """Starts a window manager and waits until it manages the screen; gives its process.
        On a desktop made without one, this is one that comes up late or is restarted."""
        manager = self._start(list(argv), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self._wait_for_window_manager()
        return manager

    def start(self, argv, **kwargs):
        """Starts a program on this desktop; it is ended with the desktop."""
        return self._start(argv, **kwargs)

    def stop(self):
        """Ends what was started on this desktop, the last first."""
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

    def __exit__(self, *exc):
        self.stop()
        if self.runtime:
            shutil.rmtree(self.runtime, ignore_errors=True)
        return False

    def use(self):
        """Points this process at the desktop, for the accessibility client."""
        os.environ.update({k: self.env[k] for k in
                           ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR")})
        os.environ["AT_SPI_BUS_ADDRESS"] = self.accessibility_bus


# ctest's SKIP_RETURN_CODE for the Python tests (cmake/calsigno.cmake): a test that cannot apply
# where it runs is reported as skipped, never as passed.
SKIPPED = 77


def run_tests():
    """Runs the tests of the script named on its command line, as unittest.main() does, and
    exits with SKIPPED where every test it ran was skipped."""
    result = unittest.main(verbosity=2, exit=False).result
    if result.testsRun and len(result.skipped) == result.testsRun:
        sys.exit(SKIPPED)
    sys.exit(0 if result.wasSuccessful() else 1)
