// The form's scale on a screen and its column, from numbers alone (platform/web/page/layout.js):
// each row a screen or a set of controls, and where the form or each control goes.

import assert from "node:assert/strict";
import fs from "node:fs";
import {describe, it} from "node:test";
import vm from "node:vm";

const layout = {};
vm.createContext(layout);
vm.runInContext(fs.readFileSync(new URL("../../platform/web/page/layout.js", import.meta.url),
                                "utf8"), layout);
const designed = JSON.parse(fs.readFileSync(new URL("../cases/window.json", import.meta.url), "utf8"));
const [formWidth, formHeight] = designed.client;
const form = {width: formWidth, height: formHeight};

describe("the form's scale", () => {
    const rows = [
        {name: "a mouse's screen with room", view: [1024, 768], coarse: false,
         scale: 1, narrow: false, boxScale: 1},
        {name: "a mouse's window just wide enough", view: [520, 600], coarse: false,
         scale: 520 / formWidth, narrow: false, boxScale: 1},
        {name: "a mouse's window too narrow to read", view: [400, 600], coarse: false,
         scale: 400 / formWidth, narrow: true, boxScale: 1},
        {name: "a tablet on its side, filled", view: [1024, 768], coarse: true,
         scale: 1024 / formWidth, narrow: false, boxScale: 1024 / formWidth},
        {name: "a phone on its side", view: [740, 360], coarse: true,
         scale: 360 / formHeight, narrow: false, boxScale: 1},
        {name: "a phone on its side with its keyboard open keeps a finger's size",
         view: [740, 250], coarse: true, scale: 0.9, narrow: false, boxScale: 1},
        {name: "a phone held upright", view: [390, 844], coarse: true,
         scale: 390 / formWidth, narrow: true, boxScale: 1},
        {name: "texts spaced by a reader's style sheet", view: [1024, 768], coarse: false,
         spaced: true, scale: 1, narrow: true, boxScale: 1},
        {name: "texts spaced on a tablet", view: [1024, 768], coarse: true, spaced: true,
         scale: 1024 / formWidth, narrow: true, boxScale: 1},
    ];
    for (const row of rows) {
        it(row.name, () => {
            const [width, height] = row.view;
            const got = layout.formScale(form, {width, height}, row.coarse, Boolean(row.spaced));
            assert.deepEqual({...got}, {scale: row.scale, narrow: row.narrow,
                                        boxScale: row.boxScale});
        });
    }
});

// Controls as [name, left, top, width, height], shown unless named with a trailing "-", a radio
// button where named with a leading "o"; the column as the names in their order, the group's
// radio buttons in brackets in theirs, and what is beneath another.
function column(controls) {
    const parsed = controls.map(([name, left, top, width, height]) => ({
        name: name.replace(/-$/, "").replace(/^\*/, ""), left, top, width, height, shown: !name.endsWith("-"),
        radio: name.startsWith("*")}));
    const hasGroup = parsed.some((control) => control.radio);
    const places = layout.columnPlaces(parsed, hasGroup);
    const ordered = (filter) => parsed.map((control, place) => ({control, place}))
        .filter(({control, place}) => filter(control) && places.order[place] !== undefined)
        .sort((a, b) => places.order[a.place] - places.order[b.place]);
    const radios = ordered((control) => control.radio).map(({control}) => control.name);
    const items = ordered((control) => !control.radio)
        .map(({control, place}) => ({name: control.name, order: places.order[place]}));
    if (places.group?.order !== undefined)
        items.push({name: `[${radios.join(" ")}]`, order: places.group.order});
    return {
        order: items.sort((a, b) => a.order - b.order).map((item) => item.name),
        beneath: parsed.filter((control, place) => places.beneath[place]).map((c) => c.name),
        groupBeneath: places.group?.beneath ?? null,
    };
}

describe("the column", () => {
    const rows = [
        {name: "controls overlapping by half make one line, read from the left",
         controls: [["right", 100, 0, 50, 20], ["left", 0, 10, 50, 20]],
         order: ["left", "right"], beneath: [], groupBeneath: null},
        {name: "controls overlapping by less than half are two lines, the higher first",
         controls: [["lower", 0, 11, 50, 20], ["higher", 100, 0, 50, 20]],
         order: ["higher", "lower"], beneath: [], groupBeneath: null},
        {name: "a later control over an earlier one hides it; a hidden or earlier one does not",
         controls: [["under", 10, 10, 20, 20], ["kept", 100, 10, 20, 20],
                    ["cover", 0, 0, 200, 100], ["hidden cover-", 90, 0, 50, 50]],
         order: ["cover"], beneath: ["under", "kept"], groupBeneath: null},
        {name: "a control within a hidden one's place is drawn",
         controls: [["inside", 10, 10, 20, 20], ["hidden-", 0, 0, 200, 100]],
         order: ["inside"], beneath: [], groupBeneath: null},
        {name: "the radio buttons stay together, from the top, where their group's place is",
         controls: [["*Low", 0, 40, 50, 20], ["*High", 0, 20, 50, 20], ["beside", 100, 30, 50, 20],
                    ["above", 0, 0, 50, 10]],
         order: ["above", "[High Low]", "beside"], beneath: [], groupBeneath: false},
        {name: "the group with no radio button drawn is beneath",
         controls: [["*Covered", 10, 10, 20, 20], ["cover", 0, 0, 100, 100]],
         order: ["cover"], beneath: ["Covered"], groupBeneath: true},
    ];
    for (const row of rows) {
        it(row.name, () => {
            assert.deepEqual(column(row.controls),
                             {order: row.order, beneath: row.beneath,
                              groupBeneath: row.groupBeneath});
        });
    }

    // The window as designed, as the program builds it at start and with the course reminder
    // shown over the rest.
    const windowRows = [
        {name: "the window at start", shown: (control) => control.shown,
         order: ["Label2", "Label3", "Label6", "Label1", "[add soust mix alg]", "Button3",
                 "Button2", "Button1", "op", "help"]},
        {name: "the course reminder over the rest",
         shown: (control) => control.shown || ["Memo", "quithelp"].includes(control.name),
         order: ["Memo", "quithelp"]},
    ];
    for (const row of windowRows) {
        it(row.name, () => {
            const controls = designed.controls.map((control) => {
                const [left, top, width, height] = control.bounds;
                const name = (control.kind === "radio" ? "*" : "") + control.name;
                return [name + (row.shown(control) ? "" : "-"), left, top, width ?? 0,
                        height ?? 0];
            });
            const got = column(controls);
            assert.deepEqual(got.order, row.order);
        });
    }
});
