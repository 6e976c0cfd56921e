"""Plays Calsigno as a pupil would, through what assistive technology sees of it:
the controls by their role and accessible name, their actions, their texts."""

import os
import re
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from desktop import Desktop  # noqa: E402
from gi.repository import GLib  # noqa: E402

PROGRAM = os.environ.get("CALSIGNO", "Calsigno")
TIMEOUT = 15


def wait_for(condition, what, timeout=TIMEOUT):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.02)
    raise AssertionError(f"timed out waiting for {what}")


class Pupil:
    """The program running on its own desktop, and the accessibility client that plays it."""

    def __init__(self, desktop, program=PROGRAM, env=None):
        self.desktop = desktop
        desktop.use()
        import pyatspi  # only now: it joins the accessibility bus named in the environment

        self.atspi = pyatspi
        self.process = desktop.start([program], env=env or desktop.env)
        self.app = wait_for(self._application, "the program on the accessibility bus")
        self.window = wait_for(lambda: self._find(self.app, "frame", "CALSIGNO"),
                               "the window CALSIGNO")
        wait_for(lambda: self.showing(self.window), "the window to be shown")

    def _application(self):
        desktop = self.atspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            try:
                if app is not None and app.get_process_id() == self.process.pid:
                    return app
            except Exception:  # an application that left meanwhile
                continue
        return None

    def _find(self, root, role, name=None, pattern=None):
        stack = [root]
        while stack:
            node = stack.pop()
            if node is None:
                continue
            if node.getRoleName() == role and (name is None or node.name == name) and (
                    pattern is None or re.fullmatch(pattern, node.name)):
                return node
            stack.extend(node.getChildAtIndex(i) for i in range(node.childCount))
        return None

    def control(self, role, name):
        found = self._find(self.window, role, name)
        if found is None:
            raise AssertionError(f"no {role} named {name!r}")
        return found

    def states(self, node):
        return {self.atspi.stateToString(s) for s in node.getState().getStates()}

    def showing(self, node):
        return "showing" in self.states(node)

    def act(self, node, action):
        actions = node.queryAction()
        names = [actions.getName(i) for i in range(actions.nActions)]
        actions.doAction(names.index(action))

    # What the pupil does.

    def choose(self, kind):
        radio = self.control("radio button", kind)
        self.act(radio, "Toggle")
        wait_for(lambda: "checked" in self.states(radio), f"{kind!r} to be checked")

    def tick(self, name):
        box = self.control("check box", name)
        self.act(box, "Toggle")
        wait_for(lambda: "checked" in self.states(box), f"{name!r} to be ticked")

    def press(self, name):
        self.act(self.control("push button", name), "Press")

    def type(self, box, text):
        edit = self.control("text", box)
        wait_for(lambda: self.showing(edit), f"{box!r} to be shown")
        edit.queryEditableText().setTextContents(text)
        wait_for(lambda: self.text(box) == text, f"{text!r} in {box!r}")

    def text(self, box):
        edit = self.control("text", box)
        content = edit.queryText()
        return content.getText(0, content.characterCount)

    def operation(self):
        label = wait_for(lambda: self._find(self.window, "label", pattern=r"\(.*\)"),
                         "an operation on the window")
        return label.name

    def new_exercise(self):
        """Presses "Nouveau calcul" and gives the operation drawn."""
        first = self.control("text", "Première fenêtre")
        # A new exercise empties the first box: a mark left in it shows when the draw is done.
        if self.showing(first):
            self.type("Première fenêtre", "?")
        self.press("Nouveau calcul")
        wait_for(lambda: self.showing(first) and self.text("Première fenêtre") == "",
                 "the new exercise")
        return self.operation()

    def message_box(self):
        """The modal box now open: its caption, its text and its buttons."""
        box = wait_for(self._open_box, "a message box")
        labels = [node.name for node in self._descendants(box)
                  if node.getRoleName() == "label" and node.name]
        buttons = [node.name for node in self._descendants(box)
                   if node.getRoleName() == "push button"]
        return box, box.name, labels, buttons

    def _open_box(self):
        for i in range(self.app.childCount):
            try:
                child = self.app.getChildAtIndex(i)
                if child is not None and child.getRoleName() in ("dialog", "alert") and \
                        self.showing(child):
                    return child
            except GLib.GError:  # a box closed while it was being looked at
                continue
        return None

    def _descendants(self, root):
        stack = [root]
        while stack:
            node = stack.pop()
            yield node
            stack.extend(node.getChildAtIndex(i) for i in range(node.childCount))

    def verdict(self):
        """Reads the box that has opened, closes it with its OK button, and gives its text."""
        box, caption, labels, buttons = self.message_box()
        self.last_box = (caption, labels, buttons)
        ok = next(node for node in self._descendants(box)
                  if node.getRoleName() == "push button" and node.name == "OK")
        self.act(ok, "Press")
        wait_for(lambda: self._open_box() is None, "the box to close")
        return "\n".join(labels)

    def quit(self):
        self.press("Quitter")
        return self.process.wait(timeout=TIMEOUT)


class PupilTest(unittest.TestCase):
    """Each test has its own desktop and its own run of the program."""

    def setUp(self):
        self.desktop = Desktop()
        self.desktop.__enter__()
        self.addCleanup(self.desktop.__exit__, None, None, None)
        self.pupil = Pupil(self.desktop)


def run():
    unittest.main(verbosity=2)
