// What the page says of its controls besides their names: the hint, shown below the pointer
// once it has rested on a control for as long as the program says and gone again after a
// while; the description screen readers read; and the program's announcements.
function calsignoHints(page) {
    const hintBelowPointerPx = 20;
    const descriptions = document.getElementById("calsigno-descriptions");
    const hint = document.getElementById("calsigno-hint");
    // The region's text in a live block of its own: Orca 48 passes over a status bar's text
    // that comes just after other changes to the page, as the form's own do, but never over
    // that of a block that is itself live.
    const announcement = document.getElementById("calsigno-announced");
    // An announcement waits while a box is open: the box hides the form from screen readers.
    const box = document.getElementById("calsigno-box");
    let hintTimer = 0;
    let hintOwner = null;

    function hideHint() {
        clearTimeout(hintTimer);
        hint.hidden = true;
        hintOwner = null;
    }

    // The control's description, in place of any before: an element of its own that
    // aria-describedby names.
    function describe(control, text) {
        const id = `calsigno-description-${control}`;
        let description = document.getElementById(id);
        if (!description) {
            description = document.createElement("span");
            description.id = id;
            descriptions.append(description);
            const target = page.focusable(page.controls[control]);
            const ids = (target.getAttribute("aria-describedby") || "").split(" ");
            target.setAttribute("aria-describedby", ids.concat(id).join(" ").trim());
        }
        page.writeText(description, text);
    }

    // A polite live region: screen readers say what comes into it once they are done.
    function announce(text) {
        // The same text again is a change too, for the same exercise drawn twice.
        announcement.textContent = announcement.textContent === text ? "" : text;
        if (announcement.textContent !== text) {
            requestAnimationFrame(() => {
                if (!box.open)
                    announcement.textContent = text;
            });
        }
    }

    function setHint(control, text, delayMs, durationMs) {
        const element = page.controls[control];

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

    return {
        hideHint, describe, announce, setHint,
        // What the live region said goes (see the boxes).
        silence: () => { announcement.textContent = ""; },
    };
}
