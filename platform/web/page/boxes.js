// The program's boxes, one at a time: a box asked for while another is open waits for it to
// close. A box may draw any of its texts, the longest first: the program picks the one that
// fits what the pupil sees and where it goes, measuring the box here with each it tries.
function calsignoBoxes(page, hints) {
    const dialog = document.getElementById("calsigno-box");
    const boxCaption = document.getElementById("calsigno-box-caption");
    const boxDrawn = document.getElementById("calsigno-box-drawn");
    const boxHeard = document.getElementById("calsigno-box-heard");
    const boxOk = document.getElementById("calsigno-box-ok");
    const waitingBoxes = [];
    let returnFocus = null;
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

    function seen() {
        return window.visualViewport ??
               {offsetLeft: 0, offsetTop: 0, width: innerWidth, height: innerHeight};
    }

    // Asks the program for the open box's text and place in what the pupil sees of the page,
    // which the on-screen keyboard or a pinch may have made smaller than the window.
    function fitBox() {
        if (!dialog.open || !openBox)
            return;
        const view = seen();
        // Its lines wrap within what the pupil sees, not within the page a pinch has enlarged.
        dialog.style.setProperty("--view-width", view.width + "px");
        Module._calsignoFitBox(openBox.drawn.length, Math.floor(view.offsetLeft),
                               Math.floor(view.offsetTop), Math.floor(view.width),
                               Math.floor(view.height), innerWidth);
    }

    // The pupil has panned a pinched page: a box that fits what they see follows it; one larger
    // stays where it is on the page, so that panning brings its caption and text into sight, and
    // its "OK", instead of each pan putting it back with only its "OK" in sight.
    function followView() {
        if (!dialog.open || !openBox)
            return;
        const view = seen();
        const box = dialog.getBoundingClientRect();
        if (Math.ceil(box.width) <= Math.floor(view.width) &&
            Math.ceil(box.height) <= Math.floor(view.height))
            fitBox();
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

    // The width the program gives the box's lines, before it measures the box with them.
    function wrapBoxAt(pixels) {
        dialog.style.setProperty("--box-wrap", pixels + "px");
    }

    // The box drawn with the text the program chose, where it chose.
    function drawBoxAt(text, left, top) {
        boxDrawn.textContent = openBox.drawn[text];
        dialog.style.left = left + "px";
        dialog.style.top = top + "px";
    }

    function openNextBox() {
        const box = waitingBoxes.shift();
        if (!box)
            return;
        hints.hideHint();
        dialog.classList.toggle("error", box.error);
        // The platform's own sentences are English.
        boxDrawn.lang = box.error ? "en" : "";
        boxCaption.textContent = box.caption;
        boxDrawn.textContent = box.drawn[0];
        // The caption and the whole text, as the description of the OK that the keyboard goes
        // to: what every screen reader says of the control it lands on. Orca says nothing of
        // the box itself, whose focus comes from the form that the box hides, or reads the text
        // the box holds, which the description's element is therefore not part of.
        boxHeard.lang = boxDrawn.lang;
        boxHeard.textContent = box.caption + " : " + box.heard;
        hints.silence();
        openBox = box;
        if (!returnFocus)
            returnFocus = document.activeElement;
        dialog.showModal();
        fitBox();
        boxOk.focus();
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
                page.heading.after(pause);
            }
            pauseBack = back;
            pause.focus();
            requestAnimationFrame(() => requestAnimationFrame(() =>
                setTimeout(endPause, focusBackPauseMs)));
        }
    });

    return {
        showBox, fitBox, followView, boxShape, wrapBoxAt, drawBoxAt,
        // On a touch screen, the box drawn at the form's scale where the form is drawn larger.
        setScale: (scale) => { dialog.style.setProperty("--box-scale", String(scale)); },
    };
}
