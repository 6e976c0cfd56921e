"""The window as the program lays it out, in pixels at 96 DPI, from the table that every
platform's tests share: each control's system class, button type, caption, place and size, and
whether it is shown at start, in creation order."""

import json
import os

from windowspupil import BS_AUTOCHECKBOX, BS_AUTORADIOBUTTON, BS_PUSHBUTTON, ES_MULTILINE

with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "cases", "window.json"),
          encoding="utf-8") as _file:
    _DESIGNED = json.load(_file)

LABEL, EDIT = "label", "edit"
_KINDS = {"label": LABEL, "edit": EDIT, "memo": EDIT, "button": BS_PUSHBUTTON,
          "radio": BS_AUTORADIOBUTTON, "checkbox": BS_AUTOCHECKBOX}
# name: (kind, caption, left, top, width, height, shown at start)
CONTROLS = {c["name"]: (_KINDS[c["kind"]], c["caption"], *c["bounds"], c["shown"])
            for c in _DESIGNED["controls"]}

CLIENT = tuple(_DESIGNED["client"])
REMINDER_LINES = _DESIGNED["reminder"]
HINTS = {c["caption"]: c["hint"] for c in _DESIGNED["controls"] if "hint" in c}


def by_name(children):
    """The system's controls under the program's names: a button or a label by its class and
    caption, the answer boxes and the two "=" by their rows, the reminder by its many lines, and
    op as the label that says none of the program's captions."""
    named = {}
    edits = sorted((c for c in children if c["class"].lower() == "edit"
                    and not c["style"] & ES_MULTILINE), key=lambda c: c["rect"][1])
    named.update(zip(("Edit1", "Edit2"), edits))
    named.update({"Memo": c for c in children
                  if c["class"].lower() == "edit" and c["style"] & ES_MULTILINE})
    equals = sorted((c for c in children if c["class"].lower() == "static" and c["text"] == "="),
                    key=lambda c: c["rect"][1])
    named.update(zip(("Label5", "Label4"), equals))
    captions = {(kind == LABEL, caption): name for name, (kind, caption, *_rest)
                in CONTROLS.items() if kind != EDIT and caption != "="}
    for child in children:
        key = (child["class"].lower() == "static", child["text"])
        if key in captions:
            named[captions[key]] = child
        elif key[0] and child["text"] != "=":
            named["op"] = child
    return named
