// The program's tab order on the page: the browser's Tab follows the document, so the controls
// go in it in that order, as screen readers read them too; and the radio buttons keep the one stop
// the program gives their group. Tab and Shift+Tab go where the program's round takes them, from
// the last control back to the first as in its window, rather than out to the browser's own bar
// (F6 reaches that): the page only moves the keyboard there.
function calsignoTabs(page) {
    const {form, heading, controls, focusable} = page;
    // Each control's place in the program's tab order, by the element that takes the keyboard.
    const wantedTabIndex = new Map();

    function tabbable() {
        return controls.map(focusable)
            .filter((element) => wantedTabIndex.has(element) && element.tabIndex >= 0 &&
                                 !element.closest("[hidden]"))
            .sort((a, b) => wantedTabIndex.get(a) - wantedTabIndex.get(b));
    }

    // Until the program runs, the form the page carries has the browser's own Tab.
    form.addEventListener("keydown", (event) => {
        if (event.key !== "Tab" || event.altKey || event.ctrlKey || event.metaKey)
            return;
        const from = controls.findIndex((element) => element.contains(document.activeElement));
        const native = from < 0 ? 0 : page.natives[from];
        if (!native)
            return;
        event.preventDefault();
        Module._calsignoTab(native, event.shiftKey);
    });

    // As the browser's own Tab does, a single-line box entered so has its whole text selected.
    function tabTo(control) {
        const element = focusable(controls[control]);
        element.focus();
        if (element.matches("input[type=text]"))
            element.select();
    }

    // The arrows move within the radio buttons' stop.
    function setTabOrder(order) {
        order.forEach((control, place) => {
            const element = focusable(controls[control]);
            wantedTabIndex.set(element, place);
            if (element.name !== page.radioGroupName)
                element.tabIndex = 0;
        });
        arrange();
    }

    function setTabStop(control, stop) {
        focusable(controls[control]).tabIndex = stop ? 0 : -1;
        arrange();
    }

    // Not before the form is shown: until then the program is still building it, and its order
    // is whole only then. The page's form carries that order already, and needs no element
    // moved; moved in between, an element leaves a screen reader's view and comes back, the
    // one that has the keyboard among them.
    let shown = false;
    function arrange() {
        if (shown)
            arrangeNow();
    }

    function show() {
        shown = true;
        arrangeNow();
    }

    // The radio buttons' group at the place of its stop, after the texts, which take no
    // keyboard.
    function arrangeNow() {
        const group = page.group();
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

    return {
        tabbable, setTabOrder, setTabStop, tabTo, show,
        hasKeyboard: (control) => controls[control].contains(document.activeElement),
    };
}
