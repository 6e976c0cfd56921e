// The form on the screen it has: scaled, or in one column (layout.js works out which, and where
// each control goes), its texts enlarged as a whole in the column, from the form's font to
// columnTextPx; and the box being typed into kept in sight of the on-screen keyboard.
function calsignoScreen(page, tabs, boxes) {
    const {frame, form} = page;
    const columnTextPx = 16;
    const coarse = matchMedia("(pointer: coarse)");
    // A reader's style sheet may come once the page is read (a bookmarklet, an extension): its
    // spacing changes the size of a text of the form's.
    const probe = document.getElementById("calsigno-probe");
    const spacing = new ResizeObserver(() => fit());
    let layOutPending = false;

    // Whether the controls stand in one column (see fit).
    function inColumn() {
        return document.documentElement.classList.contains("narrow");
    }

    function textScale() {
        return inColumn() ? columnTextPx / parseFloat(page.fontPx()) : 1;
    }

    // The size at the form's own scale, whichever scale its texts are drawn at.
    function contentSize(element) {
        element.style.width = "";
        element.style.height = "";
        const scale = textScale();
        return [Math.ceil(element.offsetWidth / scale), Math.ceil(element.offsetHeight / scale)];
    }

    // The window's size, which the page never overflows, is known without laying it out.
    function fit() {
        if (page.size.width === 0)
            return;
        const {scale, narrow, boxScale} = formScale(
            page.size, {width: innerWidth, height: innerHeight}, coarse.matches, spaced());
        document.documentElement.classList.toggle("narrow", narrow);
        if (narrow) {
            frame.style.width = "";
            frame.style.height = "";
            form.style.transform = "";
        } else {
            frame.style.width = page.size.width * scale + "px";
            frame.style.height = page.size.height * scale + "px";
            form.style.transform = scale !== 1 ? `scale(${scale})` : "";
        }
        if (narrow)
            frame.style.setProperty("--text-scale", String(textScale()));
        else
            frame.style.removeProperty("--text-scale");
        boxes.setScale(boxScale);
        layOut();
        keepTypingInSight();
        boxes.fitBox();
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

    function layOutLater() {
        if (layOutPending || !inColumn())
            return;
        layOutPending = true;
        requestAnimationFrame(() => {
            layOutPending = false;
            layOut();
        });
    }

    // The page's own elements are the controls, before the program has started as after, in the
    // order it creates them.
    function layOut() {
        layOutPending = false;
        const group = page.group();
        const elements = [...form.querySelectorAll("[data-control]")]
            .sort((a, b) => a.dataset.control - b.dataset.control);
        if (!inColumn()) {
            for (const element of elements) {
                element.classList.toggle("beneath", false);
                element.style.removeProperty("order");
            }
            group?.style.removeProperty("order");
            group?.classList.remove("beneath");
            return;
        }
        const px = (element, property) => parseFloat(element.style[property]) || 0;
        const places = columnPlaces(elements.map((element) => ({
            left: px(element, "left"), top: px(element, "top"), width: px(element, "width"),
            height: px(element, "height"), shown: !element.hidden,
            radio: element.parentElement !== form})), group !== null);
        elements.forEach((element, place) => {
            element.classList.toggle("beneath", places.beneath[place]);
            if (places.order[place] !== undefined)
                element.style.order = String(places.order[place]);
        });
        if (places.group) {
            group.classList.toggle("beneath", places.group.beneath);
            if (places.group.order !== undefined)
                group.style.order = String(places.group.order);
        }
    }

    // With the on-screen keyboard open, the box being typed into and the button that takes its
    // answer, the next one in the tab order, stay in sight.
    function keepTypingInSight() {
        const box = document.activeElement;
        if (!box || !form.contains(box) || !box.matches("input[type=text]"))
            return;
        const order = tabs.tabbable();
        const button = order.slice(order.indexOf(box) + 1).find((e) => e.matches("button"));
        for (const element of [button, box])
            element?.scrollIntoView({block: "nearest", inline: "nearest"});
    }

    addEventListener("resize", fit);
    coarse.addEventListener("change", fit);
    spacing.observe(probe);
    window.visualViewport?.addEventListener("resize", () => {
        keepTypingInSight();
        boxes.fitBox();
    });
    window.visualViewport?.addEventListener("scroll", boxes.followView);

    return {
        fit, layOutLater, contentSize,
        // The form's font at the designed height, which the column enlarges.
        fontSize: (pixels) => `calc(${pixels}px * var(--text-scale))`,
        // Once the program has ended.
        stop: () => {
            removeEventListener("resize", fit);
            coarse.removeEventListener("change", fit);
            spacing.disconnect();
            document.documentElement.classList.remove("narrow");
        },
    };
}
