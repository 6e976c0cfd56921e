// The page's script (page.js, as page.py joins it) on a real DOM, Debian's jsdom, called as the
// program calls it: what answers the document's, the window's and the media queries' events,
// the frames after a box, and the tab order with controls hidden or out of it.
//
// CALSIGNO_PAGE_SCRIPT names the joined script (ctest gives it).

import assert from "node:assert/strict";
import {describe, it} from "node:test";
import {setTimeout as sleep} from "node:timers/promises";

import {openPage, runPage} from "./document.mjs";

const pageJs = process.env.CALSIGNO_PAGE_SCRIPT;
assert.ok(pageJs, "CALSIGNO_PAGE_SCRIPT names the page's script");

// The program's kinds, in the order of its script::Kind.
const Kind = {label: 0, button: 1, radio: 2, checkbox: 3, edit: 4, memo: 5};

// A page with a small form of the program's: its controls as [kind, text, left, top, width,
// height], all in the tab order in that order but the labels; the program's calls back recorded.
function formPage(controls, options = {}) {
    const page = openPage(options);
    const calls = [];
    page.window.Module = {
        _calsignoClick: (pointer) => calls.push(["click", pointer]),
        _calsignoToggled: (pointer) => calls.push(["toggled", pointer]),
        _calsignoFitBox: (...args) => calls.push(["fit", ...args]),
    };
    runPage(page, {pageJs});
    // A binding of the script's, not a property of its window.
    const calsigno = page.run("calsigno", "calsigno");
    calsigno.setClientSize(561, 384);
    calsigno.setFont(["Comic Sans MS", "Comic Neue"], 11);
    const numbers = controls.map(([kind, text, ...bounds]) => {
        const control = calsigno.create(Kind[kind], text);
        calsigno.setBounds(control, ...bounds);
        if (kind === "button")
            calsigno.onClick(control, control);
        return control;
    });
    calsigno.setTabOrder(numbers.filter((n) => controls[n][0] !== "label"));
    const element = (control) => {
        const e = page.document.querySelector(`[data-control="${control}"]`);
        return e.querySelector("input") || e;
    };
    return {...page, calsigno, calls, element};
}

function key(page, target, name, options = {}) {
    const event = new page.window.KeyboardEvent("keydown",
                                                {key: name, bubbles: true, cancelable: true,
                                                 ...options});
    target.dispatchEvent(event);
    return event.defaultPrevented;
}

const frames = (page, count) => new Promise((resolve) => {
    const next = (left) => left === 0 ? resolve()
        : page.window.requestAnimationFrame(() => next(left - 1));
    next(count);
});

describe("the keyboard's round", () => {
    const controls = [["label", "Question", 10, 10, 100, 20], ["button", "Un", 10, 40, 80, 25],
                      ["radio", "A", 10, 70, 80, 17], ["radio", "B", 10, 90, 80, 17],
                      ["button", "Deux", 10, 120, 80, 25], ["edit", "", 100, 40, 50, 25],
                      ["button", "Trois", 10, 150, 80, 25]];
    // Each row: the controls hidden and the radio button that keeps the group's stop; from the
    // control that has the keyboard, where Tab, Shift+Tab and the program's "next" take it.
    const rows = [
        {name: "all shown: Tab on the last goes round to the first", hidden: [], stop: 2,
         from: 6, tab: 1, shiftTab: null, after: 1},
        {name: "Shift+Tab on the first goes round to the last", hidden: [], stop: 2,
         from: 1, tab: null, shiftTab: 6, after: 2},
        {name: "a hidden last control: the one before it is the last", hidden: [6], stop: 2,
         from: 5, tab: 1, shiftTab: null, after: 1},
        {name: "a hidden first control: Shift+Tab on the next goes round", hidden: [1], stop: 3,
         from: 3, tab: null, shiftTab: 6, after: 4},
        {name: "the radio button out of the stop is passed over", hidden: [], stop: 3,
         from: 1, tab: null, shiftTab: 6, after: 3},
    ];
    for (const row of rows) {
        it(row.name, () => {
            const page = formPage(controls);
            for (const control of row.hidden)
                page.calsigno.setVisible(control, false);
            page.calsigno.setTabStop(2, row.stop === 2);
            page.calsigno.setTabStop(3, row.stop === 3);
            page.calsigno.show();
            const from = page.element(row.from);
            from.focus();
            assert.equal(key(page, from, "Tab"), row.tab !== null, "Tab kept from the browser");
            if (row.tab !== null)
                assert.equal(page.document.activeElement, page.element(row.tab));
            from.focus();
            assert.equal(key(page, from, "Tab", {shiftKey: true}), row.shiftTab !== null,
                         "Shift+Tab kept from the browser");
            if (row.shiftTab !== null)
                assert.equal(page.document.activeElement, page.element(row.shiftTab));
            page.calsigno.keyboardAfter(row.from);
            assert.equal(page.document.activeElement, page.element(row.after));
            page.window.close();
        });
    }
});

