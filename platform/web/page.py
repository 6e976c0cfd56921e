#!/usr/bin/env python3
"""Makes the one page Calsigno is in a browser, in two steps.

    page.py script CONTROLS_H OUTPUT PART...

joins the parts of the page's script (page/*.js) into one, page.js, with the controls' kinds in
the order of the layer's own (TControlKind in platform/controls.h), which the program numbers
them by.

    page.py page SHELL PAGE_JS GLUE_JS WASM PRERENDERED ICON_SVG FONT FONT_COPYRIGHT OUTPUT

puts in the shell the program's WebAssembly, the script Emscripten wrote for it, page.js, the form
as the program builds it at start (prerender.mjs) with the font it gives it, the window's icon
and the face the page carries with its licence.
"""

import base64
import html
import json
import re
import sys


def read(path, mode="r"):
    with open(path, mode) as f:
        return f.read()


def licence(copyright_path):
    """The copyright and licence of the face, from Debian's machine-readable copyright file: the
    stanza for the font files themselves, unfolded."""
    stanzas = re.split(r"\n\s*\n", read(copyright_path))
    stanza = next(s for s in stanzas if re.match(r"Files:\s*\*\s*$", s.splitlines()[0]))
    lines = []
    for line in stanza.splitlines()[1:]:
        if line.startswith((" ", "\t")):
            text = line.strip()
            lines.append("" if text == "." else "  " + text)
        else:
            lines.append(line)
    return "\n".join(lines)


def inline_script(text, what):
    # Inside a script element only "</script" would end it early.
    if re.search(r"</script", text, re.I):
        sys.exit(f"page.py: {what} holds '</script', which would end its element early")
    return text


def kinds(controls_h):
    """The names of TControlKind's values, in their order, as the page names the kinds."""
    body = re.search(r"enum class TControlKind\s*\{(.*?)\}", read(controls_h), re.S)
    if not body:
        sys.exit(f"page.py: {controls_h} has no enum class TControlKind")
    text = re.sub(r"//[^\n]*", "", body.group(1))
    return [name.strip().lower() for name in text.split(",") if name.strip()]


def script(controls_h, output, parts):
    # One closure, so that the parts' names stay out of the page's global scope; calls.js's
    # calsignoPage gives what the program calls.
    text = ['"use strict";\n', "const calsigno = (() => {\n",
            f"const kinds = {json.dumps(kinds(controls_h))};\n"]
    # Each open of the page reads the script: it carries the code, not its comments, which are
    # the developers' (a whole line each in the parts; none stands inside a string).
    for part in parts:
        lines = read(part).splitlines(keepends=True)
        text += [line for line in lines if not line.lstrip().startswith("//")]
    text.append("\nreturn calsignoPage(kinds);\n})();\n")
    with open(output, "w", newline="\n") as f:
        f.write("".join(text))


def page(shell, page_js, glue_js, wasm, prerendered, icon, font, font_copyright, output):
    form = json.loads(read(prerendered))
    face = form["faces"][-1]
    notice = (f"The face {face} is embedded in this page under its own licence:\n\n" +
              licence(font_copyright))
    if "*/" in notice:
        sys.exit("page.py: the font's licence holds '*/', which would end its comment early")
    parts = {
        "@FONT_LICENCE@": notice,
        "@FONT@": "data:font/otf;base64," + base64.b64encode(read(font, "rb")).decode(),
        "@ICON@": "data:image/svg+xml;base64," + base64.b64encode(read(icon, "rb")).decode(),
        "@WASM@": base64.b64encode(read(wasm, "rb")).decode(),
        "@SCRIPT@": inline_script(read(page_js), "page.js"),
        "@GLUE@": inline_script(read(glue_js), "Emscripten's script"),
        "@TITLE@": html.escape(form["title"], quote=False),
        # The program's font, which the page's root carries for all its texts; the face the page
        # carries is the last of its faces, the free one.
        "@ROOT_STYLE@": html.escape(form["rootStyle"]),
        "@FACE@": json.dumps(face),
        "@FORM@": form["form"],
        "@DESCRIPTIONS@": form["descriptions"],
    }
    page = read(shell)
    # One pass, so that nothing put in can be taken for a place holder.
    page = re.sub("|".join(map(re.escape, parts)), lambda m: parts[m.group(0)], page)
    with open(output, "w", newline="\n") as f:
        f.write(page)


def main():
    step, arguments = sys.argv[1], sys.argv[2:]
    if step == "script" and len(arguments) >= 3:
        script(arguments[0], arguments[1], arguments[2:])
    elif step == "page" and len(arguments) == 9:
        page(*arguments)
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
