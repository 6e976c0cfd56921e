#!/usr/bin/env python3
"""Makes the one page Calsigno is in a browser: the shell with the program's WebAssembly, the
script Emscripten wrote for it, page.js, the form as the program builds it at start
(prerender.mjs), the window's icon and the Comic Neue face with its licence, all inside it.

    page.py SHELL PAGE_JS GLUE_JS WASM PRERENDERED ICON_SVG FONT FONT_COPYRIGHT OUTPUT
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


def main():
    shell, page_js, glue_js, wasm, prerendered, icon, font, font_copyright, output = sys.argv[1:]
    form = json.loads(read(prerendered))
    notice = ("The face Comic Neue is embedded in this page under its own licence:\n\n" +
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
        "@FORM@": form["form"],
        "@DESCRIPTIONS@": form["descriptions"],
    }
    page = read(shell)
    # One pass, so that nothing put in can be taken for a place holder.
    page = re.sub("|".join(map(re.escape, parts)), lambda m: parts[m.group(0)], page)
    with open(output, "w", newline="\n") as f:
        f.write(page)


if __name__ == "__main__":
    main()
