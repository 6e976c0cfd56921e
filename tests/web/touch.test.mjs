// The page on phones and tablets, played with a finger: the form as large as the screen allows,
// or in one column where even the whole width would draw it too small (a phone held upright);
// sizes measured as drawn, the on-screen keyboard, turning the screen, and axe-core in each.

import assert from "node:assert/strict";
import path from "node:path";
import {describe, it} from "node:test";

import {value} from "./arithmetic.mjs";
import {assertNoViolations} from "./axe.mjs";
import {ARTIFACTS, BROWSER, FORM, Pupil, setViewport, waitFor, withBrowser} from "./pupil.mjs";

const shared = withBrowser({touch: true});

// A finger's target and the smallest text a pupil reads on a phone, in CSS pixels as drawn.
const TARGET_PX = 44;
const TEXT_PX = 14;

function viewport(width, height) {
    // Chromium lays a page out as a phone's browser does only where told it is one; Firefox's
    // protocol has no such setting.
    return {width, height, deviceScaleFactor: 2, hasTouch: true,
            ...(BROWSER === "chromium" ? {isMobile: true} : {})};
}

// What the page draws now: each text's size and each target's rectangle, after the form's
// scale and the pupil's zoom; whether the form is in one column; how wide the page is.
async function drawn(pupil) {
    return await pupil.page.evaluate(() => {
        const form = document.querySelector("main");
        const zoom = window.visualViewport?.scale ?? 1;
        const scale = form.getBoundingClientRect().width / form.offsetWidth * zoom;
        const shown = (e) => e.getClientRects().length > 0;
        const name = (e) => (e.getAttribute("aria-label") || e.textContent).trim();
        const texts = [...document.querySelectorAll(
            "main .label, main button, main .choice > span, main input[type=text], " +
            "main textarea, dialog[open] h1, dialog[open] p, dialog[open] button")]
            .filter((e) => shown(e) && name(e) !== "")
            .map((e) => ({name: name(e).slice(0, 40),
                          px: parseFloat(getComputedStyle(e).fontSize) *
                              (e.closest("dialog") ? zoom : scale)}));
        const targets = [...document.querySelectorAll(
            "main button, main .choice, main input[type=text], main textarea, dialog[open] button")]
            .filter(shown).map((e) => {
                const r = e.getBoundingClientRect();
                return {name: name(e).slice(0, 40), width: r.width * zoom, height: r.height * zoom};
            });
        const {x, y, width, height} = form.getBoundingClientRect();
        return {narrow: document.documentElement.classList.contains("narrow"), scale, texts,
                targets, form: {x, y, width, height},
                pageWidth: document.scrollingElement.scrollWidth, width: innerWidth};
    });
}

function assertFingerSized(sizes) {
    assert.equal(sizes.narrow, true, "one column");
    assert.ok(sizes.texts.length > 0 && sizes.targets.length > 0, JSON.stringify(sizes));
    const small = sizes.texts.filter((t) => t.px < TEXT_PX - 0.01);
    assert.deepEqual(small, [], "texts under 14 pixels");
    const tiny = sizes.targets.filter((t) => t.width < TARGET_PX - 0.01 ||
                                             t.height < TARGET_PX - 0.01);
    assert.deepEqual(tiny, [], "targets under 44 x 44 pixels");
    assert.ok(sizes.pageWidth <= sizes.width, `the page ${sizes.pageWidth} pixels wide`);
}

// Whether the rectangle of a control is inside what the pupil sees of the page.
async function inSight(pupil, handle) {
    const box = await handle.boundingBox();
    const view = await pupil.page.evaluate(() => ({
        top: window.visualViewport.offsetTop, height: window.visualViewport.height,
        left: window.visualViewport.offsetLeft, width: window.visualViewport.width}));
    // boundingBox is relative to the layout viewport's top, as offsetTop is.
    return box.y >= view.top - 0.5 && box.y + box.height <= view.top + view.height + 0.5 &&
           box.x >= view.left - 0.5 && box.x + box.width <= view.left + view.width + 0.5;
}

