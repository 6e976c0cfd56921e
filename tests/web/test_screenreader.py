"""The page heard as a blind pupil hears it: Debian's Chromium and Firefox ESR on a desktop of
their own with Orca, the real screen reader, played with real keys (xdotool into the X server),
and every word Orca says read back from its debug log's SPEECH OUTPUT lines. Nothing here asks
the browser or the page anything: what Orca says is the only answer."""

import json
import os
import re
import subprocess
import sys
import tempfile
import time
import unittest

E2E = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e")
sys.path.insert(0, E2E)
import screenreader  # noqa: E402
from arithmetic import parse, value  # noqa: E402
from desktop import run_tests  # noqa: E402
from scenarios import MESSAGES  # noqa: E402
from speech import ANNOUNCED, shown  # noqa: E402

PAGE = os.environ.get("CALSIGNO_PAGE", os.path.join(E2E, "..", "..", "build-web",
                                                    "Calsigno.html"))
ARTIFACTS = os.environ.get("CALSIGNO_ARTIFACTS", tempfile.gettempdir())
CAPTION = "Calsigno"
KINDS = ("Additions uniquement", "Soustractions uniquement", "Additions et soustractions",
         "Sommes algébriques")
CHOOSE_FIRST = MESSAGES["noVariety"]
BRAVO = "Bravo !"
TRY_AGAIN = "Essayez encore"
SAME_SIGNS = "Pour additionner deux nombres de même signe"
DIFFERENT_SIGNS = "Pour additionner deux nombres de signes différents"
# What Orca names a browser's own window and its bars: the keyboard is never to go there.
# A control as Orca names its role: a button is a "push button" to Orca 43, a "button" to
# Orca 48.
CONTROL = r"\b(button|entry)\b"
BROWSER_UI = re.compile(r"\b(frame|tool bar|Address and search bar|menu)\b")

# The browsers as Debian ships them, telling the accessibility bus about their pages: Chromium
# once asked, Firefox where GNOME's switch says so and its own preference does not forbid it.
CHROMIUM = ["/usr/bin/chromium", "--no-sandbox", "--disable-gpu", "--no-first-run",
            "--no-default-browser-check", "--disable-background-networking",
            "--disable-component-update", "--disable-sync", "--force-renderer-accessibility",
            "--window-position=0,0", "--window-size=1024,768"]
FIREFOX = ["/usr/bin/firefox-esr", "--no-remote", "--new-instance"]
FIREFOX_PREFS = {
    "accessibility.force_disabled": -1,
    "app.update.enabled": False,
    "browser.aboutwelcome.enabled": False,
    "browser.newtabpage.enabled": False,
    "browser.newtab.preload": False,
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "browser.startup.page": 0,
    "browser.safebrowsing.malware.enabled": False,
    "browser.safebrowsing.phishing.enabled": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "datareporting.policy.dataSubmissionPolicyBypassNotification": True,
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
    "startup.homepage_welcome_url": "",
    "startup.homepage_welcome_url.additional": "",
    "toolkit.telemetry.reportingpolicy.firstRun": False,
}

def literally(text):
    return re.escape(text)


