#!/usr/bin/env node
// Runs a test program of the exercises (web.cpp) as the page runs the program: the real page.js
// and the program's WebAssembly over the page's own document on a real DOM
// (tests/web/document.mjs), opened as Calsigno.html. The program's status is this script's.
//
//     page.mjs PAGE_JS GLUE_JS WASM [CASE]
//
// PAGE_JS is the page's script as page.py joins it.
//
// The pupil's actions are sent to page.js as a browser sends them; page.js's own listeners
// pass them to the program.

import {openPage, runPage} from "../web/document.mjs";

const [pageJs, glueJs, wasm, ...programArguments] = process.argv.slice(2);

// A stand-in for the browser's measure of a text, which the labels that size themselves ask
// for: every character 7 pixels wide, one line 15 pixels high.
const page = openPage({
    measure: (element) => [element.textContent.length * 7, 15],
});
const {window, document} = page;

function element(control) {
    const found = document.documentElement.querySelector(`[data-control="${control}"]`);
    if (!found)
        throw new Error(`page.mjs: no element of the page is control ${control}`);
    return found;
}

function send(target, type) {
    target.dispatchEvent(new window.Event(type, {bubbles: true}));
}

window.calsignoPupil = {
    // A click on a radio button or the check box, anywhere in its rectangle: the browser checks
    // its input, which then says it changed.
    choose(control) {
        if (!element(control).querySelector("input").checked)
            element(control).click();
    },
    click(control) { element(control).click(); },
    focus(control) {
        const e = element(control);
        (e.querySelector("input") || e).focus();
    },
    // jsdom moves the keyboard for no key: only the page's own listener does.
    pressTab() {
        document.activeElement.dispatchEvent(new window.KeyboardEvent(
            "keydown", {key: "Tab", bubbles: true, cancelable: true}));
    },
    focused() {
        const control = document.activeElement?.closest("[data-control]");
        return control ? Number(control.dataset.control) : -1;
    },
    type(control, text) {
        const box = element(control);
        box.value = text;
        send(box, "input");
    },
    // Place, size, showing, checked state and the length of the text.
    seen(control) {
        const e = element(control);
        const input = e.matches("input, textarea") ? e : e.querySelector("input");
        const text = e.matches("input, textarea") ? e.value : e.textContent;
        const {left, top, width, height} = e.style;
        return `${left},${top} ${width}x${height} ${e.hidden ? "hidden" : "shown"} ` +
               `${input?.type !== "text" && input?.checked ? 1 : 0} [${text.length}]`;
    },
};

// Until the program ends and says otherwise, the run has failed.
process.exitCode = 1;
runPage(page, {
    pageJs, glueJs, wasm,
    module: {
        arguments: programArguments,
        print: (text) => console.log(text),
        printErr: (text) => console.error(text),
        onExit: (status) => { process.exitCode = status; },
        onAbort: () => { process.exitCode = 1; },
    },
    onFailure: (error) => {
        console.error(error);
        process.exitCode = 1;
    },
});
