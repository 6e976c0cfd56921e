// The page as a low-vision pupil reads it with a mouse: the browser zoomed in, a contrast theme
// (forced colours), a reader's style sheet that spaces the texts wider (WCAG's text spacing).
// In each, an addition played to "Bravo !", the sizes as drawn, no text cut or run under another
// control, and axe-core, at each step.

import assert from "node:assert/strict";
import path from "node:path";
import {after, describe, it} from "node:test";

import {value} from "./arithmetic.mjs";
import {assertNoViolations} from "./axe.mjs";
import {assertSizes, contrast, cutTexts, drawn, edgeContrasts} from "./drawn.mjs";
import {ARTIFACTS, BROWSER, Pupil, launch, waitFor} from "./pupil.mjs";

// A school PC's screen, and the browser's zoom, which leaves the page that many times fewer CSS
// pixels on it, each that many device pixels.
const SCREEN = {width: 1280, height: 800};
function zoomed(zoom) {
    return {width: SCREEN.width / zoom, height: SCREEN.height / zoom, deviceScaleFactor: zoom};
}

// WCAG 1.4.12's spacing, as the reader's style sheet sets it, over the page's own.
const SPACING = "* { line-height: 1.5 !important; letter-spacing: 0.12em !important; " +
                "word-spacing: 0.16em !important; } p { margin-bottom: 2em !important; }";
// A user's style sheet is there before the page is read (puppeteer adds this script so); a
// bookmarklet's or an extension's comes once it runs.
const spaceFromTheStart = `{
    const sheet = new CSSStyleSheet();
    sheet.replaceSync(${JSON.stringify(SPACING)});
    document.adoptedStyleSheets = [sheet];
}`;
async function spaceOnceRunning(page) {
    await page.evaluate((css) => {
        const style = document.createElement("style");
        style.textContent = css;
        document.head.append(style);
    }, SPACING);
}

// A target with a mouse, in the one column (WCAG 2.5.8).
const TARGET_PX = 24;
// The designed form's own scale at the least, where it is kept.
const LEAST_SCALE = 0.9;

const states = [
    {name: "at 200 % zoom", viewport: zoomed(2), narrow: false},
    {name: "at 400 % zoom", viewport: zoomed(4), narrow: true},
    {name: "in a dark contrast theme", forced: "dark", narrow: false},
    {name: "in a light contrast theme at 400 % zoom", viewport: zoomed(4), forced: "light",
     narrow: true},
    {name: "with wider text spacing from the start", spacing: spaceFromTheStart, narrow: true},
    {name: "with wider text spacing once running", spacing: spaceOnceRunning, narrow: true},
    {name: "with wider text spacing at 200 % zoom", viewport: zoomed(2),
     spacing: spaceFromTheStart, narrow: true},
    {name: "with wider text spacing at 400 % zoom", viewport: zoomed(4),
     spacing: spaceFromTheStart, narrow: true},
];

// One browser for each palette the states ask for.
const browsers = new Map();
async function browserFor(forced) {
    if (!browsers.has(forced))
        browsers.set(forced, launch({forced}));
    return await browsers.get(forced);
}
after(async () => {
    for (const browser of browsers.values())
        await (await browser).close();
});

// In forced colours: the theme's colours and no others but the icons', every text readable on
// its face, every control's edge seen against the form's face, a focus that shows, the checked
// radio button told from the others.
async function assertForcedColours(pupil, browser) {
    const seen = await pupil.page.evaluate(() => {
        const rgb = (colour) => colour.match(/[\d.]+/g).slice(0, 3).map(Number);
        const opaque = (e) => {
            for (let at = e; at; at = at.parentElement) {
                const colour = getComputedStyle(at).backgroundColor;
                if (!/rgba\(.*, 0\)$/.test(colour))
                    return rgb(colour);
            }
            return [255, 255, 255];
        };
        const shown = (e) => e.getClientRects().length > 0;
        const root = document.querySelector("dialog[open]") ?? document.querySelector("main");
        const texts = [...root.querySelectorAll(
            ".label, button, .choice > span, input, textarea, h1, p:not([hidden])")]
            .filter((e) => shown(e) && e.textContent + (e.value ?? "") !== "")
            .map((e) => ({name: e.textContent.slice(0, 30), colour: rgb(getComputedStyle(e).color),
                          face: opaque(e)}));
        const edges = [...root.querySelectorAll("button, input, textarea")].filter(shown)
            .map((e) => {
                const r = e.getBoundingClientRect();
                const [x, y] = root.matches("dialog") ? [r.x, r.y]
                                                      : [r.x + scrollX, r.y + scrollY];
                return {name: e.getAttribute("aria-label") || e.textContent || e.type,
                        rect: {x, y, width: r.width, height: r.height}};
            });
        return {forced: matchMedia("(forced-colors: active)").matches, texts, edges,
                inView: root.matches("dialog"),
                face: opaque(root),
                ownColours: [...document.querySelectorAll("body *")]
                    .filter((e) => getComputedStyle(e).forcedColorAdjust === "none" &&
                                   !e.closest("svg"))
                    .map((e) => e.outerHTML.slice(0, 60))};
    });
    assert.equal(seen.forced, true, "forced colours");
    assert.deepEqual(seen.ownColours, [], "colours of the page's own");
    const faint = seen.texts.filter((t) => contrast(t.colour, t.face) < 4.5);
    assert.deepEqual(faint, [], "texts under 4.5:1");
    const ratios = await edgeContrasts(pupil, browser, seen.edges.map((e) => e.rect), seen.face,
                                       seen.inView);
    const unseen = seen.edges.filter((e, i) => ratios[i] < 3).map((e) => e.name);
    assert.deepEqual(unseen, [], "controls whose edge is under 3:1");
}

