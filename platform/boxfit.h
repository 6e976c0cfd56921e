#pragma once

#include "controls.h"

#include <cstddef>
#include <functional>

// A box as one of its texts makes it: its outer size, frame included, and where its "OK" is
// within that.
struct TBoxShape
{
    int width;
    int height;
    TBounds ok;
};

// Which of a box's texts it draws and where it stands, the same on every platform: the first
// text (the longest first, see TBoxText::shorter) with which the whole box fits the area that
// the screen leaves free to windows, else the last and shortest; centred on the area. A box too
// large for it even so starts at the area's top and left, where its caption is, and is moved
// just as far as keeps its "OK" within the area, within reach of the pointer.
struct TBoxPlace
{
    std::size_t text;
    int left;
    int top;
};

// `shape` gives the box's shape with each of the `texts` in turn, measured by the platform.
TBoxPlace FitBox(std::size_t texts, const std::function<TBoxShape(std::size_t)>& shape,
                 const TBounds& area);
