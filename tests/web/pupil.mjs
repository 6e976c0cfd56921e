// Plays the Calsigno page in a real browser as a pupil would: the controls found by their role
// and accessible name in the browser's accessibility tree, pressed and typed into with real
// pointer and key events, and what they show read back as the browser gives it.

import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import {after, before} from "node:test";
import {fileURLToPath, pathToFileURL} from "node:url";

import puppeteer from "puppeteer-core";

import {value} from "./arithmetic.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
export const PAGE = process.env.CALSIGNO_PAGE ||
                    path.join(here, "..", "..", "build-web", "Calsigno.html");
export const BROWSER = process.env.CALSIGNO_BROWSER || "chromium";
export const ARTIFACTS = process.env.CALSIGNO_ARTIFACTS || os.tmpdir();
const TIMEOUT_MS = 15000;
// The client area as designed.
const [formWidth, formHeight] =
    JSON.parse(fs.readFileSync(path.join(here, "..", "cases", "window.json"), "utf8")).client;
export const FORM = {width: formWidth, height: formHeight};

// The machine's faces without Comic Neue and the alias that gives it for Comic Sans MS, as on
// most pupils' devices: the page must draw with the face it carries.
function facesWithoutComic(folder) {
    const config = path.join(folder, "fonts.conf");
    fs.writeFileSync(config, `<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/truetype</dir>
  <cachedir>${path.join(os.tmpdir(), "calsigno-web-fontconfig")}</cachedir>
</fontconfig>
`);
    return config;
}

// The browsers as Debian ships them, each driven through its own remote protocol: Chromium by
// CDP, Firefox by WebDriver BiDi. A browser for a touch screen takes a finger for its pointer
// ("pointer: coarse"): Chromium does where the viewport has touch, Firefox where it is told so.
// In forced colours (a contrast theme's, "forced-colors: active"), Firefox overrides the page's
// colours with its own where told so; Chromium is told page by page (Pupil.open).
// Two of Windows' contrast themes, as Firefox takes its system colours from its preferences.
const CONTRAST = {
    dark: {window: "#000000", windowtext: "#ffffff", buttonface: "#000000", buttontext: "#ffffff",
           buttonborder: "#ffffff", highlight: "#1aebff", highlighttext: "#000000",
           graytext: "#3ff23f", field: "#000000", fieldtext: "#ffffff", accentcolor: "#1aebff",
           accentcolortext: "#000000"},
    light: {window: "#ffffff", windowtext: "#000000", buttonface: "#ffffff", buttontext: "#000000",
            buttonborder: "#000000", highlight: "#37006e", highlighttext: "#ffffff",
            graytext: "#600000", field: "#ffffff", fieldtext: "#000000", accentcolor: "#37006e",
            accentcolortext: "#ffffff"},
};

export async function launch({touch = false, forced = false} = {}) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), `calsigno-${BROWSER}-`));
    const env = {...process.env, FONTCONFIG_FILE: facesWithoutComic(profile)};
    const options = BROWSER === "firefox" ? {
        browser: "firefox",
        executablePath: "/usr/bin/firefox-esr",
        extraPrefsFirefox: {
            "app.update.enabled": false,
            "browser.safebrowsing.malware.enabled": false,
            "browser.safebrowsing.phishing.enabled": false,
            "network.captive-portal-service.enabled": false,
            "network.connectivity-service.enabled": false,
            ...(touch ? {"ui.primaryPointerCapabilities": 1, "ui.allPointerCapabilities": 1}
                      : {}),
            ...(forced ? {"browser.display.document_color_use": 2, "ui.useAccessibilityTheme": 1,
                          ...Object.fromEntries(Object.entries(CONTRAST[forced]).map(
                              ([name, colour]) => [`ui.${name}`, colour])),
                          "browser.display.background_color": CONTRAST[forced]?.window,
                          "browser.display.foreground_color": CONTRAST[forced]?.windowtext}
                       : {}),
        },
    } : {
        executablePath: "/usr/bin/chromium",
        args: ["--no-sandbox", "--disable-gpu", "--no-first-run", "--disable-background-networking",
               "--disable-component-update", "--disable-sync"],
    };
    const browser = await puppeteer.launch({headless: true, userDataDir: profile, env,
                                            protocolTimeout: 60000, ...options});
    browser.profile = profile;
    return browser;
}