describe("the keyboard back after a box", () => {
    const controls = [["button", "Valider", 10, 10, 80, 25], ["button", "Aide", 10, 40, 80, 25]];
    it("goes back to the control it had, two frames and a moment after the box closes",
       async () => {
        const page = formPage(controls);
        page.calsigno.show();
        page.element(1).focus();
        page.calsigno.showBox(false, "Calsigno", ["Bravo"], "Bravo");
        const ok = page.document.getElementById("calsigno-box-ok");
        assert.equal(page.document.activeElement, ok);
        ok.click();
        await sleep(0);
        assert.notEqual(page.document.activeElement, page.element(1),
                        "the keyboard waits on a place that says nothing");
        await frames(page, 2);
        await sleep(200);
        assert.equal(page.document.activeElement, page.element(1));
        page.window.close();
    });
    it("goes back at once when a key is pressed meanwhile", async () => {
        const page = formPage(controls);
        page.calsigno.show();
        page.element(0).focus();
        page.calsigno.showBox(true, "Calsigno", ["Erreur"], "Erreur");
        page.document.getElementById("calsigno-box-ok").click();
        await sleep(0);
        key(page, page.document.activeElement, "Tab");
        assert.equal(page.document.activeElement, page.element(0));
        page.window.close();
    });
    it("goes to the next box first, and back once the last closes", async () => {
        const page = formPage(controls);
        page.calsigno.show();
        page.element(1).focus();
        page.calsigno.showBox(false, "Calsigno", ["Un"], "Un");
        page.calsigno.showBox(false, "Calsigno", ["Deux"], "Deux");
        const ok = page.document.getElementById("calsigno-box-ok");
        ok.click();
        await sleep(0);
        assert.equal(page.document.getElementById("calsigno-box-drawn").textContent, "Deux");
        assert.equal(page.document.activeElement, ok);
        ok.click();
        await sleep(0);
        await frames(page, 2);
        await sleep(200);
        assert.equal(page.document.activeElement, page.element(1));
        page.window.close();
    });
});

describe("the page's own listeners", () => {
    const controls = [["button", "Nouveau calcul", 10, 10, 80, 25]];
    it("fills a touch screen, and goes back to the form's size once the pointer is a mouse",
       () => {
        const page = formPage(controls, {media: ["(pointer: coarse)"], width: 1122, height: 1000});
        page.calsigno.show();
        const frame = page.document.querySelector(".frame");
        assert.equal(frame.style.width, "1122px");
        const box = page.document.getElementById("calsigno-box");
        assert.equal(box.style.getPropertyValue("--box-scale"), "2");
        page.setMedia("(pointer: coarse)", false);
        assert.equal(frame.style.width, "561px");
        assert.equal(box.style.getPropertyValue("--box-scale"), "1");
        page.window.close();
    });
    it("puts the controls in one column once a reader's style sheet spaces the texts", () => {
        const page = formPage(controls);
        page.calsigno.show();
        const root = page.document.documentElement;
        assert.equal(root.classList.contains("narrow"), false);
        const style = page.document.createElement("style");
        style.textContent = "* { letter-spacing: 0.12em; }";
        page.document.head.append(style);
        page.resized();
        assert.equal(root.classList.contains("narrow"), true);
        assert.equal(page.document.querySelector(".frame").style.getPropertyValue("--text-scale"),
                     String(16 / 11));
        page.window.close();
    });
    it("gives the program's first control the keyboard when the page is entered", async () => {
        const page = formPage(controls);
        page.calsigno.setActiveControl(0);
        page.calsigno.show();
        page.document.activeElement.blur();
        page.window.dispatchEvent(new page.window.FocusEvent("focus"));
        await sleep(0);
        assert.equal(page.document.activeElement, page.element(0));
        page.window.close();
    });
    it("keeps a press made on the form the page carries, and makes it again once the program runs",
       async () => {
        const drawn = formPage(controls);
        drawn.calsigno.show();
        const carried = drawn.document.getElementById("calsigno").innerHTML;
        drawn.window.close();
        const page = formPage(controls, {carried});
        page.element(0).click();
        assert.deepEqual(page.calls, []);
        page.calsigno.show();
        await sleep(0);
        assert.deepEqual(page.calls, [["click", 0]]);
        page.window.close();
    });
    it("shows a hint where the pointer rests, and hides it at a key", async () => {
        const page = formPage(controls);
        page.calsigno.show();
        page.calsigno.setHint(0, "Un autre calcul", 10, 5000);
        const hint = page.document.getElementById("calsigno-hint");
        const rest = new page.window.MouseEvent("pointermove", {clientX: 20, clientY: 20});
        Object.defineProperty(rest, "pointerType", {value: "mouse"});
        page.element(0).dispatchEvent(rest);
        await sleep(50);
        assert.equal(hint.hidden, false);
        assert.equal(hint.textContent, "Un autre calcul");
        key(page, page.document.body, "a");
        assert.equal(hint.hidden, true);
        page.window.close();
    });
});