async function assertCentredInSight(pupil) {
    const dialog = await (await pupil.control("dialog")).boundingBox();
    const view = await pupil.page.evaluate(() => ({
        x: window.visualViewport.offsetLeft + window.visualViewport.width / 2,
        y: window.visualViewport.offsetTop + window.visualViewport.height / 2}));
    assert.ok(Math.abs(dialog.x + dialog.width / 2 - view.x) <= 2 &&
              Math.abs(dialog.y + dialog.height / 2 - view.y) <= 2,
              `box ${JSON.stringify(dialog)}, centre of the view ${JSON.stringify(view)}`);
}

describe(`phones and tablets (${BROWSER})`, () => {
    const screens = [
        {name: "a phone held upright", width: 360, height: 740, narrow: true},
        {name: "a phone on its side", width: 740, height: 360, scale: 360 / FORM.height},
        {name: "a tablet held upright", width: 768, height: 1024, scale: 768 / FORM.width},
        {name: "a tablet on its side", width: 1024, height: 768, scale: 1024 / FORM.width},
    ];
    for (const screen of screens) {
        it(`plays an addition by touch on ${screen.name} (${screen.width} x ${screen.height})`,
           async () => {
            const pupil = await Pupil.open(shared.browser, {
                viewport: viewport(screen.width, screen.height), touch: true});
            const check = async (state) => {
                const sizes = await drawn(pupil);
                if (screen.narrow) {
                    assertFingerSized(sizes);
                } else {
                    assert.equal(sizes.narrow, false, state);
                    assert.ok(Math.abs(sizes.scale - screen.scale) < 0.01,
                              `${state}: scale ${sizes.scale}`);
                    // Read from the page: with a box open, the form is out of the tree.
                    const box = sizes.form;
                    assert.ok(box.x >= -0.5 && box.y >= -0.5 &&
                              box.x + box.width <= screen.width + 0.5 &&
                              box.y + box.height <= screen.height + 0.5, JSON.stringify(box));
                }
                await assertNoViolations(pupil.page);
            };
            await check("at start");
            await pupil.choose("Additions uniquement");
            const operation = await pupil.newExercise();
            await check("with an addition drawn");
            await pupil.type("Première fenêtre", String(value(operation)));
            await pupil.press("Valider");
            await pupil.box();
            await check("with the verdict open");
            await assertCentredInSight(pupil);
            await pupil.page.screenshot({path: path.join(ARTIFACTS,
                `web-${BROWSER}-touch-${screen.width}x${screen.height}.png`)});
            assert.equal(await pupil.verdict(), "Bravo !");
            await pupil.close();
        });
    }

    it("keeps every control in the column within the tab order", async () => {
        const pupil = await Pupil.open(shared.browser, {viewport: viewport(360, 740),
                                                        touch: true});
        await pupil.choose("Sommes algébriques");
        await pupil.newExercise();
        // Every control shown, by its place in the order of creation; the radio buttons are
        // one stop, at the checked one.
        const {shown, radios} = await pupil.page.evaluate(() => {
            const controls = [...document.querySelectorAll("main [data-control]:not(.label)")]
                .filter((e) => e.getClientRects().length > 0);
            const place = (e) => e.dataset.control;
            return {shown: controls.filter((e) => !e.querySelector("[type=radio]")).map(place),
                    radios: controls.filter((e) => e.querySelector("[type=radio]")).map(place)};
        });
        const reached = new Set();
        for (let i = 0; i < 2 * (shown.length + 1); ++i) {
            await pupil.page.keyboard.press("Tab");
            reached.add(await pupil.page.evaluate(
                () => document.activeElement.closest("[data-control]")?.dataset.control));
        }
        assert.deepEqual(shown.filter((c) => !reached.has(c)), [], `reached ${[...reached]}`);
        assert.ok(radios.some((c) => reached.has(c)), "the radio buttons' stop");
        await pupil.close();
    });

    it("shows the course reminder alone in the column, as it covers the form", async () => {
        const pupil = await Pupil.open(shared.browser, {viewport: viewport(360, 740),
                                                        touch: true});
        const drawnControls = () => pupil.page.evaluate(() =>
            [...document.querySelectorAll("main [data-control]")]
                .filter((e) => e.getClientRects().length > 0)
                .map((e) => e.getAttribute("aria-label") || e.textContent.trim()));
        const atStart = await drawnControls();
        await pupil.press("Rappels de cours");
        await pupil.control("textbox", "Rappels de cours");
        assert.deepEqual(await drawnControls(), ["Rappels de cours",
                                                 "Revenir à la page précédente"]);
        assertFingerSized(await drawn(pupil));
        await assertNoViolations(pupil.page);
        await pupil.press("Revenir à la page précédente");
        await waitFor(async () => JSON.stringify(await drawnControls()) ===
                                  JSON.stringify(atStart), "the form back");
        await pupil.close();
    });

    it("keeps the exercise, the answers and the open box as the phone turns", async () => {
        const pupil = await Pupil.open(shared.browser, {viewport: viewport(360, 740),
                                                        touch: true});
        await pupil.choose("Sommes algébriques");
        const operation = await pupil.newExercise();
        await pupil.type("Première fenêtre", "(+1)");
        await pupil.press("Aide");
        const {text} = await pupil.box();
        // Read from the page: with the box open, the form is out of the accessibility tree.
        const state = async () => ({
            ...await pupil.page.evaluate(() => ({
                operation: [...document.querySelectorAll("main .label")].map((e) => e.textContent)
                    .find((t) => /^\(.*\)$/.test(t)),
                first: document.querySelector('main input[aria-label="Première fenêtre"]').value,
                checked: [...document.querySelectorAll("main .choice")].find(
                    (e) => e.textContent === "Sommes algébriques").querySelector("input").checked,
            })),
            box: (await pupil.box()).text,
        });
        const before = {operation, first: "(+1)", checked: true, box: text};
        assert.deepEqual(await state(), before);
        for (const [width, height, narrow] of [[740, 360, false], [360, 740, true]]) {
            await setViewport(pupil.page, viewport(width, height));
            await waitFor(async () => (await drawn(pupil)).narrow === narrow,
                          `the ${narrow ? "column" : "designed form"} at ${width} x ${height}`);
            assert.deepEqual(await state(), before, `${width} x ${height}`);
            await assertCentredInSight(pupil);
        }
        await pupil.verdict();
        await pupil.close();
    });

    // The keyboard takes the lower part of the screen: the page is left the rest.
    const keyboards = [
        {name: "a phone held upright", width: 360, height: 740, open: 400},
        {name: "a phone on its side", width: 740, height: 360, open: 170},
    ];
    for (const screen of keyboards) {
        it(`keeps the answer box and "Valider" in sight with the keyboard open on ${screen.name}`,
           async () => {
            const pupil = await Pupil.open(shared.browser, {
                viewport: viewport(screen.width, screen.height), touch: true});
            await pupil.choose("Soustractions uniquement");
            await pupil.newExercise();
            await pupil.type("Première fenêtre", "1");
            await setViewport(pupil.page, viewport(screen.width, screen.open));
            const box = await pupil.control("textbox", "Première fenêtre");
            const valid = await pupil.control("button", "Valider");
            await waitFor(async () => (await inSight(pupil, box)) && (await inSight(pupil, valid)),
                          "the box and Valider in sight");
            assert.equal(await pupil.isFocused(box), true);
            // A box opened meanwhile is in the middle of what is left.
            await pupil.press("Aide");
            await pupil.box();
            await assertCentredInSight(pupil);
            await pupil.verdict();
            await pupil.close();
        });
    }

    it("lets taps be clicks at once and a pinch zoom", async () => {
        const pupil = await Pupil.open(shared.browser, {viewport: viewport(360, 740),
                                                        touch: true});
        // What a touch may do on an element is what it and every element around it allow.
        const {actions, meta} = await pupil.page.evaluate(() => ({
            actions: [...new Set([...document.querySelectorAll(
                "main button, main .choice, main input, dialog button")].map((e) => {
                const allowed = [];
                for (let at = e; at; at = at.parentElement)
                    allowed.push(getComputedStyle(at).touchAction);
                return allowed.filter((a) => a !== "auto").join(" ");
            }))],
            meta: document.querySelector('meta[name="viewport"]').content,
        }));
        assert.deepEqual(actions, ["manipulation"]);
        assert.doesNotMatch(meta, /user-scalable\s*=\s*(no|0)|maximum-scale/);
        await pupil.close();
    });
});
