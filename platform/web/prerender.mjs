#!/usr/bin/env node
// Runs the program as the page would, up to the moment its form is shown, over a small document
// of our own, and writes out the form it built: the page carries it, so that a browser draws the
// form with the page's first bytes, and the program, once started, takes over those elements.
//
//     prerender.mjs PAGE_JS GLUE_JS WASM OUTPUT_JSON
//
// The document holds only what page.js does with elements while the program starts; measuring
// text is left to the browser, which the program asks again once it runs. Written here rather
// than taken from a library: building the page needs nothing beyond Emscripten and its Node.js.

import fs from "node:fs";
import vm from "node:vm";

const [pageJs, glueJs, wasm, output] = process.argv.slice(2);

// Elements that have no end tag.
const voidElements = new Set(["input"]);

function kebab(name) {
    return name.replace(/[A-Z]/g, (letter) => "-" + letter.toLowerCase());
}

function escapeText(text) {
    return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");
}

function escapeAttribute(text) {
    return text.replace(/&/g, "&amp;").replace(/"/g, "&quot;");
}

// A compound selector of a tag, classes and attributes ("input[name=\"x\"]", ".label",
// "[hidden]"), or a list of them; page.js needs no combinators.
function matcher(selector) {
    const alternatives = selector.split(",").map((part) => {
        const tests = [];
        const pattern = /^([a-z0-9]+)|\.([\w-]+)|\[([\w-]+)(?:="([^"]*)")?\]/gy;
        const text = part.trim();
        let match;
        while (pattern.lastIndex < text.length && (match = pattern.exec(text))) {
            const [, tag, className, attribute, value] = match;
            if (tag)
                tests.push((e) => e.localName === tag);
            else if (className)
                tests.push((e) => e.classList.contains(className));
            else
                tests.push((e) => e.hasAttribute(attribute) &&
                                  (value === undefined || e.getAttribute(attribute) === value));
        }
        if (pattern.lastIndex !== text.length)
            throw new Error(`prerender.mjs: a selector it cannot read: ${selector}`);
        return (e) => tests.every((test) => test(e));
    });
    return (e) => alternatives.some((test) => test(e));
}

class Text {
    constructor(data) {
        this.data = data;
        this.parentElement = null;
    }
}

class Element {
    constructor(document, localName) {
        this.ownerDocument = document;
        this.localName = localName;
        this.attributes = new Map();
        this.childNodes = [];
        this.parentElement = null;
        this.value = "";
        this.checked = false;
        const element = this;
        const properties = new Map();
        this.style = new Proxy({}, {
            get(target, name) {
                if (name === "removeProperty")
                    return (property) => { properties.delete(property); element.writeStyle(properties); };
                if (name === "setProperty")
                    return (property, value) => { properties.set(property, value); element.writeStyle(properties); };
                return properties.get(kebab(String(name))) ?? "";
            },
            set(target, name, value) {
                const property = kebab(String(name));
                if (value === "" || value === null)
                    properties.delete(property);
                else
                    properties.set(property, String(value));
                element.writeStyle(properties);
                return true;
            },
        });
        this.dataset = new Proxy({}, {
            get: (target, name) => element.getAttribute("data-" + kebab(String(name))) ?? undefined,
            set: (target, name, value) => {
                element.setAttribute("data-" + kebab(String(name)), String(value));
                return true;
            },
        });
        this.classList = {
            contains: (name) => element.classNames().includes(name),
            toggle: (name, force) => {
                const names = element.classNames().filter((n) => n !== name);
                const on = force ?? !element.classNames().includes(name);
                // As in a browser, a class taken from an element that had none writes nothing.
                if (on || element.hasAttribute("class"))
                    element.className = (on ? [...names, name] : names).join(" ");
                return on;
            },
            add: (name) => element.classList.toggle(name, true),
            remove: (name) => element.classList.toggle(name, false),
        };
    }

    writeStyle(properties) {
        if (properties.size === 0)
            this.removeAttribute("style");
        else
            this.setAttribute("style", [...properties].map(([k, v]) => `${k}: ${v};`).join(" "));
    }

    classNames() {
        return (this.getAttribute("class") || "").split(" ").filter((n) => n);
    }

    getAttribute(name) { return this.attributes.has(name) ? this.attributes.get(name) : null; }
    setAttribute(name, value) { this.attributes.set(name, String(value)); }
    removeAttribute(name) { this.attributes.delete(name); }
    hasAttribute(name) { return this.attributes.has(name); }

    get id() { return this.getAttribute("id") ?? ""; }
    set id(value) { this.setAttribute("id", value); }
    get className() { return this.getAttribute("class") ?? ""; }
    set className(value) { this.setAttribute("class", value); }
    get type() { return this.getAttribute("type") ?? ""; }
    set type(value) { this.setAttribute("type", value); }
    get name() { return this.getAttribute("name") ?? ""; }
    set name(value) { this.setAttribute("name", value); }
    get lang() { return this.getAttribute("lang") ?? ""; }
    set lang(value) { this.setAttribute("lang", value); }
    get autocomplete() { return this.getAttribute("autocomplete") ?? ""; }
    set autocomplete(value) { this.setAttribute("autocomplete", value); }
    get spellcheck() { return this.getAttribute("spellcheck") !== "false"; }
    set spellcheck(value) { this.setAttribute("spellcheck", value ? "true" : "false"); }
    get hidden() { return this.hasAttribute("hidden"); }
    set hidden(value) {
        if (value)
            this.setAttribute("hidden", "");
        else
            this.removeAttribute("hidden");
    }
    get maxLength() { return Number(this.getAttribute("maxlength") ?? -1); }
    set maxLength(value) { this.setAttribute("maxlength", value); }
    get tabIndex() {
        const focusable = ["button", "input", "textarea"].includes(this.localName);
        return Number(this.getAttribute("tabindex") ?? (focusable ? 0 : -1));
    }
    set tabIndex(value) { this.setAttribute("tabindex", value); }
    get offsetWidth() { return 0; }
    get offsetHeight() { return 0; }

    get children() { return this.childNodes.filter((n) => n instanceof Element); }
    get textContent() {
        return this.childNodes.map((n) => n instanceof Text ? n.data : n.textContent).join("");
    }
    set textContent(text) {
        this.replaceChildren();
        if (text !== "")
            this.append(new Text(String(text)));
    }

    get nextElementSibling() {
        const siblings = this.parentElement?.children ?? [];
        return siblings[siblings.indexOf(this) + 1] ?? null;
    }

    remove() {
        const parent = this.parentElement;
        if (parent) {
            parent.childNodes.splice(parent.childNodes.indexOf(this), 1);
            this.parentElement = null;
        }
    }

    insert(nodes, parent, index) {
        for (const node of nodes) {
            const child = typeof node === "string" ? new Text(node) : node;
            if (child instanceof Element)
                child.remove();
            else if (child.parentElement)
                child.parentElement.childNodes.splice(child.parentElement.childNodes.indexOf(child), 1);
            parent.childNodes.splice(index++, 0, child);
            child.parentElement = parent;
        }
    }

    append(...nodes) { this.insert(nodes, this, this.childNodes.length); }
    replaceChildren(...nodes) {
        for (const child of [...this.childNodes])
            child.parentElement = null;
        this.childNodes = [];
        this.append(...nodes);
    }
    before(...nodes) {
        const parent = this.parentElement;
        for (const node of nodes)
            node.remove?.();
        this.insert(nodes, parent, parent.childNodes.indexOf(this));
    }
    after(...nodes) {
        const parent = this.parentElement;
        for (const node of nodes)
            node.remove?.();
        this.insert(nodes, parent, parent.childNodes.indexOf(this) + 1);
    }

    contains(other) {
        for (let e = other; e; e = e.parentElement) {
            if (e === this)
                return true;
        }
        return false;
    }

    descendants() {
        return this.children.flatMap((child) => [child, ...child.descendants()]);
    }

    matches(selector) { return matcher(selector)(this); }
    closest(selector) {
        const test = matcher(selector);
        for (let e = this; e; e = e.parentElement) {
            if (test(e))
                return e;
        }
        return null;
    }
    querySelector(selector) { return this.querySelectorAll(selector)[0] ?? null; }
    querySelectorAll(selector) { return this.descendants().filter(matcher(selector)); }

    focus() { this.ownerDocument.activeElement = this; }
    addEventListener() {}
    removeEventListener() {}
    scrollIntoView() {}

    get outerHTML() {
        const value = this.localName === "textarea" ? this.value : null;
        const attributes = [...this.attributes].map(([name, v]) =>
            v === "" ? ` ${name}` : ` ${name}="${escapeAttribute(v)}"`).join("");
        if (voidElements.has(this.localName))
            return `<${this.localName}${attributes}>`;
        const inner = value !== null ? escapeText(value)
            : this.childNodes.map((n) => n instanceof Text ? escapeText(n.data) : n.outerHTML)
                  .join("");
        return `<${this.localName}${attributes}>${inner}</${this.localName}>`;
    }
}

// The page's own elements that page.js finds by their ids.
const document = {
    title: "",
    activeElement: null,
    addEventListener() {},
    createElement(name) { return new Element(document, name); },
    getElementById(id) {
        return [document.documentElement, ...document.documentElement.descendants()]
            .find((e) => e.id === id) ?? null;
    },
};
document.documentElement = document.createElement("html");
document.body = document.createElement("body");
document.documentElement.append(document.body);
for (const id of ["calsigno", "calsigno-hint", "calsigno-descriptions", "calsigno-announcement",
                  "calsigno-box", "calsigno-box-caption", "calsigno-box-drawn",
                  "calsigno-box-heard", "calsigno-box-ok"]) {
    const element = document.createElement(id === "calsigno-box" ? "dialog" : "div");
    element.id = id;
    document.body.append(element);
}

// The form at its own size: page.js scales it to the real window as soon as the page is read.
const FORM_WIDTH = 561;
const FORM_HEIGHT = 384;
const context = {
    document,
    innerWidth: FORM_WIDTH,
    innerHeight: FORM_HEIGHT,
    location: {pathname: "/Calsigno.html", href: "file:///Calsigno.html"},
    matchMedia: () => ({matches: false, addEventListener() {}, removeEventListener() {}}),
    addEventListener() {},
    removeEventListener() {},
    // Frames are never drawn here; timers and the rest are Node.js's own, for the program's
    // runtime as much as for page.js.
    requestAnimationFrame() {},
    setTimeout,
    clearTimeout,
    queueMicrotask,
    navigator: {userAgent: "node", language: "fr"},
    URL,
    close() {},
    console,
    crypto: globalThis.crypto,
    performance: globalThis.performance,
    TextDecoder,
    TextEncoder,
    WebAssembly,
    Uint8Array,
};
context.window = context;
context.self = context;
vm.createContext(context);

const started = new Promise((resolve, reject) => {
    context.calsignoStarted = resolve;
    context.calsignoFailed = reject;
});
vm.runInContext(fs.readFileSync(pageJs, "utf8"), context, {filename: "page.js"});
// The program has started once it shows its form.
vm.runInContext(`{
    const show = calsigno.show;
    calsigno.show = () => { show(); calsignoStarted(); };
}`, context);
context.calsignoModule = new WebAssembly.Module(fs.readFileSync(wasm));
vm.runInContext(`var Module = {
    instantiateWasm: (imports, instantiated) => {
        WebAssembly.instantiate(calsignoModule, imports)
            .then((instance) => instantiated(instance), calsignoFailed);
        return {};
    },
};`, context);
vm.runInContext(fs.readFileSync(glueJs, "utf8"), context, {filename: "calsigno.js"});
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
    form: frame.outerHTML,
    descriptions: document.getElementById("calsigno-descriptions").children
        .map((e) => e.outerHTML).join(""),
}) + "\n");
