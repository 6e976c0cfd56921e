// The form's elements: those the page carries, drawn before the program runs, which the program
// takes over one by one in the order it creates its controls, and those made for it. What the
// other parts share of the page is here: its elements, the controls by the numbers the program
// knows them by with the program's own part of each, and the form's own size.
function calsignoForm(kinds) {
    // The radio buttons of the one form make one group.
    const radioGroupName = "calsigno-kind";
    const controls = [];
    // What the program hands back for each control when the pupil acts on it.
    const natives = [];
    // The controls from the lowest to the highest, as the program stacks them.
    const stack = [];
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
    // The client area's size, as the program gives it.
    const size = {width: parseFloat(form.style.width) || 0,
                  height: parseFloat(form.style.height) || 0};

    // The element that takes the keyboard and that a screen reader names: for a radio button or
    // the check box, its input inside the label that spans the whole rectangle.
    function focusable(element) {
        return element.querySelector("input") || element;
    }

    // The element the page already has for the control created in that place, else a new one.
    function create(kind, text, native) {
        const place = controls.length;
        let element = form.querySelector(`[data-control="${place}"]`);
        if (!element || element.dataset.kind !== kinds[kind]) {
            element?.remove();
            element = build(kind);
            element.dataset.control = String(place);
            element.dataset.kind = kinds[kind];
            if (kinds[kind] === "radiobutton")
                radioGroup().append(element);
            else
                form.append(element);
        }
        const caption = element.matches(".choice") ? element.querySelector("span") : element;
        if (!element.matches("input, textarea"))
            writeText(caption, text);
        controls.push(element);
        natives.push(native);
        return place;
    }

    function unstack(control) {
        const at = stack.indexOf(control);
        if (at >= 0)
            stack.splice(at, 1);
    }

    // Just beneath the other control, or above every other one when there is none (-1): each
    // control drawn at its level in the stack, whatever its place in the document, which follows
    // the tab order.
    function stackUnder(control, above) {
        unstack(control);
        stack.splice(above < 0 ? stack.length : stack.indexOf(above), 0, control);
        stack.forEach((c, level) => { controls[c].style.zIndex = String(level + 1); });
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
        case "radiobutton":
        case "checkbox": {
            element = document.createElement("label");
            element.className = "choice";
            const input = document.createElement("input");
            input.type = kinds[kind] === "radiobutton" ? "radio" : "checkbox";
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

    function destroy(control) {
        controls[control].remove();
        natives[control] = 0;
        unstack(control);
    }

    // A text the element already carries is left as it is: written again, it would be a new
    // text node, and for a moment a control without a name or a description to a screen reader
    // reading it then, as the one the keyboard is on while the program takes over the page's
    // form.
    function writeText(element, text) {
        if (element.textContent !== text)
            element.textContent = text;
    }

    function setText(control, text) {
        const element = controls[control];
        if (element.matches("input, textarea"))
            element.value = text;
        else
            writeText(element, text);
    }

    function getText(control) {
        const element = controls[control];
        return element.matches("input, textarea") ? element.value : element.textContent;
    }

    function setClientSize(width, height) {
        size.width = width;
        size.height = height;
        form.style.width = width + "px";
        form.style.height = height + "px";
    }

    return {
        root, frame, form, heading, controls, natives, size, radioGroupName,
        group: () => group,
        focusable, create, destroy, stackUnder, nameRadioGroup, writeText, setText, getText,
        setClientSize,
    };
}
