// The page on phones and tablets, played with a finger: the form as large as the screen allows,
// or in one column where even the whole width would draw it too small (a phone held upright);
// sizes measured as drawn, the on-screen keyboard, turning the screen, and axe-core in each.

import assert from "node:assert/strict";
import path from "node:path";
import {describe, it} from "node:test";

import {value} from "./arithmetic.mjs";
import {assertNoViolations} from "./axe.mjs";
import {cutTexts, drawn} from "./drawn.mjs";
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

// The box drawn at the form's scale where the form is drawn larger: its texts at their designed
// sizes times that scale, its "OK" at its designed size times that scale (and a finger's height
// at least), the whole box on the screen.
async function assertBoxAtScale(pupil, scale) {
    const sizes = await drawn(pupil);
    const box = sizes.texts.filter((t) => ["OK", "Bravo !"].includes(t.name) ||
                                          t.name === "Calsigno");
    assert.equal(box.length, 3, JSON.stringify(sizes.texts));
    const off = box.filter((t) => Math.abs(t.px - t.designed * scale) > 0.05);
    assert.deepEqual(off, [], `the box's texts at ${scale} times their size`);
    const ok = sizes.targets.find((t) => t.name === "OK");
    assert.ok(ok.width >= 75 * scale - 0.5 && ok.height >= Math.max(23 * scale, TARGET_PX) - 0.5,
              `OK ${ok.width} x ${ok.height}`);
    const dialog = await (await pupil.control("dialog")).boundingBox();
    const view = await pupil.page.evaluate(() => ({width: innerWidth, height: innerHeight}));
    assert.ok(dialog.x >= 0 && dialog.y >= 0 && dialog.x + dialog.width <= view.width + 0.5 &&
              dialog.y + dialog.height <= view.height + 0.5,
              `the box ${JSON.stringify(dialog)} on a screen ${JSON.stringify(view)}`);
}

// The page's scale once Chromium has drawn it: the same two frames apart as two frames before.
async function settledScale(page) {
    const read = () => page.evaluate(() => new Promise((resolve) => requestAnimationFrame(
        () => requestAnimationFrame(() => resolve(window.visualViewport.scale)))));
    let before = await read();
    return await waitFor(async () => {
        const now = await read();
        const settled = now === before;
        before = now;
        return settled && now;
    }, "the page's scale to settle");
}

// How near the scale a pinch stops: one step of the fingers enlarges the page by less than
// twice that.
const PINCH_TOLERANCE = 0.05;
const PINCH_STEP_PX = 4;

// Two fingers on the middle of the screen moved apart step by step, as a pupil's are, and
// lifted once the page is drawn at `target` times its size; gives the scale it stays at.
// Chromium's protocol places a touch in CSS pixels of what the page shows, which on a page
// drawn larger are farther apart on the screen: fingers sent to the same numbers as the page
// grows would spread by themselves, by as much as Chromium had enlarged the page before it took
// the next move, which is as many frames as it drew meanwhile. That made the scale reached vary
// from run to run, to three times and more. The fingers are placed on the screen instead, each
// place divided by the scale the page shows, read once Chromium has drawn the move before.
// Chromium starts the pinch only once the fingers are some way further apart than they landed,
// and scales by their distance over theirs then: the scale is read, not worked out.
async function pinch(page, target) {
    const session = await page.createCDPSession();
    const {width, height} = page.viewport();
    let apart = 50;
    let scale = await settledScale(page);
    const fingers = () => [-1, 1].map((side, id) => ({
        x: (width / 2 + side * apart) / scale, y: height / 2 / scale, id}));
    await session.send("Input.dispatchTouchEvent", {type: "touchStart", touchPoints: fingers()});
    while (scale < target - PINCH_TOLERANCE) {
        apart += PINCH_STEP_PX;
        assert.ok(apart < width / 2, `the page at ${scale} with the fingers at the screen's edges`);
        await session.send("Input.dispatchTouchEvent", {type: "touchMove",
                                                        touchPoints: fingers()});
        scale = await settledScale(page);
    }
    await session.send("Input.dispatchTouchEvent", {type: "touchEnd", touchPoints: []});
    await session.detach();
    return await settledScale(page);
}

// How far one pan drags the finger on the screen, and how many pans reach any part of a box.
const PAN_PX = 200;
const PANS = 6;

async function allInSight(pupil, parts) {
    for (const part of parts) {
        if (!(await inSight(pupil, part)))
            return false;
    }
    return true;
}

