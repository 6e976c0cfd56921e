// What the page draws, measured as the pupil sees it: each text's size and each target's
// rectangle after the form's scale and a pinch's zoom, texts cut or run under another control,
// and the contrast of what a screenshot shows around each control.

import assert from "node:assert/strict";

// What the page draws now: each text's size and the size it is designed at, each target's
// rectangle, whether the form is in one column, how wide the page is.
export async function drawn(pupil) {
    return await pupil.page.evaluate(() => {
        const form = document.querySelector("main");
        const zoom = window.visualViewport?.scale ?? 1;
        const scale = form.getBoundingClientRect().width / form.offsetWidth * zoom;
        const shown = (e) => e.getClientRects().length > 0;
        const name = (e) => (e.getAttribute("aria-label") || e.textContent).trim();
        // A form's text is designed at the pixels its font names (page.js writes them so); the
        // box's at its own. What only screen readers are given (.unseen) is not drawn.
        const boxPx = {H1: 12, P: 13, BUTTON: 11};
        const designed = (e) => {
            if (e.closest("dialog"))
                return boxPx[e.tagName];
            for (let at = e; at; at = at.parentElement) {
                const px = /([\d.]+)px/.exec(at.style.fontSize);
                if (px)
                    return parseFloat(px[1]);
            }
            return 0;
        };
        const texts = [...document.querySelectorAll(
            "main .label, main button, main .choice > span, main input[type=text], " +
            "main textarea, dialog[open] h1, dialog[open] p:not(.unseen), dialog[open] button")]
            .filter((e) => shown(e) && name(e) !== "")
            .map((e) => ({name: name(e).slice(0, 40), designed: designed(e),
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

// Every text at least its designed size times `least`, and every target at least `target`
// pixels each way; the page no wider than the window.
export function assertSizes(sizes, {least = 1, target = 0} = {}) {
    assert.ok(sizes.texts.length > 0 && sizes.targets.length > 0, JSON.stringify(sizes));
    const small = sizes.texts.filter((t) => t.designed === 0 ||
                                            t.px < t.designed * least - 0.01);
    assert.deepEqual(small, [], `texts under ${least} times their designed size`);
    const tiny = sizes.targets.filter((t) => t.width < target - 0.01 || t.height < target - 0.01);
    assert.deepEqual(tiny, [], `targets under ${target} x ${target} pixels`);
    assert.ok(sizes.pageWidth <= sizes.width, `the page ${sizes.pageWidth} pixels wide`);
}

// The texts that are not drawn whole: out of their control's rectangle, of the form's or of the
// window's width, under another control, or scrolled in their box.
export async function cutTexts(pupil) {
    return await pupil.page.evaluate(() => {
        const shown = (e) => e.getClientRects().length > 0;
        const textOf = (e) => e.matches(".choice") ? e.querySelector("span") : e;
        const extent = (e) => {
            const range = document.createRange();
            range.selectNodeContents(textOf(e));
            return range.getBoundingClientRect();
        };
        const within = (inner, outer) => inner.left >= outer.left - 1 &&
            inner.right <= outer.right + 1 && inner.top >= outer.top - 1 &&
            inner.bottom <= outer.bottom + 1;
        const meet = (a, b) => Math.min(a.right, b.right) - Math.max(a.left, b.left) > 1 &&
                               Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top) > 1;
        const form = document.querySelector("main");
        const formBox = form.getBoundingClientRect();
        const page = {left: 0, right: innerWidth, top: -Infinity, bottom: Infinity};
        const controls = [...form.querySelectorAll("[data-control]")].filter(shown);
        const cut = [];
        for (const control of controls) {
            const name = (control.getAttribute("aria-label") || control.textContent).trim();
            if (control.matches("input, textarea")) {
                if (control.scrollWidth > control.clientWidth + 1)
                    cut.push(`${name}: scrolled`);
                continue;
            }
            if (name === "")
                continue;
            const text = extent(control);
            if (!within(text, control.getBoundingClientRect()))
                cut.push(`${name}: out of its control`);
            if (!within(text, formBox) || !within(text, page))
                cut.push(`${name}: out of the form or the window`);
            // Under a control, or over another label's text.
            for (const other of controls) {
                if (other === control || other.contains(control) || control.contains(other))
                    continue;
                const area = other.matches(".label") ? extent(other)
                                                     : other.getBoundingClientRect();
                if (meet(text, area))
                    cut.push(`${name}: under ${other.getAttribute("aria-label") ||
                                               other.textContent.trim()}`);
            }
        }
        const dialog = document.querySelector("dialog[open]");
        if (dialog) {
            const box = dialog.getBoundingClientRect();
            const view = window.visualViewport;
            const seen = view ? {left: view.offsetLeft, right: view.offsetLeft + view.width,
                                 top: view.offsetTop, bottom: view.offsetTop + view.height}
                              : {left: 0, right: innerWidth, top: 0, bottom: innerHeight};
            for (const e of dialog.querySelectorAll("h1, p:not([hidden]), button")) {
                const text = extent(e);
                if (!within(text, box) || !within(text, seen))
                    cut.push(`the box's ${e.textContent}: out of the box or of sight`);
            }
        }
        return cut;
    });
}

// WCAG's contrast ratio of two sRGB colours, given as [r, g, b] of 0 to 255.
export function contrast(a, b) {
    const luminance = ([r, g, b]) => {
        const linear = (c) => {
            const v = c / 255;
            return v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4;
        };
        return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
    };
    const [light, dark] = [luminance(a), luminance(b)].sort((x, y) => y - x);
    return (light + 0.05) / (dark + 0.05);
}

// For each rectangle, in the page's CSS pixels (the viewport's with `inView`), the highest
// contrast against `face` of the pixels on its edge (2 pixels each side of it), read from a
// screenshot of the page, or of the viewport, in a page of the browser's own.
export async function edgeContrasts(pupil, browser, rectangles, face, inView) {
    const png = await pupil.page.screenshot({encoding: "base64", fullPage: !inView});
    const ratio = await pupil.page.evaluate(() => devicePixelRatio);
    const reader = await browser.newPage();
    const edges = await reader.evaluate(async (png, rectangles, ratio) => {
        const image = new Image();
        image.src = `data:image/png;base64,${png}`;
        await image.decode();
        const canvas = document.createElement("canvas");
        canvas.width = image.width;
        canvas.height = image.height;
        const context = canvas.getContext("2d");
        context.drawImage(image, 0, 0);
        const {data} = context.getImageData(0, 0, image.width, image.height);
        return rectangles.map(({x, y, width, height}) => {
            const colours = [];
            const at = (px, py) => {
                const cx = Math.round(px * ratio);
                const cy = Math.round(py * ratio);
                if (cx >= 0 && cy >= 0 && cx < image.width && cy < image.height) {
                    const i = (cy * image.width + cx) * 4;
                    colours.push([data[i], data[i + 1], data[i + 2]]);
                }
            };
            for (let d = -2; d <= 2; d += 0.5) {
                for (let px = x; px <= x + width; px += 1 / ratio) {
                    at(px, y + d);
                    at(px, y + height + d);
                }
                for (let py = y; py <= y + height; py += 1 / ratio) {
                    at(x + d, py);
                    at(x + width + d, py);
                }
            }
            return colours;
        });
    }, png, rectangles, ratio);
    await reader.close();
    return edges.map((colours) => Math.max(...colours.map((c) => contrast(c, face))));
}