class Listening:
    """Each test has its own desktop with Orca, and its own browser on the page."""

    BROWSER = None

    def setUp(self):
        self.desktop = screenreader.ScreenReaderDesktop()
        self.desktop.__enter__()
        self.addCleanup(self.desktop.__exit__, None, None, None)
        self.addCleanup(self.desktop.keep_log, os.path.join(
            ARTIFACTS, f"orca-{self.BROWSER}-{self._testMethodName}.txt"))
        self.orca = self.desktop.listener
        self.start = self.orca.mark()
        self.profile = tempfile.mkdtemp(prefix=f"{self.BROWSER}-", dir=self.desktop.runtime)
        url = "file://" + os.path.abspath(PAGE)
        if self.BROWSER == "chromium":
            argv = CHROMIUM + [f"--user-data-dir={self.profile}", url]
            env = self.desktop.env
            # The page speaks French to a browser that does not: no offer to translate it.
            os.makedirs(os.path.join(self.profile, "Default"))
            with open(os.path.join(self.profile, "Default", "Preferences"), "w") as prefs:
                prefs.write('{"translate": {"enabled": false}}')
        else:
            argv = FIREFOX + ["--profile", self.profile, url]
            env = dict(self.desktop.env, GNOME_ACCESSIBILITY="1", MOZ_CRASHREPORTER_DISABLE="1")
            with open(os.path.join(self.profile, "user.js"), "w") as prefs:
                for name, setting in FIREFOX_PREFS.items():
                    prefs.write(f"user_pref({json.dumps(name)}, {json.dumps(setting)});\n")
        log = open(os.path.join(ARTIFACTS, f"{self.BROWSER}-{self._testMethodName}.log"), "w")
        self.addCleanup(log.close)
        self.browser = self.desktop.start(argv, env=env, stdout=log, stderr=subprocess.STDOUT)
        # The page loaded, and read from the control that has the keyboard: how a release
        # says that the page has finished loading is its own, the control's name is the page's.
        self.read_from("Nouveau calcul", self.start, timeout=90)
        # Control silences the rest of the page, as a pupil does: Orca reads on through the
        # whole of it, and that reading's place, which the box hides, would be where Orca
        # stands when a box closes, naming no control then.
        self.hear(r"\bcontrol\b", self.key("ctrl"))

    def hear(self, pattern, mark, timeout=20):
        return self.orca.wait_for_speech(pattern, timeout=timeout, mark=mark)

    def read_from(self, name, mark, timeout=20):
        """Orca names the control in speech, or as the first control it reads of a page it
        has loaded: a page's own Say All goes to speech without the log's SPEECH OUTPUT lines,
        but each object it reads is logged as a SAY ALL line."""
        said_all = re.compile(r" - WEB SAY ALL: \[(?:push button|button|radio button|entry|"
                              r"check box) \| ([^]]*)\] ")
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if any(re.match(literally(name) + r"\b", text) for text in self.said(mark)):
                return
            with open(self.desktop.orca_log, encoding="utf-8", errors="replace") as log:
                first = next((m[1] for m in map(said_all.search, log) if m), None)
            if first is not None:
                self.assertEqual(first, name, "the first control Orca read of the page")
                return
            if self.orca.ended:
                raise AssertionError(self.orca.ended)
            time.sleep(0.1)
        self.fail(f"Orca never named {name!r}; it said {self.said(mark)!r}")

    def said(self, mark):
        return self.orca.since(mark)

    def key(self, *keys):
        return self.desktop.press(*keys)

    def type(self, text):
        return self.desktop.type(text)

    def tab_to(self, name, back=False):
        """Tabs until Orca names the control; gives the mark of what it said from that Tab."""
        for _ in range(16):
            mark = self.key("shift+Tab" if back else "Tab")
            heard = self.hear(CONTROL, mark).text
            self.assertIsNone(BROWSER_UI.search(heard), f"Tab left the page: {heard!r}")
            if re.match(literally(name) + r"\b", heard):
                return mark
        self.fail(f"Tab never reached {name!r}")

    def choose(self, kind):
        """Shift+Tab to the kinds, then the arrows to the one asked for, which they check."""
        for _ in range(16):
            mark = self.key("shift+Tab")
            self.hear(r"\bbutton\b", mark)
            here = next((k for k in KINDS if k in " ".join(self.said(mark))), None)
            if here:
                break
        else:
            self.fail("Shift+Tab never reached the kinds")
        # The arrows read on line by line in browse mode, as they do for a pupil: Orca 43 goes
        # from kind to kind, Orca 48 reads each kind's description and a blank line between.
        step = "Down" if KINDS.index(kind) > KINDS.index(here) else "Up"
        for _ in range(4 * len(KINDS)):
            if here == kind:
                break
            mark = self.key(step)
            self.hear(r"\S", mark)
            time.sleep(0.3)
            here = next((k for k in KINDS for t in self.said(mark) if t.startswith(k)), None)
        if here != kind:
            self.fail(f"the arrows never reached {kind!r}")
        mark = self.key("space")
        self.hear(r"^selected\b|\bselected radio button\b", mark)

    def box(self, sentence, mark, closing_key="Return"):
        """Hears the box that has opened say its caption and its sentence, once; closes it with
        the key, also when that fails, and hears the control that has the keyboard named again.
        Gives what Orca said of the box and the focus back's delay from the closing key."""
        try:
            heard = self.hear(literally(sentence), mark)
            self.assertIn(CAPTION, heard.text + " ".join(self.said(mark)))
            time.sleep(1.5)
            box = self.said(mark)
        finally:
            pressed = time.time()
            closing = self.key(closing_key)
        back = self.hear(r"\bbutton\b", closing)
        echo = self.hear(rf"^{closing_key.lower()}\b", closing)
        time.sleep(1)
        after = self.said(closing)
        self.assertEqual(sum(sentence in text for text in box), 1, f"the box: {box!r}")
        self.assertEqual([t for t in after if sentence in t or "Calcul : " in t], [],
                         f"after the box: {after!r}")
        delay = back.time - echo.time
        print(f"{closing_key} to {back.text!r}: {delay:.3f} s after Orca got the key, "
              f"{back.time - pressed:.3f} s after it was pressed", flush=True)
        return box, delay

    def transcript(self, mark):
        print(f"Orca with {self.BROWSER} said:", *self.said(mark), sep="\n  ", flush=True)

    def test_an_addition_wrong_then_right(self):
        # Nouveau calcul before a kind is chosen: the instruction.
        self.box(CHOOSE_FIRST, self.key("space"))
        start = self.orca.mark()
        self.choose("Additions uniquement")
        self.tab_to("Nouveau calcul")
        mark = self.key("space")
        words = self.hear(r"^Calcul : ", mark).text[len("Calcul : "):]
        time.sleep(1.5)
        self.assertEqual(sum(t.startswith("Calcul : ") for t in self.said(mark)), 1,
                         f"the operation drawn: {self.said(mark)!r}")
        operation = shown(words)
        self.assertEqual(parse(operation)[1], ["+"], operation)
        delays = []
        for answer, sentence in ((str(value(operation) + 1), TRY_AGAIN),
                                 ("12a", "'12a' is not a valid integer value."),
                                 (str(value(operation)), BRAVO)):
            with self.subTest(answer=answer):
                mark = self.tab_to("Première fenêtre", back=True)
                # Its description says the operation again.
                self.hear(literally("Calcul : " + words), mark)
                # As a pupil waits for the box to be read: Orca 48 takes a moment to let go of
                # its browse mode keys, and a digit typed in it is Orca's, not the box's.
                time.sleep(0.5)
                self.type(answer)
                self.tab_to("Valider")
                delays.append(self.box(f"{CAPTION} : {sentence}", self.key("space"))[1])
        self.transcript(start)
        print("Focus back after each box:", ", ".join(f"{d:.3f} s" for d in delays), flush=True)
        self.tab_to("Aide")
        terms = parse(operation)[0]
        rule = SAME_SIGNS if (terms[0] > 0) == (terms[1] > 0) else DIFFERENT_SIGNS
        self.box(rule, self.key("space"))

    def test_the_second_box_and_the_reminder_said(self):
        self.choose("Soustractions uniquement")
        self.tab_to("Nouveau calcul")
        self.hear(r"^Calcul : ", self.key("space"))
        self.tab_to("Ecrire la transformation en addition")
        self.hear(literally(ANNOUNCED["transformation"]), self.key("space"))
        self.tab_to("Rappels de cours")
        self.hear(literally(ANNOUNCED["reminder"]), self.key("space"))


class Chromium(Listening, unittest.TestCase):
    BROWSER = "chromium"


class Firefox(Listening, unittest.TestCase):
    BROWSER = "firefox"


if __name__ == "__main__":
    run_tests()
