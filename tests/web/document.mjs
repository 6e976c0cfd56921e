// The page's document on a real DOM, Debian's jsdom, for the tests that run page.js and a
// program over it in Node.js: the shell's own elements and styles, without its scripts, opened
// as Calsigno.html, with rendering's frames running. jsdom lays nothing out and has no media
// queries, modal boxes or resize observers: what page.js asks of those is given here, as the
// test says (a measure of each element, the screen's media features), and nothing more.
//
// jsdom is Debian's node-jsdom, in /usr/share/nodejs, which NODE_PATH names (ctest sets it).

import fs from "node:fs";
import {createRequire} from "node:module";
import path from "node:path";
import {fileURLToPath} from "node:url";
import vm from "node:vm";

const require = createRequire(import.meta.url);
let JSDOM;
try {
    ({JSDOM} = require("jsdom"));
} catch (error) {
    throw new Error("The page's tests need Debian's node-jsdom, with NODE_PATH=/usr/share/nodejs " +
                    `(tools/install-deps --web installs it): ${error.message}`);
}

const here = path.dirname(fileURLToPath(import.meta.url));
const shell = path.join(here, "..", "..", "platform", "web", "shell.html");

// The shell with no form carried in it, no program and no script; its place holders empty.
function shellDocument() {
    return fs.readFileSync(shell, "utf8")
        .replace(/<script[^>]*>[\s\S]*?<\/script>/g, "")
        .replace(/@FACE@/g, "\"Comic Neue\"")
        .replace(/@[A-Z_]+@/g, "");
}

// The values a browser gives where no style sheet says otherwise, which jsdom leaves empty:
// page.js reads them to find a reader's own spacing.
const browserDefaults = "* { line-height: normal; letter-spacing: normal; word-spacing: 0px; }";

// Opens the page. measure(element) gives an element's [width, height] in pixels (jsdom's are
// all 0); media holds the screen's media features that match, as "(pointer: coarse)"; carried
// the form the page carries, as prerender.mjs writes it.
export function openPage({measure = () => [0, 0], media = [], width = 1024, height = 768,
                          carried = ""} = {}) {
    const dom = new JSDOM(shellDocument(), {
        url: "file:///srv/Calsigno.html",
        runScripts: "outside-only",
        pretendToBeVisual: true,
    });
    const window = dom.window;
    const {document} = window;
    const style = document.createElement("style");
    style.textContent = browserDefaults;
    document.head.prepend(style);
    document.getElementById("calsigno").insertAdjacentHTML("afterbegin", carried);
    Object.assign(window, {innerWidth: width, innerHeight: height, TextDecoder, TextEncoder});

    for (const [property, index] of [["offsetWidth", 0], ["offsetHeight", 1]]) {
        Object.defineProperty(window.HTMLElement.prototype, property, {
            configurable: true,
            get() { return measure(this)[index]; },
        });
    }
    window.Element.prototype.scrollIntoView = function () {};

    // The media features that match, each query a list whose listeners hear its changes.
    const queries = new Map();
    const matching = new Set(media);
    window.matchMedia = (query) => {
        if (!queries.has(query)) {
            const list = new window.EventTarget();
            Object.defineProperty(list, "matches", {get: () => matching.has(query)});
            list.media = query;
            queries.set(query, list);
        }
        return queries.get(query);
    };
    const setMedia = (query, matches) => {
        if (matching.has(query) === matches)
            return;
        if (matches)
            matching.add(query);
        else
            matching.delete(query);
        queries.get(query)?.dispatchEvent(new window.Event("change"));
    };

    // What the browser does for a modal box that page.js relies on: it is open, and closing it
    // gives the keyboard back to where it was before the close event comes, a task later.
    const modal = new WeakMap();
    window.HTMLDialogElement.prototype.showModal = function () {
        modal.set(this, document.activeElement);
        this.open = true;
    };
    window.HTMLDialogElement.prototype.close = function () {
        if (!this.open)
            return;
        this.open = false;
        modal.get(this)?.focus();
        window.setTimeout(() => this.dispatchEvent(new window.Event("close")));
    };

    // Resize observers are told of a change when the test says so.
    const observers = [];
    window.ResizeObserver = class {
        constructor(callback) { this.callback = callback; this.watched = false; }
        observe() { this.watched = true; observers.push(this); }
        disconnect() { this.watched = false; }
    };
    const resized = () => {
        for (const observer of observers.filter((o) => o.watched))
            observer.callback([]);
    };

    const context = dom.getInternalVMContext();
    const run = (source, filename) => vm.runInContext(source, context, {filename});
    return {dom, window, document, run, setMedia, resized};
}

// Runs page.js (as page.py joins it), then what the caller adds to it (a script's text, or
// none), then the program: its Emscripten glue with the WebAssembly given it, as the page gives
// it, and the members of module the glue reads from its Module. onFailure gets an error that
// stops the program's start.
export function runPage(page, {pageJs, glueJs, wasm, afterPage = "", module = {}, onFailure}) {
    page.run(fs.readFileSync(pageJs, "utf8"), "page.js");
    if (afterPage)
        page.run(afterPage, "after page.js");
    if (!glueJs)
        return;
    Object.assign(page.window, {
        calsignoModule: new WebAssembly.Module(fs.readFileSync(wasm)),
        calsignoFailed: onFailure,
        calsignoModuleMembers: module,
    });
    page.run(`var Module = Object.assign({
        instantiateWasm: (imports, instantiated) => {
            WebAssembly.instantiate(calsignoModule, imports)
                .then((instance) => instantiated(instance), calsignoFailed);
            return {};
        },
    }, calsignoModuleMembers);`, "module");
    page.run(fs.readFileSync(glueJs, "utf8"), path.basename(glueJs));
}
