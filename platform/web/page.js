// The page's side of the platform layer: the browser's own elements that stand for the form, its
// controls and its boxes, and the few behaviours of the program's window that a page does not
// have by itself (hints, a single tab stop for the radio buttons, the form scaled to the
// screen, or laid out in one column on a phone held upright). The program reaches it through
// the calls in script.cpp and is called back only when a button is pressed.
//
// The page carries the form as the program builds it at start, so that the browser draws it
// with the page's first bytes: the program then takes over those same elements, one by one in
// the order it creates its controls, and a button pressed before it is running is pressed again
// once it is.
"use strict";

const calsigno = (() => {
    const kinds = ["label", "button", "radio", "checkbox", "edit", "memo"];
    // The radio buttons of the one form make one group.
    const radioGroupName = "calsigno-kind";
    // Hints come up below the pointer, once it has rested on a control for as long as the
    // program says, and go again after a while.
    const hintBelowPointerPx = 20;
    // A finger's screen, and the scale under which the form is laid out in one column, however
    // the screen is pointed at; the column's texts are enlarged as a whole, the form's 11 pixels
    // to 16.
    const coarse = matchMedia("(pointer: coarse)");
    const narrowBelowScale = 0.9;
    const narrowTextScale = 16 / 11;

    const decoder = new TextDecoder();
    const encoder = new TextEncoder();
    const controls = [];
    const wantedTabIndex = new Map();
    const root = document.getElementById("calsigno");
    const carried = root.querySelector(".frame");
    const frame = carried || document.createElement("div");
    const form = carried ? carried.querySelector(".form") : document.createElement("main");
    // The window's caption heads the page, as its title bar does on the desktop; the form
    // draws no title bar, so it is heard and not seen.
    const heading = carried ? form.querySelector("h1") : document.createElement("h1");
    if (!carried) {
        frame.className = "frame";
        form.className = "form";
        heading.className = "unseen";
        heading.id = "calsigno-caption";
        form.setAttribute("aria-labelledby", heading.id);
        form.append(heading);
        frame.append(form);
    }
    // The radio buttons in a group of their own, which a screen reader names with its question
    // before the choices; it has no box of its own, so they stay where they are on the form.
    let group = form.querySelector(".group");
    let formWidth = parseFloat(form.style.width) || 0;
    let formHeight = parseFloat(form.style.height) || 0;
    let activeControl = -1;
    let shown = false;

    // The buttons pressed on the drawn form before the program was running, in their order.
    const early = [];
    form.addEventListener("click", (event) => {
        const button = shown ? null : event.target.closest("button");
        if (!button)
            return;
        early.push(button);
        event.stopImmediatePropagation();
    }, true);

    // The element that takes the keyboard and that a screen reader names: for a radio button or
    // the check box, its input inside the label that spans the whole rectangle.
    function focusable(element) {
        return element.querySelector("input") || element;
    }

    // The element the page already has for the control created in that place, else a new one.
    function create(kind, text) {
        const place = controls.length;
        let element = form.querySelector(`[data-control="${place}"]`);
        if (!element || element.dataset.kind !== kinds[kind]) {
            element?.remove();
            element = build(kind);
            element.dataset.control = String(place);
            element.dataset.kind = kinds[kind];
            // A later control above an earlier one, as they were created, whatever their
            // places in the document, which follow the tab order.
            if (kinds[kind] !== "label")
                element.style.zIndex = String(place + 1);
            if (kinds[kind] === "radio")
                radioGroup().append(element);
            else
                form.append(element);
        }
        const caption = element.matches(".choice") ? element.querySelector("span") : element;
        if (!element.matches("input, textarea"))
            caption.textContent = text;
        controls.push(element);
        return place;
    }

    function build(kind) {
        let element;
        switch (kinds[kind]) {
        case "label":
            element = document.createElement("span");
            element.className = "label";
            break;
        case "button":
            element = document.createElement("button");
            element.type = "button";
            break;
        case "radio":
        case "checkbox": {
            element = document.createElement("label");
            element.className = "choice";
            const input = document.createElement("input");
            input.type = kinds[kind];
            if (input.type === "radio")
                input.name = radioGroupName;
            element.append(input, document.createElement("span"));
            break;
        }
        case "edit":
            element = document.createElement("input");
            element.type = "text";
            break;
        case "memo":
            element = document.createElement("textarea");
            break;
        }
        if (element.matches("input, textarea")) {
            // Answers are typed exactly as the pupil means them: a phone's keyboard would
            // otherwise capitalise or correct them.
            element.spellcheck = false;
            element.autocomplete = "off";
            element.setAttribute("autocapitalize", "off");
            element.setAttribute("autocorrect", "off");
        }
        return element;
    }

    function radioGroup() {
        if (!group) {
            group = document.createElement("div");
            group.className = "group";
            group.setAttribute("role", "radiogroup");
            form.append(group);
        }
        return group;
    }

    // The question the radio buttons answer is the label the program names.
    function nameRadioGroup(control) {
        const question = controls[control];
        question.id ||= `calsigno-label-${control}`;
        radioGroup().setAttribute("aria-labelledby", question.id);
    }

    function onClick(control, pointer) {
        // Enter and Space on a focused button, a click and a tap all come as a click.
        controls[control].addEventListener("click", () => Module._calsignoClick(pointer));
    }

    // A radio button's change, whichever way it came, goes to the program.
    function onToggled(control, pointer) {
        focusable(controls[control]).addEventListener("change",
                                                      () => Module._calsignoToggled(pointer));
    }

    function setBounds(control, left, top, width, height) {
        layOutLater();
        const style = controls[control].style;
        style.left = left + "px";
        style.top = top + "px";
        style.width = width + "px";
        style.height = height + "px";
    }

    // The size at the form's own scale, whichever scale its texts are drawn at.
    function contentSize(control) {
        const element = controls[control];
        element.style.width = "";
        element.style.height = "";
        const scale = textScale();
        return [Math.ceil(element.offsetWidth / scale), Math.ceil(element.offsetHeight / scale)];
    }

    // Whether the controls stand in one column (see fit).
    function inColumn() {
        return document.documentElement.classList.contains("narrow");
    }

    function textScale() {
        return inColumn() ? narrowTextScale : 1;
    }

    // A font's designed height, which the column enlarges.
    function fontSize(pixels) {
        return `calc(${pixels}px * var(--text-scale))`;
    }

    function setVisible(control, visible) {
        controls[control].hidden = !visible;
        layOutLater();
    }

    function hasKeyboard(control) {
        return controls[control].contains(document.activeElement);
    }

    function keyboardAfter(control) {
        focusAfter(focusable(controls[control]));
    }

    function tabbable() {
        return controls.map(focusable)
            .filter((element) => wantedTabIndex.has(element) && element.tabIndex >= 0 &&
                                 !element.closest("[hidden]"))
            .sort((a, b) => wantedTabIndex.get(a) - wantedTabIndex.get(b));
    }

    function focusAfter(element) {
        const order = tabbable();
        const wanted = wantedTabIndex.get(element);
        const next = order.find((e) => wantedTabIndex.get(e) > wanted) || order[0];
        if (next)
            next.focus();
    }

    // The keyboard's round goes from the last control back to the first, as in the program's
    // window, rather than out to the browser's own bar (F6 reaches that).
    form.addEventListener("keydown", (event) => {
        if (event.key !== "Tab" || event.altKey || event.ctrlKey || event.metaKey)
            return;
        const order = tabbable();
        const current = order.indexOf(document.activeElement);
        const end = event.shiftKey ? 0 : order.length - 1;
        if (order.length === 0 || current !== end)
            return;
        event.preventDefault();
        order[event.shiftKey ? order.length - 1 : 0].focus();
    });

    // The radio buttons keep the one stop the program gives their group; the arrows move
    // within it.
    function setTabOrder(order) {
        order.forEach((control, place) => {
            const element = focusable(controls[control]);
            wantedTabIndex.set(element, place);
            if (element.name !== radioGroupName)
                element.tabIndex = 0;
        });
        arrange();
    }

    function setTabStop(control, stop) {
        focusable(controls[control]).tabIndex = stop ? 0 : -1;
        arrange();
    }

    // The browser's Tab follows the document: the controls go in it in the tab order, the
    // radio buttons' group at the place of its stop, after the texts, which take no keyboard.
    function arrange() {
        const place = (element) => {
            const target = element === group
                ? [...group.querySelectorAll("input")].find((radio) => radio.tabIndex >= 0)
                : focusable(element);
            return target && wantedTabIndex.has(target) ? wantedTabIndex.get(target) : -1;
        };
        const items = controls.filter((element) => element.parentElement === form);
        if (group)
            items.push(group);
        const texts = items.filter((element) => place(element) < 0);
        const ordered = items.filter((element) => place(element) >= 0)
            .sort((a, b) => place(a) - place(b));
        const wanted = [heading, ...texts, ...ordered];
        // Moving an element takes the keyboard from it: the one that has it stays where it is,
        // the others go around it.
        const held = Math.max(0, wanted.findIndex((e) => e.contains(document.activeElement)));
        for (let i = held - 1; i >= 0; --i) {
            if (wanted[i].nextElementSibling !== wanted[i + 1])
                wanted[i + 1].before(wanted[i]);
        }
        for (let i = held + 1; i < wanted.length; ++i) {
            if (wanted[i - 1].nextElementSibling !== wanted[i])
                wanted[i - 1].after(wanted[i]);
        }
    }

    function setText(control, text) {
        const element = controls[control];
        if (element.matches("input, textarea"))
            element.value = text;
        else
            element.textContent = text;
    }

    function getText(control) {
        const element = controls[control];
        return element.matches("input, textarea") ? element.value : element.textContent;
    }

    const descriptions = document.getElementById("calsigno-descriptions");
    const hint = document.getElementById("calsigno-hint");
    let hintTimer = 0;
    let hintOwner = null;

    function hideHint() {
        clearTimeout(hintTimer);
        hint.hidden = true;
        hintOwner = null;
    }

    // A control's descriptions, its hint and what it is for, each an element of their own that
    // aria-describedby names.
    function describe(control, kind, text) {
        const id = `calsigno-${kind}-${control}`;
        let description = document.getElementById(id);
        if (!description) {
            description = document.createElement("span");
            description.id = id;
            descriptions.append(description);
            const target = focusable(controls[control]);
            const ids = (target.getAttribute("aria-describedby") || "").split(" ");
            target.setAttribute("aria-describedby", ids.concat(id).join(" ").trim());
        }
        description.textContent = text;
    }

    // A polite live region: screen readers say what comes into it once they are done.
    const announcement = document.getElementById("calsigno-announcement");
    function announce(text) {
        // The same text again is a change too, for the same exercise drawn twice.
        announcement.textContent = announcement.textContent === text ? "" : text;
        if (announcement.textContent !== text) {
            requestAnimationFrame(() => {
                if (!dialog.open)
                    announcement.textContent = text;
            });
        }
    }

    function setHint(control, text, delayMs, durationMs) {
        const element = controls[control];
        describe(control, "hint", text);

        let done = false;
        const rest = (event) => {
            if (event.pointerType !== "mouse" || done)
                return;
            clearTimeout(hintTimer);
            hintTimer = setTimeout(() => {
                done = true;
                hintOwner = element;
                hint.textContent = text;
                hint.hidden = false;
                const x = Math.min(event.clientX, innerWidth - hint.offsetWidth);
                const y = Math.min(event.clientY + hintBelowPointerPx,
                                   innerHeight - hint.offsetHeight);
                hint.style.left = Math.max(0, x) + "px";
                hint.style.top = Math.max(0, y) + "px";
                hintTimer = setTimeout(hideHint, durationMs);
            }, delayMs);
        };
        element.addEventListener("pointerenter", rest);
        element.addEventListener("pointermove", rest);
        element.addEventListener("pointerleave", () => {
            done = false;
            clearTimeout(hintTimer);
            if (hintOwner === element)
                hideHint();
        });
        element.addEventListener("pointerdown", () => {
            done = true;
            hideHint();
        });
    }
    document.addEventListener("keydown", hideHint, true);

    // With a mouse, the form at its own size where the screen has room, else scaled down as a
    // whole to fit. On a touch screen it grows to fill the screen, keeping its proportions, so
    // that every target is larger under a finger, and its boxes grow with it. Where the form
    // would be drawn under narrowBelowScale, too small to read or to hit (a phone held upright, a
    // window zoomed in), its controls go in one column instead; so they do where a reader's own
    // style sheet spaces the texts wider than the form was laid out for. The window's size, which
    // the page never overflows, is known without laying it out.
    function fit() {
        if (formWidth === 0)
            return;
        const across = innerWidth / formWidth;
        const room = Math.min(across, innerHeight / formHeight);
        // A screen too low for a finger's size (a phone on its side with its keyboard open)
        // keeps that size, and the page scrolls.
        const scale = coarse.matches ? Math.max(room, Math.min(across, narrowBelowScale))
                                     : Math.min(1, room);
        const narrow = scale < narrowBelowScale || spaced();
        document.documentElement.classList.toggle("narrow", narrow);
        if (narrow) {
            frame.style.width = "";
            frame.style.height = "";
            form.style.transform = "";
        } else {
            frame.style.width = formWidth * scale + "px";
            frame.style.height = formHeight * scale + "px";
            form.style.transform = scale !== 1 ? `scale(${scale})` : "";
        }
        const boxScale = coarse.matches && !narrow ? Math.max(1, scale) : 1;
        dialog.style.setProperty("--box-scale", String(boxScale));
        layOut();
        keepTypingInSight();
        placeBox();
    }

    // The form's places hold its texts as designed, most within a few pixels: letters, words or
    // lines spaced otherwise by a reader's style sheet (as WCAG's text spacing asks a page to
    // bear) would be cut, or run under the next control, the answer typed in its box as much as
    // "Nouveau calcul"; a place grown would run under its neighbour.
    function spaced() {
        const texts = [...form.querySelectorAll("[data-control]")].map(
            (e) => e.matches(".choice") ? e.querySelector("span") : e);
        const unspaced = ["normal", "0px"];
        return [probe, ...texts].some((e) => {
            const style = getComputedStyle(e);
            return style.lineHeight !== "normal" || !unspaced.includes(style.letterSpacing) ||
                   !unspaced.includes(style.wordSpacing);
        });
    }

    let layOutPending = false;
    function layOutLater() {
        if (layOutPending || !inColumn())
            return;
        layOutPending = true;
        requestAnimationFrame(() => {
            layOutPending = false;
            layOut();
        });
    }

    // The column: the controls in the order of their places on the form, line by line (those
    // whose heights overlap by half make one line), each line from left to right; the radio
    // buttons stay together as their group. What a later control covers wholly on the form, as
    // the course reminder covers the rest, is not drawn either. The page's own elements are the
    // controls, before the program has started as after, in the order it creates them.
    function layOut() {
        layOutPending = false;
        const narrow = inColumn();
        const elements = [...form.querySelectorAll("[data-control]")]
            .sort((a, b) => a.dataset.control - b.dataset.control);
        const placed = new Map(elements.map((element) => {
            const px = (property) => parseFloat(element.style[property]) || 0;
            return [element, {left: px("left"), top: px("top"), width: px("width"),
                              height: px("height")}];
        }));
        const shownControls = elements.filter((element) => !element.hidden);
        const contains = (outer, inner) => outer.left <= inner.left && outer.top <= inner.top &&
            outer.left + outer.width >= inner.left + inner.width &&
            outer.top + outer.height >= inner.top + inner.height;
        for (const element of elements) {
            const bounds = placed.get(element);
            const beneath = narrow && !element.hidden && bounds !== undefined &&
                shownControls.some((other) => elements.indexOf(other) > elements.indexOf(element) &&
                                              contains(placed.get(other), bounds));
            element.classList.toggle("beneath", beneath);
        }
        if (!narrow) {
            for (const element of elements)
                element.style.removeProperty("order");
            group?.style.removeProperty("order");
            group?.classList.remove("beneath");
            return;
        }
        const shown = (element) => !element.hidden && !element.classList.contains("beneath");
        const items = [];
        for (const element of elements.filter((e) => e.parentElement === form && shown(e)))
            items.push({element, bounds: placed.get(element)});
        const radios = group ? elements.filter((e) => e.parentElement === group && shown(e)) : [];
        if (radios.length > 0) {
            const all = radios.map((radio) => placed.get(radio));
            const left = Math.min(...all.map((b) => b.left));
            const top = Math.min(...all.map((b) => b.top));
            items.push({element: group, bounds: {left, top,
                width: Math.max(...all.map((b) => b.left + b.width)) - left,
                height: Math.max(...all.map((b) => b.top + b.height)) - top}});
        }
        group?.classList.toggle("beneath", radios.length === 0);
        const middle = (bounds) => bounds.top + bounds.height / 2;
        items.sort((a, b) => middle(a.bounds) - middle(b.bounds));
        const lines = [];
        for (const item of items) {
            const line = lines.at(-1);
            const {top, height} = item.bounds;
            const overlap = line ? Math.min(line.bottom, top + height) - Math.max(line.top, top)
                                 : 0;
            if (line && overlap >= Math.min(height, line.bottom - line.top) / 2) {
                line.items.push(item);
                line.top = Math.min(line.top, top);
                line.bottom = Math.max(line.bottom, top + height);
            } else {
                lines.push({top, bottom: top + height, items: [item]});
            }
        }
        let order = 0;
        for (const line of lines) {
            line.items.sort((a, b) => a.bounds.left - b.bounds.left);
            for (const {element} of line.items)
                element.style.order = String(++order);
        }
        if (group) {
            radios.sort((a, b) => placed.get(a).top - placed.get(b).top);
            radios.forEach((radio, place) => { radio.style.order = String(place); });
        }
    }

    // With the on-screen keyboard open, the box being typed into and the button that takes its
    // answer, the next one in the tab order, stay in sight.
    function keepTypingInSight() {
        const box = document.activeElement;
        if (!box || !form.contains(box) || !box.matches("input[type=text]"))
            return;
        const order = tabbable();
        const button = order.slice(order.indexOf(box) + 1).find((e) => e.matches("button"));
        for (const element of [button, box])
            element?.scrollIntoView({block: "nearest", inline: "nearest"});
    }

    // The text the box draws and its place in what the pupil sees of the page, which the
    // on-screen keyboard or a pinch may have made smaller than the window, as the program
    // decides them on every platform: it measures the box here with each text it tries.
    function placeBox() {
        if (!dialog.open || !openBox)
            return;
        const view = window.visualViewport ??
                     {offsetLeft: 0, offsetTop: 0, width: innerWidth, height: innerHeight};
        // Its lines wrap within what the pupil sees, not within the page a pinch has enlarged.
        dialog.style.setProperty("--view-width", view.width + "px");
        Module._calsignoFitBox(openBox.drawn.length, Math.floor(view.offsetLeft),
                               Math.floor(view.offsetTop), Math.floor(view.width),
                               Math.floor(view.height));
    }

    // The box's outer size with that text, and where its "OK" is within it. Measured at the
    // top left, so that no edge of the page narrows it.
    function boxShape(text) {
        const style = dialog.style;
        style.inset = "auto";
        style.margin = "0";
        style.left = "0";
        style.top = "0";
        boxDrawn.textContent = openBox.drawn[text];
        const outer = dialog.getBoundingClientRect();
        const ok = boxOk.getBoundingClientRect();
        return [outer.width, outer.height, ok.left - outer.left, ok.top - outer.top, ok.width,
                ok.height].map(Math.ceil);
    }

    function placeBoxAt(text, left, top) {
        boxDrawn.textContent = openBox.drawn[text];
        dialog.style.left = left + "px";
        dialog.style.top = top + "px";
    }

    function setClientSize(width, height) {
        formWidth = width;
        formHeight = height;
        form.style.width = width + "px";
        form.style.height = height + "px";
    }

    function setFont(faces, pixels) {
        form.style.fontFamily = faces.map((face) => JSON.stringify(face)).join(", ") +
                                ", sans-serif";
        form.style.fontSize = fontSize(pixels);
    }

    function setCaption(text) {
        document.title = text;
        heading.textContent = text;
    }

    function setActiveControl(control) {
        activeControl = control;
        if (shown)
            focusable(controls[control]).focus();
    }

    function show() {
        if (frame.parentElement !== root)
            root.replaceChildren(frame);
        shown = true;
        form.removeAttribute("aria-busy");
        fit();
        // The keyboard where the pupil has already put it, else on the program's first control.
        if (activeControl >= 0 && !form.contains(document.activeElement))
            focusable(controls[activeControl]).focus();
        // Pressed again, now that the program runs them, once it is done starting.
        setTimeout(() => {
            for (const button of early.splice(0)) {
                if (button.isConnected && !button.closest("[hidden]"))
                    button.click();
            }
        });
    }

    // Entering the page in a frame of a school's workspace, where the browser gives no element
    // the keyboard by itself, the program's first control takes it; once the click that may
    // have brought the pupil in is done with the keyboard, as it takes it from the control it
    // had.
    addEventListener("focus", () => {
        setTimeout(() => {
            if (shown && activeControl >= 0 && controls[activeControl].isConnected &&
                (!document.activeElement || document.activeElement === document.body))
                focusable(controls[activeControl]).focus();
        });
    });

    // A page may close itself only where the browser allows it (a page that a script opened);
    // elsewhere the program ends all the same, and leaves nothing that can be pressed.
    function close() {
        hideHint();
        removeEventListener("resize", fit);
        coarse.removeEventListener("change", fit);
        spacing.disconnect();
        document.documentElement.classList.remove("narrow");
        const ended = document.createElement("p");
        ended.className = "ended";
        ended.textContent = "Le programme est terminé. Vous pouvez fermer cette page, " +
                            "ou la recharger pour recommencer.";
        root.replaceChildren(ended);
        window.close();
    }

    const dialog = document.getElementById("calsigno-box");
    const boxCaption = document.getElementById("calsigno-box-caption");
    const boxDrawn = document.getElementById("calsigno-box-drawn");
    const boxHeard = document.getElementById("calsigno-box-heard");
    const boxOk = document.getElementById("calsigno-box-ok");
    const waitingBoxes = [];
    let returnFocus = null;

    // One box at a time: a box asked for while another is open waits for it to close. It may
    // draw any of its texts, the longest first.
    let openBox = null;
    // Where the keyboard waits for a moment when a box closes (see the close listener), and the
    // control it then goes back to.
    let pause = null;
    let pauseBack = null;
    const focusBackPauseMs = 100;
    function endPause() {
        const back = pauseBack;
        pauseBack = null;
        if (back && document.activeElement === pause)
            back.focus();
    }
    function showBox(error, caption, drawn, heard) {
        waitingBoxes.push({error, caption, drawn, heard});
        if (!dialog.open)
            openNextBox();
    }

    function openNextBox() {
        const box = waitingBoxes.shift();
        if (!box)
            return;
        hideHint();
        dialog.classList.toggle("error", box.error);
        // The platform's own sentences are English.
        boxDrawn.lang = box.error ? "en" : "";
        boxHeard.lang = boxDrawn.lang;
        boxCaption.textContent = box.caption;
        boxDrawn.textContent = box.drawn[0];
        // What the live region said goes, so that it is not said again when the box closes and
        // the form comes back to screen readers, which a modal box hides.
        boxHeard.textContent = "";
        announcement.textContent = "";
        openBox = box;
        if (!returnFocus)
            returnFocus = document.activeElement;
        dialog.showModal();
        placeBox();
        boxOk.focus();
        // The box's caption and whole text, said once through its own live region when they come
        // into it: Orca says nothing of a box its focus moves into from a form that the box has
        // just hidden, and says its description as well where it does. Two frames later, once
        // the browser has told screen readers of the empty region.
        requestAnimationFrame(() => requestAnimationFrame(() => {
            if (openBox === box)
                boxHeard.textContent = box.caption + " : " + box.heard;
        }));
    }

    boxOk.addEventListener("click", () => dialog.close());
    dialog.addEventListener("close", () => {
        if (waitingBoxes.length > 0) {
            openNextBox();
            return;
        }
        const back = returnFocus;
        returnFocus = null;
        openBox = null;
        // The keyboard back where it was, by way of a place that says nothing: Orca names no
        // control that takes the keyboard from one that has gone, as the box's OK has, and the
        // browser gives it back before this runs. Two frames and a moment later, once screen
        // readers have been told of that place: Chromium's tree, which the box held, may still
        // be coming back after two frames alone, and Orca then names nothing.
        // A key pressed meanwhile ends the moment first, so that Tab goes on from the control.
        if (back && back.isConnected) {
            if (!pause) {
                pause = document.createElement("div");
                pause.className = "unseen";
                pause.tabIndex = -1;
                pause.addEventListener("keydown", endPause);
                heading.after(pause);
            }
            pauseBack = back;
            pause.focus();
            requestAnimationFrame(() => requestAnimationFrame(() =>
                setTimeout(endPause, focusBackPauseMs)));
        }
    });

    addEventListener("resize", fit);
    coarse.addEventListener("change", fit);
    // A reader's style sheet may come once the page is read (a bookmarklet, an extension): its
    // spacing changes the size of a text of the form's.
    const probe = document.getElementById("calsigno-probe");
    const spacing = new ResizeObserver(() => fit());
    spacing.observe(probe);
    window.visualViewport?.addEventListener("resize", () => {
        keepTypingInSight();
        placeBox();
    });
    window.visualViewport?.addEventListener("scroll", placeBox);
    fit();

    function fileName() {
        const segment = location.pathname.split("/").pop();
        try {
            return decodeURIComponent(segment);
        } catch {
            return segment;
        }
    }

    return {
        decode: (bytes) => decoder.decode(bytes),
        encode: (text) => encoder.encode(text),
        create, onClick, onToggled, setBounds, contentSize, setVisible, hasKeyboard, keyboardAfter,
        setTabOrder, setTabStop, setText, getText, setHint,
        setDescription: (control, text) => describe(control, "description", text), announce,
        setAccessibleName: (control, name) => {
            focusable(controls[control]).setAttribute("aria-label", name);
        },
        setFontHeight: (control, pixels) => { controls[control].style.fontSize = fontSize(pixels); },
        checked: (control) => focusable(controls[control]).checked,
        setMaxLength: (control, characters) => {
            if (characters > 0)
                controls[control].maxLength = characters;
            else
                controls[control].removeAttribute("maxlength");
        },
        setFaceColour: (control) => { controls[control].style.backgroundColor = "ButtonFace"; },
        destroy: (control) => { controls[control].remove(); },
        setClientSize, setFont, setCaption, setActiveControl, show, close, showBox, fileName,
        nameRadioGroup, boxShape, placeBox: placeBoxAt,
    };
})();
