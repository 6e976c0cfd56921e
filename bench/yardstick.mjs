// The static page that the benchmarks measure Calsigno's page against: bench/bare.html with the
// face that the page embeds, taken from the page itself, so that both draw the same text.

import fs from "node:fs";
import path from "node:path";
import {fileURLToPath} from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));

export function barePage(calsigno) {
    const face = calsigno.toString("latin1").match(/url\((data:font\/otf;base64,[A-Za-z0-9+/=]+)\)/);
    if (!face)
        throw new Error("the page embeds no face for the static page to carry");
    const bare = fs.readFileSync(path.join(here, "bare.html"), "latin1");
    return Buffer.from(bare.replace("@FONT@", face[1]), "latin1");
}
