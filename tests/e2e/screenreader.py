"""A desktop with a real screen reader: Orca, speaking through speech-dispatcher and
espeak-ng into an audio output that goes nowhere, and what Orca says read back from its own
debug log.

Run as a script by Debian's Python, this file is Orca itself: see run_orca."""

import collections
import datetime
import json
import os
import re
import shutil
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(__file__))
from desktop import Desktop  # noqa: E402

SYSTEM_PYTHON = "/usr/bin/python3"
TIMEOUT = 20

# Orca logs each string it sends to the speech server as
#   12:34:56.789012 - SPEECH OUTPUT: 'the text'<voice>
# where a line break in the text goes on after 18 spaces, and the voice is Orca's dictionary
# of it, after " voice=name" (Orca 43, for a voice other than the default), a space (Orca 48)
# or nothing (Orca 43); the text is what lies between.
SPOKEN = re.compile(r"^(\d\d:\d\d:\d\d\.\d+) - SPEECH OUTPUT: '(.*?)'(?: voice=\w+| )?\{'.*\}$",
                    re.S)
CONTINUED = " " * 18
# The lines of Orca's own output kept to explain its end.
LAST_LINES = 20

# Orca's behaviour fixed whatever its release's defaults: speech on, the program's
# language, the default punctuation level, no tutorial hints.
ORCA_SETTINGS = {
    "enableSpeech": True,
    "enableTutorialMessages": False,
    "verbalizePunctuationStyle": 1,  # Orca's PUNCTUATION_STYLE_MOST, its default
    "speechServerFactory": "speechdispatcherfactory",
    "speechServerInfo": None,
    "enableBraille": False,
    "enableSound": False,
    "voices": {
        "default": {"family": {"name": "fr", "lang": "fr", "dialect": "", "variant": None}},
        "uppercase": {"average-pitch": 7.0},
        "hyperlink": {},
        "system": {},
    },
}

SPEECHD_CONF = """\
# This test's own speech-dispatcher: espeak-ng in French, heard by no one.
LogLevel 3
Timeout 0
AudioOutputMethod "libao"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
DefaultLanguage "fr"
"""

ESPEAK_NG_CONF = """\
EspeakPunctuationList "@+_"
EspeakIndexing 1
EspeakMbrola 0
"""


def either(owner, *names):
    """The first of the names that owner has: Orca's calls were renamed from camelCase to
    snake_case (getManager in Orca 43, get_manager in Orca 48)."""
    for name in names:
        if hasattr(owner, name):
            return getattr(owner, name)
    raise AttributeError(f"{owner!r} has none of {names!r}")


def run_orca(prefs, debug_file):
    """What Orca's launcher does, with a debug log written line by line: Orca never flushes
    it, so read while it runs a log stops mid-way. The launcher itself is left out for its
    refusal to start beside another user's Orca, which parallel tests as root would be."""
    sys.path.insert(1, "/usr/lib/python3/dist-packages")
    # In the launcher's order: Orca 48's settings manager, imported first, imports itself
    # back through its key bindings.
    from orca import debug, messages, settings, script_manager, settings_manager  # noqa: F401

    debug.debugLevel = debug.LEVEL_ALL
    # Orca 43 logs each event at this level of its own; Orca 48 has none.
    if hasattr(debug, "eventDebugLevel"):
        debug.eventDebugLevel = debug.LEVEL_OFF
    debug.debugFile = open(debug_file, "w", buffering=1, encoding="utf-8")
    manager = either(settings_manager, "get_manager", "getManager")()
    manager.activate(prefs, {})
    sys.path.insert(0, either(manager, "get_prefs_dir", "getPrefsDir")())
    from orca import orca

    return orca.main()


class Utterance:
    def __init__(self, clock, text, index):
        self.time = _epoch(clock)  # when Orca sent it to speech, as time.time() counts
        self.text = text
        self.index = index  # its place in what Orca said, as marks count

    def __repr__(self):
        return repr(self.text)


def _epoch(clock):
    """Orca's time of day as seconds since the epoch, on the day nearest now."""
    now = datetime.datetime.now()
    hours, minutes, seconds = clock.split(":")
    stamp = now.replace(hour=int(hours), minute=int(minutes), second=0, microsecond=0) + \
        datetime.timedelta(seconds=float(seconds))
    if stamp - now > datetime.timedelta(hours=12):
        stamp -= datetime.timedelta(days=1)
    return stamp.timestamp()


