// Where the form goes on the screen, worked out from numbers alone: its scale, and where each
// control goes in the column. Nothing here reads or changes the page.

// A finger's screen, and the scale under which the form is laid out in one column, however the
// screen is pointed at.
const narrowBelowScale = 0.9;

// With a mouse, the form at its own size where the screen has room, else scaled down as a whole
// to fit. On a touch screen (coarse) it grows to fill the screen, keeping its proportions, so
// that every target is larger under a finger, and its boxes grow with it. Where the form would
// be drawn under narrowBelowScale, too small to read or to hit (a phone held upright, a window
// zoomed in), its controls go in one column instead; so they do where a reader's own style
// sheet spaces the texts wider than the form was laid out for (spaced).
//     form: the client area's {width, height}; view: the window's {width, height}.
function formScale(form, view, coarse, spaced) {
    const across = view.width / form.width;
    const room = Math.min(across, view.height / form.height);
    // A screen too low for a finger's size (a phone on its side with its keyboard open) keeps
    // that size, and the page scrolls.
    const scale = coarse ? Math.max(room, Math.min(across, narrowBelowScale)) : Math.min(1, room);
    const narrow = scale < narrowBelowScale || spaced;
    return {scale, narrow, boxScale: coarse && !narrow ? Math.max(1, scale) : 1};
}

// The column: the controls in the order of their places on the form, line by line (those whose
// heights overlap by half make one line), each line from left to right; the radio buttons stay
// together as their group. What a later control covers wholly on the form, as the course
// reminder covers the rest, is not drawn either.
//     controls: in the order the program created them, each {left, top, width, height, shown,
//     radio}; hasGroup: whether the page has the radio buttons' group.
// Gives, for each control, whether it is beneath another and its order in the column, or in
// its group for a radio button (undefined for one that is not drawn); and the group's own.
function columnPlaces(controls, hasGroup) {
    const contains = (outer, inner) => outer.left <= inner.left && outer.top <= inner.top &&
        outer.left + outer.width >= inner.left + inner.width &&
        outer.top + outer.height >= inner.top + inner.height;
    const beneath = controls.map((bounds, place) => bounds.shown &&
        controls.some((other, at) => at > place && other.shown && contains(other, bounds)));
    const drawn = (place) => controls[place].shown && !beneath[place];
    const places = controls.map((bounds, place) => place);
    const items = places.filter((place) => !controls[place].radio && drawn(place))
        .map((place) => ({place, bounds: controls[place]}));
    const radios = places.filter((place) => controls[place].radio && drawn(place));
    if (radios.length > 0) {
        const all = radios.map((place) => controls[place]);
        const left = Math.min(...all.map((b) => b.left));
        const top = Math.min(...all.map((b) => b.top));
        items.push({place: "group", bounds: {left, top,
            width: Math.max(...all.map((b) => b.left + b.width)) - left,
            height: Math.max(...all.map((b) => b.top + b.height)) - top}});
    }
    const middle = (bounds) => bounds.top + bounds.height / 2;
    items.sort((a, b) => middle(a.bounds) - middle(b.bounds));
    const lines = [];
    for (const item of items) {
        const line = lines.at(-1);
        const {top, height} = item.bounds;
        const overlap = line ? Math.min(line.bottom, top + height) - Math.max(line.top, top) : 0;
        if (line && overlap >= Math.min(height, line.bottom - line.top) / 2) {
            line.items.push(item);
            line.top = Math.min(line.top, top);
            line.bottom = Math.max(line.bottom, top + height);
        } else {
            lines.push({top, bottom: top + height, items: [item]});
        }
    }
    const order = controls.map(() => undefined);
    let groupOrder;
    let next = 0;
    for (const line of lines) {
        line.items.sort((a, b) => a.bounds.left - b.bounds.left);
        for (const {place} of line.items) {
            if (place === "group")
                groupOrder = ++next;
            else
                order[place] = ++next;
        }
    }
    if (hasGroup) {
        radios.sort((a, b) => controls[a].top - controls[b].top);
        radios.forEach((place, at) => { order[place] = at; });
    }
    return {beneath, order,
            group: hasGroup ? {beneath: radios.length === 0, order: groupOrder} : null};
}