// One finger drawn across the screen, step by step, by `screenPx` downwards (upwards where
// negative): on a pinched page it pans what the pupil sees by as much over the scale. The finger
// is placed as the pinch places them, and held still before it lifts, so that the page does not
// fling on.
async function drag(page, screenPx) {
    const session = await page.createCDPSession();
    const {width, height} = page.viewport();
    const scale = await settledScale(page);
    const steps = Math.ceil(Math.abs(screenPx) / PINCH_STEP_PX);
    const finger = (step) => [{x: width / 2 / scale,
                               y: (height / 2 + (step / steps - 0.5) * screenPx) / scale, id: 0}];
    await session.send("Input.dispatchTouchEvent", {type: "touchStart", touchPoints: finger(0)});
    for (let step = 1; step <= steps; ++step) {
        await session.send("Input.dispatchTouchEvent", {type: "touchMove",
                                                        touchPoints: finger(step)});
        await settledScale(page);
    }
    for (let still = 0; still < 3; ++still)
        await session.send("Input.dispatchTouchEvent", {type: "touchMove",
                                                        touchPoints: finger(steps)});
    await settledScale(page);
    await session.send("Input.dispatchTouchEvent", {type: "touchEnd", touchPoints: []});
    await session.detach();
    await settledScale(page);
}

// The pupil pans up over a box taller than what they see until its caption and text are in
// sight, then down to its "OK", and taps it; the box stays where it is on the page meanwhile.
async function panOver(pupil, dialog) {
    const [caption, text, ok] = await Promise.all(
        ["#calsigno-box-caption", "#calsigno-box-drawn", "#calsigno-box-ok"].map(
            (selector) => dialog.$(selector)));
    const placed = await dialog.boundingBox();
    const pan = async (screenPx, parts) => {
        for (let pans = 0; pans < PANS && !(await allInSight(pupil, parts)); ++pans)
            await drag(pupil.page, screenPx);
        assert.deepEqual(await dialog.boundingBox(), placed, "the box moved by panning");
        return await pupil.page.evaluate(() => [
            visualViewport.offsetLeft, visualViewport.offsetTop, visualViewport.width,
            visualViewport.height]);
    };
    let view = await pan(PAN_PX, [caption, text]);
    assert.equal(await allInSight(pupil, [caption, text]), true,
                 `caption ${JSON.stringify(await caption.boundingBox())} and text ` +
                 `${JSON.stringify(await text.boundingBox())} in ${JSON.stringify(view)}`);
    view = await pan(-PAN_PX, [ok]);
    assert.equal(await inSight(pupil, ok), true,
                 `OK ${JSON.stringify(await ok.boundingBox())} in ${JSON.stringify(view)}`);
    // A touch lands where it is on what the pupil sees, as the pinch's fingers do.
    const box = await ok.boundingBox();
    await pupil.page.touchscreen.tap(box.x + box.width / 2 - view[0],
                                     box.y + box.height / 2 - view[1]);
}

