// The page's side of the platform layer: the browser's own elements that stand for the form, its
// controls and its boxes, and the few behaviours of the program's window that a page does not
// have by itself. The program's native parts (platform/web/*.cpp) call what calsignoPage gives,
// each through its own EM_JS, and are called back only through the program's exports: a button
// pressed, a radio button toggled, Tab pressed, the open box to fit.
//
// The page carries the form as the program builds it at start, so that the browser draws it
// with the page's first bytes: the program then takes over those same elements (form.js), and a
// button pressed before it is running is pressed again once it is (here). The other parts:
// tabs.js, hints.js, screen.js with layout.js, boxes.js. page.py joins them into the page's one
// script, which gives kinds, the controls' kinds in the order of the layer's TControlKind.
function calsignoPage(kinds) {
    const page = calsignoForm(kinds);
    const {root, frame, form, controls, focusable} = page;
    // The buttons pressed on the drawn form before the program was running, in their order.
    const early = [];
    let activeControl = -1;
    let shown = false;
    form.addEventListener("click", (event) => {
        const button = shown ? null : event.target.closest("button");
        if (!button)
            return;
        early.push(button);
        event.stopImmediatePropagation();
    }, true);

    // The form's font, which the page's other texts (hints, boxes) are drawn in too: the
    // page carries it on its root from the start.
    page.fontPx = () =>
        parseFloat(document.documentElement.style.getPropertyValue("--form-font-size"));
    const tabs = calsignoTabs(page);
    const hints = calsignoHints(page);
    const boxes = calsignoBoxes(page, hints);
    const screen = calsignoScreen(page, tabs, boxes);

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
        screen.layOutLater();
        const style = controls[control].style;
        style.left = left + "px";
        style.top = top + "px";
        style.width = width + "px";
        style.height = height + "px";
    }

    function setVisible(control, visible) {
        controls[control].hidden = !visible;
        screen.layOutLater();
    }

    function setFont(faces, pixels) {
        const family = faces.map((face) => JSON.stringify(face)).join(", ") + ", sans-serif";
        form.style.fontFamily = family;
        form.style.fontSize = screen.fontSize(pixels);
        const rootStyle = document.documentElement.style;
        rootStyle.setProperty("--form-faces", family);
        rootStyle.setProperty("--form-font-size", pixels + "px");
    }

    function setCaption(text) {
        if (document.title !== text)
            document.title = text;
        page.writeText(page.heading, text);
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
        tabs.show();
        form.removeAttribute("aria-busy");
        screen.fit();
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
        hints.hideHint();
        screen.stop();
        const ended = document.createElement("p");
        ended.className = "ended";
        ended.textContent = "Le programme est terminé. Vous pouvez fermer cette page, " +
                            "ou la recharger pour recommencer.";
        root.replaceChildren(ended);
        window.close();
    }

    function fileName() {
        const segment = location.pathname.split("/").pop();
        try {
            return decodeURIComponent(segment);
        } catch {
            return segment;
        }
    }

    screen.fit();

    const decoder = new TextDecoder();
    const encoder = new TextEncoder();
    return {
        decode: (bytes) => decoder.decode(bytes),
        encode: (text) => encoder.encode(text),
        create: page.create, onClick, onToggled, setBounds,
        contentSize: (control) => screen.contentSize(controls[control]),
        stackUnder: page.stackUnder, setVisible, hasKeyboard: tabs.hasKeyboard, tabTo: tabs.tabTo,
        setTabOrder: tabs.setTabOrder, setTabStop: tabs.setTabStop, setText: page.setText,
        getText: page.getText, setHint: hints.setHint, setDescription: hints.describe,
        announce: hints.announce,
        setAccessibleName: (control, name) => {
            focusable(controls[control]).setAttribute("aria-label", name);
        },
        setFontHeight: (control, pixels) => {
            controls[control].style.fontSize = screen.fontSize(pixels);
        },
        checked: (control) => focusable(controls[control]).checked,
        setMaxLength: (control, characters) => {
            if (characters > 0)
                controls[control].maxLength = characters;
            else
                controls[control].removeAttribute("maxlength");
        },
        setFaceColour: (control) => { controls[control].style.backgroundColor = "ButtonFace"; },
        destroy: page.destroy,
        setClientSize: page.setClientSize, setFont, setCaption, setActiveControl, show, close,
        showBox: boxes.showBox, fileName, nameRadioGroup: page.nameRadioGroup,
        boxShape: boxes.boxShape, wrapBoxAt: boxes.wrapBoxAt, placeBox: boxes.drawBoxAt,
    };
}