// One browser for the tests of a file, each test with pages of its own.
export function withBrowser(options) {
    const shared = {};
    before(async () => { shared.browser = await launch(options); });
    after(async () => {
        await shared.browser?.close();
        fs.rmSync(shared.browser.profile, {recursive: true, force: true});
    });
    return shared;
}

export function pageUrl(file = PAGE) {
    return pathToFileURL(file).href;
}

export function sleep(ms) {
    return new Promise((resolve) => setTimeout(resolve, ms));
}

export async function waitFor(condition, what, timeout = TIMEOUT_MS) {
    const deadline = Date.now() + timeout;
    for (;;) {
        const value = await condition();
        if (value)
            return value;
        if (Date.now() > deadline)
            throw new Error(`timed out waiting for ${what}`);
        await sleep(20);
    }
}

// ARIA selectors are answered from the accessibility tree, by both browsers.
function aria(role, name) {
    const quoted = name === undefined ? "" : name.replace(/[\\"\]]/g, "\\$&");
    return `aria/${quoted}[role="${role}"]`;
}

// Puppeteer sends a screen orientation with every viewport, which Firefox ESR 140 (Debian 12
// without its updates) does not know. The suite needs no orientation: the viewport is set all
// the same, and is waited for.
export async function setViewport(page, viewport) {
    try {
        await page.setViewport(viewport);
    } catch (error) {
        if (!/unknown command emulation\.setScreenOrientationOverride/.test(error.message))
            throw error;
        await page.waitForFunction(
            ({width, height, deviceScaleFactor = 1}) => innerWidth === width &&
                innerHeight === height && devicePixelRatio === deviceScaleFactor,
            {}, viewport);
    }
}

// The roles of the scenarios' words (tests/cases/scenarios.json).
const ROLES = {box: "textbox", button: "button", radio: "radio", "check box": "checkbox"};
// The keys of the scenarios' words, as the browsers name them.
const KEYS = {Tab: ["Tab"], "Shift+Tab": ["Tab", "Shift"], Enter: ["Enter"], Space: [" "],
              Escape: ["Escape"], Down: ["ArrowDown"], Up: ["ArrowUp"]};

// The marks the box draws around a quote (a left-to-right mark, a first strong isolate and its
// end), which a screen reader is not to hear: what the pupil typed stays, its own marks too.
export function withoutBoxMarks(text) {
    return text.replace(/[\u200e\u2068\u2069]/g, "");
}

export class Pupil {
    // The page opened, once the program runs it: the page draws its form before, and keeps
    // what is pressed on it until then (running: false opens it without waiting).
    static async open(browser, {url = pageUrl(), viewport = {width: 800, height: 600},
                                before, running = true, touch = false, forced = false} = {}) {
        const page = await browser.newPage();
        await setViewport(page, viewport);
        if (forced && BROWSER === "chromium") {
            await (await page.createCDPSession()).send("Emulation.setEmulatedMedia", {
                features: [{name: "forced-colors", value: "active"},
                           {name: "prefers-color-scheme", value: forced}]});
        }
        const errors = [];
        page.on("pageerror", (error) => errors.push(error));
        if (before)
            await page.evaluateOnNewDocument(before);
        await page.goto(url);
        const pupil = new Pupil(page, errors);
        pupil.touch = touch;
        await pupil.control("button", "Nouveau calcul");
        if (running)
            await pupil.running();
        return pupil;
    }

    // The page, or the frame of a page that holds it.
    constructor(page, errors = [], scope = page) {
        this.page = page;
        this.errors = errors;
        this.scope = scope;
    }

    // The form is busy until the program has taken it over.
    async running() {
        await this.scope.waitForSelector('main:not([aria-busy="true"])', {timeout: TIMEOUT_MS});
    }

    // A page that the program closed as it ended is closed already.
    async close() {
        if (!this.page.isClosed())
            await this.page.close();
        if (this.errors.length > 0)
            throw this.errors[0];
    }

    // The control of that role and name, once it is in the tree.
    async control(role, name, timeout = TIMEOUT_MS) {
        return await this.scope.$(aria(role, name)) ??
               await this.scope.waitForSelector(aria(role, name), {timeout});
    }

    // The control if the tree has it now: hidden controls are not in it.
    async shown(role, name) {
        return await this.scope.$(aria(role, name));
    }

    async form() {
        return await this.control("main", "CALSIGNO");
    }

    // Where the form's client area is on the page, and the scale it is drawn at.
    async origin() {
        const box = await (await this.form()).boundingBox();
        return {x: box.x, y: box.y, scale: box.width / FORM.width, box};
    }

    // A control's rectangle in the form's own pixels.
    async bounds(handle) {
        const {x, y, scale} = await this.origin();
        const box = await handle.boundingBox();
        const round = (v) => Math.round(v * 100) / 100;
        return {left: round((box.x - x) / scale), top: round((box.y - y) / scale),
                width: round(box.width / scale), height: round(box.height / scale)};
    }

    // The texts of the form as the browser gives them to a screen reader: the accessibility
    // tree's texts where the browser's protocol reaches the tree (Chromium); elsewhere what it
    // renders, which a screen reader's reading follows.
    async texts() {
        const form = await this.form();
        if (BROWSER === "chromium") {
            const tree = await this.scope.accessibility.snapshot({root: form, interestingOnly: false});
            const found = [];
            const walk = (node) => {
                if (node.role === "StaticText" && node.name)
                    found.push(node.name);
                (node.children || []).forEach(walk);
            };
            walk(tree);
            return [...new Set(found)];
        }
        return (await form.evaluate((e) => e.innerText)).split("\n").filter((t) => t);
    }

    async operation() {
        return await waitFor(async () => (await this.texts()).find((t) => /^\(.*\)$/.test(t)),
                             "an operation on the form");
    }

    async isFocused(handle) {
        return await handle.evaluate((e) => e === document.activeElement ||
                                            e.contains(document.activeElement));
    }

    async checked(role, name) {
        return await (await this.control(role, name)).evaluate((e) => e.checked);
    }

    async value(name) {
        return await (await this.control("textbox", name)).evaluate((e) => e.value);
    }

    // What the pupil sees, in the scenarios' words.

    async text(name) {
        return await this.value(name);
    }

    async sees(role, name) {
        return await this.shown(ROLES[role], name) !== null;
    }

    async hasKeyboard(role, name) {
        return await this.isFocused(await this.control(ROLES[role], name));
    }

    async boxOpen() {
        return await this.shown("dialog") !== null;
    }

    lastBoxSummary() {
        const {caption, buttons, icons} = this.lastBox;
        return {caption, buttons, icons};
    }

    // A click of the pointer at the middle of the button's place, on whatever lies over it.
    async clickWhere(caption) {
        const {x, y, width, height} = await (await this.control("button", caption)).boundingBox();
        await this.page.mouse.click(x + width / 2, y + height / 2);
    }

    // A choice's rectangle is the label that holds it, which takes its clicks as HTML's labels
    // do: the tree gives only its indicator.
    async choice(role, name) {
        return await (await this.control(ROLES[role], name)).evaluateHandle(
            (e) => e.closest("label") ?? e);
    }

    // Its width and height in the form's pixels.
    async sizeOf(role, name) {
        const {width, height} = await this.bounds(await this.choice(role, name));
        return [width, height];
    }

    // A click of the pointer at that point of the control's rectangle, in the form's pixels.
    async clickIn(role, name, dx, dy) {
        const {scale} = await this.origin();
        const box = await (await this.choice(role, name)).boundingBox();
        await this.page.mouse.click(box.x + dx * scale, box.y + dy * scale);
    }

    async pressKey(key) {
        const [pressed, modifier] = KEYS[key];
        if (modifier)
            await this.page.keyboard.down(modifier);
        await this.page.keyboard.press(pressed);
        if (modifier)
            await this.page.keyboard.up(modifier);
    }

    async typeKeys(text) {
        await this.page.keyboard.type(text);
    }

    async allSelected(name) {
        return await (await this.control("textbox", name)).evaluate(
            (e) => e.selectionStart === 0 && e.selectionEnd === e.value.length);
    }

    async isChecked(role, name) {
        return await this.checked(ROLES[role], name);
    }

    // What the pupil does, with the mouse or, on a touch screen, with a finger.

    async activate(handle) {
        if (!this.touch) {
            await handle.click();
            return;
        }
        // A finger reaches only what is on the screen: the pupil scrolls to it first.
        await handle.scrollIntoView();
        const box = await handle.boundingBox();
        await this.page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
    }

    async press(name) {
        await this.activate(await this.control("button", name));
    }

    async choose(kind) {
        await this.activate(await this.control("radio", kind));
        await waitFor(() => this.checked("radio", kind), `${kind} to be checked`);
    }

    async tick(name) {
        await this.activate(await this.control("checkbox", name));
        await waitFor(() => this.checked("checkbox", name), `${name} to be ticked`);
    }

    // Clicks into the box, selects what it holds and types over it.
    async type(name, text) {
        await this.activate(await this.control("textbox", name));
        await this.selectAll();
        if (text === "")
            await this.page.keyboard.press("Backspace");
        else
            await this.page.keyboard.type(text);
        await waitFor(async () => (await this.value(name)) === text, `${text} in ${name}`);
    }

    async selectAll() {
        await this.page.keyboard.down("Control");
        await this.page.keyboard.press("KeyA");
        await this.page.keyboard.up("Control");
    }

    // Presses "Nouveau calcul" and gives the operation drawn. A new exercise empties the first
    // box: a mark left in it shows when the draw is done.
    async newExercise() {
        if (await this.shown("textbox", "Première fenêtre"))
            await this.type("Première fenêtre", "?");
        await this.press("Nouveau calcul");
        await waitFor(async () => (await this.shown("textbox", "Première fenêtre")) &&
                                  (await this.value("Première fenêtre")) === "",
                      "the new exercise");
        return await this.operation();
    }

    // The box now open: its caption, what a screen reader hears of it and its buttons, read
    // from the accessibility tree (Chromium), or as the box shows them. A screen reader hears
    // its caption and its whole text together, once the box is shown.
    async box() {
        const dialog = await this.control("dialog");
        if (BROWSER === "chromium") {
            const read = async () => {
                const node = await this.scope.accessibility.snapshot({root: dialog,
                                                                     interestingOnly: false});
                const buttons = [];
                const texts = [];
                const walk = (n) => {
                    if (n.role === "button") {
                        buttons.push(n.name);
                        texts.push(n.description ?? "");
                    }
                    (n.children || []).forEach(walk);
                };
                walk(node);
                return {caption: node.name, heard: texts.join(""), buttons};
            };
            const {caption, heard, buttons} = await waitFor(async () => {
                const tree = await read();
                return tree.heard.startsWith(`${tree.caption} : `) && tree;
            }, "the box's text for screen readers");
            return {dialog, caption, text: heard.slice(caption.length + 3), buttons,
                    icons: await this.icons(dialog)};
        }
        const [caption, text, ...buttons] = await dialog.evaluate((d) =>
            [...d.querySelectorAll("h1, #calsigno-box-drawn, button")].map((e) => e.textContent));
        return {dialog, caption, text, buttons, icons: await this.icons(dialog)};
    }

    // The pictures the box draws, which it hides from a screen reader.
    async icons(dialog) {
        return await dialog.evaluate((d) => [...d.querySelectorAll("svg")]
            .filter((e) => e.getBoundingClientRect().width > 0).length);
    }

    async waitUntilBoxClosed(what = "the box to close") {
        await this.scope.waitForSelector('aria/[role="dialog"]', {hidden: true,
                                                                      timeout: TIMEOUT_MS});
    }

    // Reads the box that has opened, closes it with a click on its OK, or with that key once
    // its OK has the keyboard, and gives its text: as a screen reader hears it (Chromium), or
    // as the box draws it.
    async verdict(key) {
        const box = await this.box();
        this.lastBox = box;
        const ok = await box.dialog.$('aria/OK[role="button"]');
        if (key === undefined) {
            await this.activate(ok);
        } else {
            await waitFor(() => this.isFocused(ok), "the keyboard on the box's OK");
            await this.pressKey(key);
        }
        await this.waitUntilBoxClosed();
        return BROWSER === "chromium" ? box.text : withoutBoxMarks(box.text);
    }

    // Presses Quitter, and waits until the program has ended: the page closed, where the
    // browser lets it close itself, or saying so.
    async quit() {
        await this.press("Quitter");
        await waitFor(async () => this.page.isClosed() ||
            (await this.page.$('::-p-text("Le programme est terminé.")')
                .catch(() => "closed")) !== null,
            "the program to end");
    }

    // An addition drawn, answered right, and the verdict read.
    async playAddition() {
        await this.choose("Additions uniquement");
        const operation = await this.newExercise();
        await this.type("Première fenêtre", String(value(operation)));
        await this.press("Valider");
        return await this.verdict();
    }
}
