#include "boxfit.h"

#include <algorithm>

namespace {

bool fits(const TBoxShape& shape, const TBounds& area)
{
    return shape.width <= area.width && shape.height <= area.height;
}

// Where the box starts along one axis of the area: centred where it fits; else from the area's
// start, moved back just as far as keeps the "OK" inside.
int place(int start, int room, int size, int okStart, int okSize)
{
    if (size <= room)
        return start + (room - size) / 2;
    const int latest = start + room - okStart - okSize;
    return std::max(std::min(start, latest), start - okStart);
}

} // namespace

TBoxPlace FitBox(std::size_t texts, const std::function<TBoxShape(std::size_t)>& shape,
                 const TBounds& area)
{
    std::size_t chosen = 0;
    TBoxShape measured = shape(chosen);
    while (!fits(measured, area) && chosen + 1 < texts)
        measured = shape(++chosen);
    return {chosen,
            place(area.left, area.width, measured.width, measured.ok.left, measured.ok.width),
            place(area.top, area.height, measured.height, measured.ok.top, measured.ok.height)};
}