describe(`phones and tablets (${BROWSER})`, () => {
    const screens = [
        {name: "a phone held upright", width: 360, height: 740, narrow: true},
        {name: "a phone on its side", width: 740, height: 360, scale: 360 / FORM.height},
        {name: "a tablet held upright", width: 768, height: 1024, scale: 768 / FORM.width},
        {name: "a tablet on its side", width: 1024, height: 768, scale: 1024 / FORM.width},
        {name: "a tall tablet held upright", width: 810, height: 1080, scale: 810 / FORM.width},
        {name: "a tall tablet on its side", width: 1080, height: 810, scale: 1080 / FORM.width},
        {name: "a touch whiteboard", width: 1920, height: 1080, scale: 1080 / FORM.height},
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
            if (!screen.narrow)
                await assertBoxAtScale(pupil, Math.max(1, screen.scale));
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

    // The reminder's lines at a readable height: half the screen's, or all of its text where
    // that is less.
    async function assertReminderReadable(pupil) {
        const {height, text, screen} = await pupil.page.evaluate(() => {
            const memo = document.querySelector("main textarea");
            return {height: memo.clientHeight, text: memo.scrollHeight, screen: innerHeight};
        });
        assert.ok(height >= Math.min(screen / 2, text) - 0.5,
                  `the reminder ${height} pixels high for ${text} of text on a screen ${screen}`);
    }

    const phones = [{width: 320, height: 568}, {width: 360, height: 740},
                    {width: 360, height: 800}, {width: 390, height: 844}];
    for (const phone of phones) {
        it(`shows the course reminder alone and readable in the column, as it covers the form, ` +
           `on a phone ${phone.width} x ${phone.height}, turned and back`, async () => {
            const pupil = await Pupil.open(shared.browser, {
                viewport: viewport(phone.width, phone.height), touch: true});
            const drawnControls = () => pupil.page.evaluate(() =>
                [...document.querySelectorAll("main [data-control]")]
                    .filter((e) => e.getClientRects().length > 0)
                    .map((e) => e.getAttribute("aria-label") || e.textContent.trim()));
            const atStart = await drawnControls();
            await pupil.press("Rappels de cours");
            await pupil.control("textbox", "Rappels de cours");
            const alone = ["Rappels de cours", "Revenir à la page précédente"];
            assert.deepEqual(await drawnControls(), alone);
            assertFingerSized(await drawn(pupil));
            await assertReminderReadable(pupil);
            await assertNoViolations(pupil.page);
            // Turned, the designed form shows the reminder over it; turned back, the column.
            for (const [width, height, narrow] of [[phone.height, phone.width, false],
                                                   [phone.width, phone.height, true]]) {
                await setViewport(pupil.page, viewport(width, height));
                await waitFor(async () => (await drawn(pupil)).narrow === narrow,
                              `the ${narrow ? "column" : "designed form"} at ${width} x ${height}`);
                await pupil.control("textbox", "Rappels de cours");
                await pupil.control("button", "Revenir à la page précédente");
            }
            assert.deepEqual(await drawnControls(), alone);
            await assertReminderReadable(pupil);
            await pupil.press("Revenir à la page précédente");
            await waitFor(async () => JSON.stringify(await drawnControls()) ===
                                      JSON.stringify(atStart), "the form back");
            await pupil.close();
        });
    }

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

    // Two fingers reach the page through Chromium's protocol as touches, which it takes for a
    // pinch; Firefox's sends touches to the page alone. At twice its size the page leaves the box
    // room enough; at three times, less than its height, and the box shows its caption at the
    // top of what the pupil sees and its "OK" within it, as the box's rule places it; at four,
    // only its "OK", and the pupil pans to read the rest.
    const pinches = [
        {name: "within what the pupil sees of a page pinched to twice its size", scale: 2,
         inSight: ["dialog"]},
        {name: "with its caption and its OK in sight on a page pinched to three times its " +
               "size, taller than what the pupil sees", scale: 3, taller: true,
         inSight: ["#calsigno-box-caption", "#calsigno-box-ok"]},
        {name: "that the pupil pans over, to read its caption and text and to reach its OK, on " +
               "a page pinched to four times its size", scale: 4, taller: true,
         inSight: ["#calsigno-box-ok"], pans: true},
    ];
    for (const zoom of pinches) {
        it(`opens a box ${zoom.name}`,
           {skip: BROWSER !== "chromium" && "no pinch in Firefox's remote protocol"}, async () => {
            const pupil = await Pupil.open(shared.browser, {viewport: viewport(740, 360),
                                                            touch: true});
            const scale = await pinch(pupil.page, zoom.scale);
            assert.ok(Math.abs(scale - zoom.scale) <= PINCH_TOLERANCE,
                      `the page pinched to ${scale}`);
            // A tap's place on a pinched page is Chromium's own to translate: the keyboard
            // presses "Nouveau calcul" instead, as a pupil's does, before a kind is chosen.
            await (await pupil.control("button", "Nouveau calcul")).focus();
            await pupil.pressKey("Enter");
            const dialog = await pupil.page.waitForSelector("dialog[open]");
            const view = await pupil.page.evaluate(() => [
                visualViewport.offsetLeft, visualViewport.offsetTop, visualViewport.width,
                visualViewport.height]);
            const box = await dialog.boundingBox();
            assert.equal(box.height > view[3], Boolean(zoom.taller),
                         `the box ${JSON.stringify(box)} in ${JSON.stringify(view)}`);
            for (const selector of zoom.inSight) {
                const part = selector === "dialog" ? dialog : await dialog.$(selector);
                assert.equal(await inSight(pupil, part), true,
                             `${selector} ${JSON.stringify(await part.boundingBox())} in ` +
                             JSON.stringify(view));
            }
            if (zoom.pans) {
                // Its caption is out of sight until the pupil pans to it.
                await panOver(pupil, dialog);
            } else {
                assert.deepEqual(await cutTexts(pupil), [], "texts not drawn whole");
                // Its "OK" has the keyboard.
                await pupil.pressKey("Enter");
            }
            await pupil.page.waitForSelector("dialog[open]", {hidden: true});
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