// Each control that Tab reaches looks otherwise with the keyboard on it than once it has left;
// a checked radio button looks otherwise than one that is not.
async function assertFocusAndCheckShown(pupil) {
    const picture = () => pupil.page.screenshot({encoding: "base64"});
    const same = [];
    const reached = [];
    let left = null;
    for (let i = 0; i < 5; ++i) {
        // The next Tab from the control the keyboard has just left, so that the program's round
        // takes it on, not the browser's own Tab from nowhere.
        if (left)
            await left.evaluate((e) => e.focus());
        await pupil.pressKey("Tab");
        left = await pupil.page.evaluateHandle(() => document.activeElement);
        const name = await left.evaluate(
            (e) => e.getAttribute("aria-label") || e.closest("label, button")?.textContent);
        reached.push(name);
        const focused = await picture();
        await left.evaluate((e) => e.blur());
        if (focused === await picture())
            same.push(name);
    }
    assert.equal(new Set(reached).size, 5, `reached ${reached}`);
    assert.deepEqual(same, [], "controls that look the same with the keyboard on them");
    // One after the other: each scrolls its control into sight first, and two at once could
    // both take the picture of whichever was scrolled to last.
    const shots = [];
    for (const kind of ["Additions uniquement", "Sommes algébriques"])
        shots.push(await (await pupil.control("radio", kind)).screenshot({encoding: "base64"}));
    const [checked, unchecked] = shots;
    assert.notEqual(checked, unchecked, "the checked radio button drawn as the others");
}

describe(`the page read zoomed in, in a contrast theme, with wider spacing (${BROWSER})`, () => {
    for (const state of states) {
        it(`plays an addition to "Bravo !" with a mouse ${state.name}`, async () => {
            const browser = await browserFor(state.forced);
            const viewport = state.viewport ?? SCREEN;
            const player = await Pupil.open(browser, {
                viewport, forced: state.forced,
                before: state.spacing === spaceFromTheStart ? spaceFromTheStart : undefined});
            if (state.spacing === spaceOnceRunning)
                await spaceOnceRunning(player.page);
            await waitFor(async () => (await drawn(player)).narrow === state.narrow,
                          state.narrow ? "the column" : "the designed form");

            const check = async (step) => {
                const sizes = await drawn(player);
                assert.equal(sizes.narrow, state.narrow, step);
                assertSizes(sizes, state.narrow ? {least: 1, target: TARGET_PX}
                                                : {least: LEAST_SCALE});
                assert.deepEqual(await cutTexts(player), [], `${step}: texts not drawn whole`);
                if (state.forced)
                    await assertForcedColours(player, browser);
                await assertNoViolations(player.page);
            };
            await check("at start");
            await player.choose("Additions uniquement");
            if (state.forced)
                await assertFocusAndCheckShown(player);
            const operation = await player.newExercise();
            await check("with an addition drawn");
            await player.type("Première fenêtre", String(value(operation)));
            await player.press("Valider");
            await player.box();
            await check("with the verdict open");
            await player.page.screenshot({path: path.join(ARTIFACTS,
                `web-${BROWSER}-reading-${state.name.replace(/[^a-z0-9]+/gi, "-")}.png`)});
            assert.equal(await player.verdict(), "Bravo !");
            await player.close();
        });
    }
});
