// The page in every window, with a mouse: the form at its own size where the window has room,
// scaled down as a whole where it has not, in one column where that would draw it too small,
// and sharp on a screen of two device pixels to the CSS pixel. Touch screens have their own
// suite, and zoomed pages theirs (reading.test.mjs).

import assert from "node:assert/strict";
import path from "node:path";
import {describe, it} from "node:test";

import {drawn} from "./drawn.mjs";
import {ARTIFACTS, BROWSER, FORM, Pupil, withBrowser} from "./pupil.mjs";

const shared = withBrowser();

describe(`every screen (${BROWSER})`, () => {
    const screens = [
        {name: "a narrow window", width: 360, height: 640, narrow: true},
        {name: "a low window", width: 900, height: 300, narrow: true},
        {name: "a window just wide enough", width: 520, height: 600, scale: 520 / FORM.width},
        {name: "a window just high enough", width: 900, height: 350, scale: 350 / FORM.height},
        {name: "a large window", width: 1280, height: 1024, scale: 1},
    ];
    for (const screen of screens) {
        it(`fits ${screen.name} (${screen.width} x ${screen.height}) and answers clicks`,
           async () => {
            const viewport = {width: screen.width, height: screen.height};
            const pupil = await Pupil.open(shared.browser, {viewport});
            const {box, scale} = await pupil.origin();
            const sizes = await drawn(pupil);
            assert.equal(sizes.narrow, Boolean(screen.narrow), "one column");
            if (screen.narrow) {
                // As wide as the window at most; it scrolls down.
                assert.ok(box.x >= 0 && box.x + box.width <= screen.width + 0.5 &&
                          sizes.pageWidth <= screen.width, JSON.stringify(box));
            } else {
                assert.ok(Math.abs(scale - screen.scale) < 0.01, `scale ${scale}`);
                // Whole, and inside the screen.
                assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.width <= screen.width + 0.5 &&
                          box.y + box.height <= screen.height + 0.5, JSON.stringify(box));
            }
            await pupil.choose("Additions uniquement");
            await pupil.newExercise();
            await pupil.press("Aide");
            const dialog = await (await pupil.control("dialog")).boundingBox();
            // The box in the middle of what the window shows, whatever the form's scale; a
            // column that scrolls may take a scroll bar's width from it.
            const view = await pupil.page.evaluate(() => ({
                x: visualViewport.offsetLeft + visualViewport.width / 2,
                y: visualViewport.offsetTop + visualViewport.height / 2}));
            assert.ok(Math.abs(dialog.x + dialog.width / 2 - view.x) <= 2 &&
                      Math.abs(dialog.y + dialog.height / 2 - view.y) <= 2 &&
                      view.x >= screen.width / 2 - 10 && view.y >= screen.height / 2 - 10,
                      `${JSON.stringify(dialog)} in ${JSON.stringify(view)}`);
            await pupil.page.screenshot({path: path.join(ARTIFACTS,
                `web-${BROWSER}-${screen.width}x${screen.height}.png`)});
            await pupil.verdict();
            await pupil.close();
        });
    }

    // A long answer quoted in the error box: drawn at its longest where the box fits the window
    // with it, else shorter, as the desktop programs decide it; the box within the window.
    const quoted = "ab ".repeat(300);
    for (const {height, longest, narrow} of [{height: 600, longest: true, narrow: false},
                                             {height: 150, longest: false, narrow: true}]) {
        it(`quotes a long answer ${longest ? "at its longest" : "shorter"} in a window 900 x ${height}`,
           async () => {
            const pupil = await Pupil.open(shared.browser, {viewport: {width: 900, height}});
            await pupil.choose("Additions uniquement");
            await pupil.newExercise();
            await (await pupil.control("textbox", "Première fenêtre")).evaluate((box, text) => {
                box.value = text;
            }, quoted);
            await pupil.press("Valider");
            const {dialog} = await pupil.box();
            const {drawn, lineWidth} = await dialog.evaluate((d) => {
                const text = d.querySelector("p:not([hidden])");
                return {drawn: text.textContent, lineWidth: text.getBoundingClientRect().width};
            });
            // Its lines wrapped at half the window's width, as on a desktop at half the screen's;
            // in one column, across the column.
            if (!narrow)
                assert.ok(lineWidth <= 450.5 && lineWidth > 400, `lines ${lineWidth} px wide`);
            const quote = drawn.slice(1, drawn.indexOf("' is not"));
            assert.equal(quote.length === 400, longest, `${quote.length} characters drawn`);
            assert.ok(quote.includes("\u2026"));
            const box = await dialog.boundingBox();
            assert.ok(box.y >= 0 && box.y + box.height <= height && box.x >= 0 &&
                      box.x + box.width <= 900, JSON.stringify(box));
            await pupil.verdict();
            await pupil.close();
        });
    }

    it("stays sharp at a device pixel ratio of 2", async () => {
        const pupil = await Pupil.open(shared.browser,
                                       {viewport: {width: 800, height: 600, deviceScaleFactor: 2}});
        assert.equal((await pupil.origin()).scale, 1);
        const label = await pupil.page.$('::-p-text("Bienvenue dans Calsigno.")');
        const clip = await label.boundingBox();
        const shot = await pupil.page.screenshot({clip, encoding: "base64"});
        await pupil.page.screenshot({path: path.join(ARTIFACTS, `web-${BROWSER}-dpr2.png`)});
        await pupil.close();

        // The image read back in a page of its own. A text drawn at one device pixel to the CSS
        // pixel and then enlarged changes only between pairs of device pixels, never within
        // one; drawn for the screen, its strokes change anywhere.
        const reader = await shared.browser.newPage();
        const {width, height, within, between} = await reader.evaluate(async (png) => {
            const image = new Image();
            image.src = `data:image/png;base64,${png}`;
            await image.decode();
            const canvas = document.createElement("canvas");
            canvas.width = image.width;
            canvas.height = image.height;
            const context = canvas.getContext("2d");
            context.drawImage(image, 0, 0);
            const {data} = context.getImageData(0, 0, image.width, image.height);
            const grey = (x, y) => data[(y * image.width + x) * 4];
            let within = 0;
            let between = 0;
            for (let y = 0; y < image.height; ++y) {
                for (let x = 0; x + 2 < image.width; x += 2) {
                    within += Math.abs(grey(x, y) - grey(x + 1, y)) > 48;
                    between += Math.abs(grey(x + 1, y) - grey(x + 2, y)) > 48;
                }
            }
            return {width: image.width, height: image.height, within, between};
        }, shot);
        await reader.close();
        assert.deepEqual([width, height], [Math.round(clip.width * 2), Math.round(clip.height * 2)]);
        assert.ok(between > 20, `an image with text: ${between}`);
        assert.ok(within > between / 2, `sharp: ${within} changes within, ${between} between`);
    });
});
