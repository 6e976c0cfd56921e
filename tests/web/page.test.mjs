// The page's script (page.js, as page.py joins it) on a real DOM, Debian's jsdom, called as the
// program calls it: what answers the document's, the window's and the media queries' events,
// the frames after a box, Tab handed to the program, the controls' stacking and descriptions.
//
// CALSIGNO_PAGE_SCRIPT names the joined script (ctest gives it).

import assert from "node:assert/strict";
import {describe, it} from "node:test";
import {setTimeout as sleep} from "node:timers/promises";

import {openPage, runPage} from "./document.mjs";

const pageJs = process.env.CALSIGNO_PAGE_SCRIPT;
assert.ok(pageJs, "CALSIGNO_PAGE_SCRIPT names the page's script");

// The layer's kinds, in the order of its TControlKind.
const Kind = {label: 0, button: 1, radio: 2, checkbox: 3, edit: 4, memo: 5};

// A page with a small form of the program's: its controls as [kind, text, left, top, width,
// height], all in the tab order in that order but the labels, each control's native part the
// number nativeBase + its number; the program's calls back recorded.
const nativeBase = 100;

function formPage(controls, options = {}) {
    const page = openPage(options);
    const calls = [];
    page.window.Module = {
        _calsignoClick: (pointer) => calls.push(["click", pointer]),
        _calsignoToggled: (pointer) => calls.push(["toggled", pointer]),
        _calsignoTab: (pointer, backwards) => calls.push(["tab", pointer, backwards]),
        _calsignoFitBox: (...args) => calls.push(["fit", ...args]),
    };
    runPage(page, {pageJs});
    // A binding of the script's, not a property of its window.
    const calsigno = page.run("calsigno", "calsigno");
    calsigno.setClientSize(561, 384);
    calsigno.setFont(["Comic Sans MS", "Comic Neue"], 11);
    const numbers = controls.map(([kind, text, ...bounds], place) => {
        const control = calsigno.create(Kind[kind], text, nativeBase + place);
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
                      ["radio", "A", 10, 70, 80, 17], ["edit", "", 100, 40, 50, 25]];
    // Each row: the control that has the keyboard and the key; the program is asked where it
    // goes, from the control's native part, and the browser moves nothing by itself.
    const rows = [
        {name: "Tab on a button", from: 1, shiftKey: false},
        {name: "Shift+Tab on a box", from: 3, shiftKey: true},
        {name: "Tab on a radio button, from its input", from: 2, shiftKey: false},
    ];
    for (const row of rows) {
        it(row.name, () => {
            const page = formPage(controls);
            page.calsigno.show();
            const from = page.element(row.from);
            from.focus();
            assert.equal(key(page, from, "Tab", {shiftKey: row.shiftKey}), true,
                         "Tab kept from the browser");
            assert.deepEqual(page.calls, [["tab", nativeBase + row.from, row.shiftKey]]);
            assert.equal(page.document.activeElement, from);
            page.window.close();
        });
    }
    it("leaves Tab with a modifier, and Tab before the program runs, to the browser", () => {
        const drawn = formPage(controls);
        drawn.calsigno.show();
        const carried = drawn.document.getElementById("calsigno").innerHTML;
        assert.equal(key(drawn, drawn.element(1), "Tab", {ctrlKey: true}), false);
        drawn.window.close();
        const page = openPage({carried});
        runPage(page, {pageJs});
        const button = page.document.querySelector("[data-control=\"1\"]");
        button.focus();
        assert.equal(key(page, button, "Tab"), false);
        page.window.close();
    });
    it("gives the keyboard where the program says, a box with its whole text selected", () => {
        const page = formPage(controls);
        page.calsigno.show();
        page.calsigno.setText(3, "-12");
        page.calsigno.tabTo(3);
        const box = page.element(3);
        assert.equal(page.document.activeElement, box);
        assert.deepEqual([box.selectionStart, box.selectionEnd], [0, 3]);
        page.calsigno.tabTo(2);
        assert.equal(page.document.activeElement, page.element(2));
        page.window.close();
    });
});

describe("the controls' stacking and descriptions", () => {
    const controls = [["label", "Question", 10, 10, 100, 20], ["button", "Un", 10, 40, 80, 25],
                      ["button", "Deux", 10, 70, 80, 25], ["label", "Note", 10, 100, 80, 20]];
    const level = (page, control) =>
        Number(page.document.querySelector(`[data-control="${control}"]`).style.zIndex);
    it("draws each control at the level the program stacks it at", () => {
        const page = formPage(controls);
        page.calsigno.show();
        page.calsigno.stackUnder(1, -1);
        page.calsigno.stackUnder(2, -1);
        page.calsigno.stackUnder(0, 1);
        page.calsigno.stackUnder(3, 1);
        assert.deepEqual([0, 3, 1, 2].map((control) => level(page, control)), [1, 2, 3, 4]);
        page.calsigno.destroy(1);
        page.calsigno.stackUnder(3, 2);
        assert.deepEqual([0, 3, 2].map((control) => level(page, control)), [1, 2, 3]);
        page.window.close();
    });
    it("holds one description for a control, the last the program gives, and none for its hint",
       () => {
        const page = formPage(controls);
        page.calsigno.show();
        page.calsigno.setHint(1, "Un autre calcul", 10, 5000);
        const button = page.element(1);
        assert.equal(button.getAttribute("aria-describedby"), null);
        page.calsigno.setDescription(1, "Calcul : 2 + 3");
        page.calsigno.setDescription(1, "Calcul : 4 - 1");
        const ids = button.getAttribute("aria-describedby").split(" ");
        assert.deepEqual(ids.map((id) => page.document.getElementById(id).textContent),
                         ["Calcul : 4 - 1"]);
        page.window.close();
    });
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
