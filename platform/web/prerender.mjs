#!/usr/bin/env node
// Runs the program as the page would, up to the moment its form is shown, over a small document
// of our own, and writes out the form it built: the page carries it, so that a browser draws the
// form with the page's first bytes, and the program, once started, takes over those elements.
//
//     prerender.mjs PAGE_JS GLUE_JS WASM OUTPUT_JSON
//
// PAGE_JS is the page's script as page.py joins it.
//
// The document (dom.mjs) holds only what page.js does with elements while the program starts;
// measuring text is left to the browser, which the program asks again once it runs.

import fs from "node:fs";

import {makePage, runPage} from "./dom.mjs";

const [pageJs, glueJs, wasm, output] = process.argv.slice(2);

const {context, document} = makePage();

let failed;
const started = new Promise((resolve, reject) => {
    context.calsignoStarted = resolve;
    failed = reject;
});
// The program has started once it shows its form.
runPage(context, {
    pageJs, glueJs, wasm,
    afterPage: `{
        const show = calsigno.show;
        calsigno.show = () => { show(); calsignoStarted(); };
        const setFont = calsigno.setFont;
        calsigno.setFont = (faces, pixels) => { calsignoFaces = faces; setFont(faces, pixels); };
    }`,
    onFailure: failed,
});
const timeout = setTimeout(() => {
    console.error("prerender.mjs: the program did not show its form");
    process.exit(1);
}, 30000);
await started;
clearTimeout(timeout);

const root = document.getElementById("calsigno");
const frame = root.children[0];
const form = frame.querySelector(".form");
// Pressed before the program runs, the form waits for it, and says so to a screen reader.
form.setAttribute("aria-busy", "true");
if (document.activeElement)
    document.activeElement.setAttribute("autofocus", "");
fs.writeFileSync(output, JSON.stringify({
    title: document.title,
    // The program's font, which page.js writes on the page's root.
    rootStyle: document.documentElement.getAttribute("style") ?? "",
    faces: context.calsignoFaces,
    form: frame.outerHTML,
    descriptions: document.getElementById("calsigno-descriptions").children
        .map((e) => e.outerHTML).join(""),
}) + "\n");
