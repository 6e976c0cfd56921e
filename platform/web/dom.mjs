// A small document of our own, and the page's script (page.js) and the program run over it in a
// Node.js context as a browser would run them: what the build runs to draw the form at start
// (prerender.mjs). It holds only what page.js does with elements while the program starts;
// measuring text is the browser's, which the program asks again once it runs in one. Written
// here rather than taken from a library: building the page needs nothing beyond Emscripten and
// its Node.js. The page's tests run it on a real DOM instead (tests/web/document.mjs).

import fs from "node:fs";
import path from "node:path";
import vm from "node:vm";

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
            throw new Error(`dom.mjs: a selector it cannot read: ${selector}`);
        return (e) => tests.every((test) => test(e));
    });
    return (e) => alternatives.some((test) => test(e));
}

// An event as the document sends it: through the capturing listeners of the target's ancestors
// from the top, the target's own, then, if it bubbles, its ancestors' again from the bottom.
export class Event {
    constructor(type, options = {}) {
        this.type = type;
        this.bubbles = Boolean(options.bubbles);
        this.target = null;
        this.currentTarget = null;
        this.defaultPrevented = false;
        this.stopped = false;
        this.stoppedNow = false;
    }

    preventDefault() { this.defaultPrevented = true; }
    stopPropagation() { this.stopped = true; }
    stopImmediatePropagation() {
        this.stopped = true;
        this.stoppedNow = true;
    }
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
        this.listeners = [];
        this.isChecked = false;
        const element = this;
        const properties = new Map();
        this.style = new Proxy({}, {
            get(target, name) {
                if (name === "removeProperty")
                    return (property) => { properties.delete(property); element.writeStyle(properties); };
                if (name === "getPropertyValue")
                    return (property) => properties.get(property) ?? "";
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

    // Checking a radio button clears the others of its name in the same document, as a
    // browser does.
    get checked() { return this.isChecked; }
    set checked(value) {
        this.isChecked = Boolean(value);
        if (!this.isChecked || this.localName !== "input" || this.type !== "radio" || !this.name)
            return;
        let top = this;
        while (top.parentElement)
            top = top.parentElement;
        for (const other of top.querySelectorAll(`input[name="${this.name}"]`)) {
            if (other !== this && other.type === "radio")
                other.isChecked = false;
        }
    }

    get isConnected() { return this.ownerDocument.documentElement.contains(this); }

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
    scrollIntoView() {}

    addEventListener(type, listener, options) {
        const capture = typeof options === "boolean" ? options : Boolean(options?.capture);
        if (!this.listeners.some((l) => l.type === type && l.listener === listener &&
                                        l.capture === capture))
            this.listeners.push({type, listener, capture});
    }
    removeEventListener(type, listener, options) {
        const capture = typeof options === "boolean" ? options : Boolean(options?.capture);
        this.listeners = this.listeners.filter((l) => l.type !== type ||
                                                      l.listener !== listener ||
                                                      l.capture !== capture);
    }

    dispatchEvent(event) {
        event.target = this;
        const ancestors = [];
        for (let e = this.parentElement; e; e = e.parentElement)
            ancestors.push(e);
        const deliver = (element, capture) => {
            event.currentTarget = element;
            for (const l of element.listeners.filter((l) => l.type === event.type &&
                                                            (capture === null || l.capture === capture))) {
                l.listener.call(element, event);
                if (event.stoppedNow)
                    break;
            }
        };
        for (const element of [...ancestors].reverse()) {
            if (!event.stopped)
                deliver(element, true);
        }
        if (!event.stopped)
            deliver(this, null);
        for (const element of event.bubbles ? ancestors : []) {
            if (!event.stopped)
                deliver(element, false);
        }
        event.currentTarget = null;
        return !event.defaultPrevented;
    }

    // A click as a pointer or a key makes it on a button: the event, which bubbles.
    click() { this.dispatchEvent(new Event("click", {bubbles: true})); }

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

// A window with room for the form at its own size: page.js scales it to the real window as soon
// as the page is read.
const WINDOW_WIDTH = 1920;
const WINDOW_HEIGHT = 1080;

// The page's own elements that page.js finds by their ids, and a context to run page.js and
// the program in. Every element measures nothing. The document's and the window's own listeners
// are never called: nothing here sends them an event.
export function makePage({pathname = "/Calsigno.html"} = {}) {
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
                      "calsigno-announced", "calsigno-box", "calsigno-box-caption", "calsigno-box-drawn",
                      "calsigno-box-heard", "calsigno-box-ok", "calsigno-probe"]) {
        const element = document.createElement(id === "calsigno-box" ? "dialog" : "div");
        element.id = id;
        document.body.append(element);
    }

    const context = {
        document,
        Event,
        innerWidth: WINDOW_WIDTH,
        innerHeight: WINDOW_HEIGHT,
        location: {pathname, href: "file://" + pathname},
        matchMedia: () => ({matches: false, addEventListener() {}, removeEventListener() {}}),
        addEventListener() {},
        removeEventListener() {},
        // Frames are never drawn here; timers and the rest are Node.js's own, for the program's
        // runtime as much as for page.js.
        requestAnimationFrame() {},
        // Texts are never laid out here, nor spaced by a reader's style sheet.
        getComputedStyle: () => ({lineHeight: "normal", letterSpacing: "normal",
                                  wordSpacing: "0px"}),
        ResizeObserver: class { observe() {} disconnect() {} },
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
    return {context, document};
}

// Runs page.js, then what the caller adds to it (a script's text, or none), then the program:
// its Emscripten glue with the WebAssembly given it, as the page gives it, and the members of
// module the glue reads from its Module. onFailure gets an error that stops the program's start.
export function runPage(context, {pageJs, glueJs, wasm, afterPage = "", module = {}, onFailure}) {
    vm.runInContext(fs.readFileSync(pageJs, "utf8"), context, {filename: "page.js"});
    if (afterPage)
        vm.runInContext(afterPage, context);
    context.calsignoModule = new WebAssembly.Module(fs.readFileSync(wasm));
    context.calsignoFailed = onFailure;
    context.calsignoModuleMembers = module;
    vm.runInContext(`var Module = Object.assign({
        instantiateWasm: (imports, instantiated) => {
            WebAssembly.instantiate(calsignoModule, imports)
                .then((instance) => instantiated(instance), calsignoFailed);
            return {};
        },
    }, calsignoModuleMembers);`, context);
    vm.runInContext(fs.readFileSync(glueJs, "utf8"), context, {filename: path.basename(glueJs)});
}
