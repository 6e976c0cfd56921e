"""How screen readers are to say a calculation, for the suites that hear Orca on the desktop and
on the page: tests/cases/speech.json's rows, and the one Python rule that turns an operation as
the window draws it into its words and back, held as it is imported to every row of the table
that is such an operation (the other rows are the program's, which its own runners read)."""

import json
import os
import re

with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "cases", "speech.json"),
          encoding="utf-8") as _table:
    _SPEECH = json.load(_table)
# What the program tells screen readers of a change that does not show.
ANNOUNCED = {row["name"]: row["text"] for row in _SPEECH["announcements"]}

_WORDS = {"parenthèse ouvrante": "(", "parenthèse fermante": ")", "plus": "+", "moins": "-"}


def spoken(operation):
    """The operation as the program has it read out: (-17)+(-2) gives "parenthèse ouvrante,
    moins 17, parenthèse fermante, plus, parenthèse ouvrante, moins 2, parenthèse fermante"."""
    words = []
    for token in re.findall(r"\(([+-]?)(\d+)\)|([+-])", operation):
        sign, number, operator = token
        if number:
            signed = {"+": "plus ", "-": "moins ", "": ""}[sign] + number
            words += ["parenthèse ouvrante", signed, "parenthèse fermante"]
        else:
            words.append({"+": "plus", "-": "moins"}[operator])
    return ", ".join(words)


def shown(words):
    """The operation from the words the page has it said in: "parenthèse ouvrante, plus 8,
    parenthèse fermante, plus, ..." gives "(+8)+...", as the form shows it."""
    operation = ""
    for word in words.split(", "):
        sign, _, number = word.partition(" ")
        operation += _WORDS[word] if word in _WORDS else _WORDS[sign] + number
    return operation


_OPERATION = re.compile(r"(\([+-]?\d+\)[+-])*\([+-]?\d+\)")
_OPERATIONS = [row for row in _SPEECH["calculations"] if _OPERATION.fullmatch(row[1])]
if not _OPERATIONS:
    raise AssertionError("speech.json holds no operation as the window draws it")
for _name, _shown, _spoken in _OPERATIONS:
    if spoken(_shown) != _spoken or shown(_spoken) != _shown:
        raise AssertionError(f"speech.json's {_name!r}: the tests' rule says {spoken(_shown)!r} "
                             f"and {shown(_spoken)!r}")