class Listener:
    """Follows Orca's debug log as Orca writes it and keeps what Orca spoke."""

    def __init__(self, path):
        self.path = path
        self.utterances = []
        self.lock = threading.Condition()
        self.stopped = False
        self.ended = None  # why Orca is no longer there to speak, once it is not
        self.thread = threading.Thread(target=self._follow, daemon=True)
        self.thread.start()

    def watch(self, process):
        """Passes Orca's own output on to the test's, and ends every wait once Orca ends,
        with the last lines it wrote."""
        def forward():
            last = collections.deque(maxlen=LAST_LINES)
            try:
                for line in process.stdout:
                    line = line.rstrip("\n")
                    last.append(line)
                    print("orca:", line, file=sys.stderr, flush=True)
            except (OSError, ValueError):  # the desktop closed the pipe as it went
                pass
            status = process.wait()
            with self.lock:
                self.ended = f"Orca ended with status {status}; its last lines:\n" + \
                    "\n".join(last)
                self.lock.notify_all()

        threading.Thread(target=forward, daemon=True).start()

    def _lines(self):
        while not os.path.exists(self.path):
            if self.stopped:
                return
            time.sleep(0.02)
        with open(self.path, encoding="utf-8", errors="replace") as log:
            pending = ""
            while not self.stopped:
                pending += log.readline()
                if pending.endswith("\n"):
                    yield pending[:-1]
                    pending = ""
                else:
                    time.sleep(0.01)

    def _follow(self):
        entry = None
        for line in self._lines():
            if entry is not None and line.startswith(CONTINUED):
                entry += "\n" + line[len(CONTINUED):]
            elif " - SPEECH OUTPUT: '" in line:
                entry = line
            else:
                entry = None
            if entry is not None:
                spoken = SPOKEN.fullmatch(entry)
                if spoken:
                    with self.lock:
                        self.utterances.append(
                            Utterance(spoken[1], spoken[2], len(self.utterances)))
                        self.lock.notify_all()
                    entry = None

    def mark(self):
        with self.lock:
            return len(self.utterances)

    def since(self, mark):
        with self.lock:
            return [u.text for u in self.utterances[mark:]]

    def wait_for_speech(self, pattern, timeout=TIMEOUT, mark=0):
        """The first utterance since the mark that the pattern finds, waiting for it."""
        regex = re.compile(pattern)
        deadline = time.monotonic() + timeout
        with self.lock:
            while True:
                for utterance in self.utterances[mark:]:
                    if regex.search(utterance.text):
                        return utterance
                if self.ended and not self.stopped:
                    raise AssertionError(f"Orca did not say {pattern!r}: {self.ended}")
                left = deadline - time.monotonic()
                if left <= 0:
                    heard = [u.text for u in self.utterances[mark:]]
                    raise AssertionError(f"Orca did not say {pattern!r}; it said {heard!r}")
                self.lock.wait(left)

    def stop(self):
        self.stopped = True


class ScreenReaderDesktop(Desktop):
    """The test desktop, with speech-dispatcher and Orca started on it."""

    def _start_services(self):
        super()._start_services()
        home = os.path.join(self.runtime, "home")
        os.makedirs(home)
        self.env["HOME"] = home
        for name in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "SPEECHD_ADDRESS",
                     "SPEECHD_CMD"):
            self.env.pop(name, None)
        self.env["GSETTINGS_BACKEND"] = "memory"
        # libao's own driver that plays nothing: no sound card, no sound server.
        with open(os.path.join(home, ".libao"), "w") as libao:
            libao.write("default_driver=null\nquiet\n")
        self._start_speech_dispatcher()
        self._start_orca()

    def _start_speech_dispatcher(self):
        config = os.path.join(self.runtime, "speech-dispatcher")
        os.makedirs(os.path.join(config, "modules"))
        with open(os.path.join(config, "speechd.conf"), "w") as conf:
            conf.write(SPEECHD_CONF)
        with open(os.path.join(config, "modules", "espeak-ng.conf"), "w") as conf:
            conf.write(ESPEAK_NG_CONF)
        socket = os.path.join(self.runtime, "speechd.sock")
        self.speechd_log = os.path.join(self.runtime, "speechd-log")
        os.makedirs(self.speechd_log)
        self._start(["speech-dispatcher", "--run-single", "--timeout", "0",
                     "--config-dir", config, "--communication-method", "unix_socket",
                     "--socket-path", socket, "--log-dir", self.speechd_log,
                     "--pid-file", os.path.join(self.runtime, "speechd.pid")],
                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # Orca's client goes to this server alone, never to one it would spawn itself.
        self.env["SPEECHD_ADDRESS"] = "unix_socket:" + socket
        deadline = time.monotonic() + TIMEOUT
        while not os.path.exists(socket):
            if time.monotonic() > deadline:
                raise TimeoutError("speech-dispatcher did not come up")
            time.sleep(0.05)

    def _start_orca(self):
        prefs = os.path.join(self.runtime, "orca")
        os.makedirs(prefs)
        with open(os.path.join(prefs, "user-settings.conf"), "w") as conf:
            json.dump({"general": ORCA_SETTINGS,
                       "profiles": {"default": dict(ORCA_SETTINGS, profile=["Default", "default"])},
                       "pronunciations": {}, "keybindings": {}}, conf, indent=4)
        self.orca_log = os.path.join(self.runtime, "orca-debug.txt")
        self.orca = self._start([SYSTEM_PYTHON, "-W", "ignore", os.path.abspath(__file__),
                                 prefs, self.orca_log],
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                                errors="replace")
        self.listener = Listener(self.orca_log)
        self.listener.watch(self.orca)
        # Orca greets once it has its voice and listens to the accessibility bus.
        self.listener.wait_for_speech(".", timeout=60)

    def press(self, *keys):
        """Presses keys into the X server; gives the mark of what Orca says from then on."""
        mark = self.listener.mark()
        subprocess.run(["xdotool", "key", "--delay", "60", *keys], env=self.env, check=True)
        return mark

    def type(self, text):
        """Types as a pupil does, a key at a time: Orca echoes each character, and keys faster
        than that leave its echoes behind, even past the box the answer opens. Gives the mark
        of what Orca says from then on."""
        mark = self.listener.mark()
        subprocess.run(["xdotool", "type", "--delay", "150", "--", text], env=self.env,
                       check=True)
        return mark

    def keep_log(self, path):
        """Copies Orca's log out of the runtime folder, which goes with the desktop."""
        if os.path.exists(self.orca_log):
            shutil.copyfile(self.orca_log, path)

    def __exit__(self, *exc):
        if getattr(self, "listener", None):
            self.listener.stop()
        return super().__exit__(*exc)


if __name__ == "__main__":
    sys.exit(run_orca(sys.argv[1], sys.argv[2]))
