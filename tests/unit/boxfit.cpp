// The rows of tests/boxfit.json, which every platform's suite reads.
#include "harness.h"

#include "platform/boxfit.h"

#include <algorithm>
#include <vector>

namespace {

using harness::same;
using std::string_literals::operator""s;

// A box's shape as the table writes it, its OK's bounds in line with its own size.
struct Shape
{
    int width = 0, height = 0, okLeft = 0, okTop = 0, okWidth = 0, okHeight = 0;
};

struct BoxFit
{
    String name;
    TBounds area;
    std::vector<Shape> shapes;
    std::size_t text = 0;
    int left = 0;
    int top = 0;
};

const auto boxFits = harness::rows<BoxFit>({
#include "boxfit/cases.inc"
});

harness::Register boxFit("the text and place of a box", [] {
    harness::eachRow(boxFits, [](const BoxFit& row) {
        // Measuring may cost: no text is measured past the one that fits.
        std::size_t measured = 0;
        const TBoxPlace place = FitBox(
            row.shapes.size(),
            [&](std::size_t text) {
                measured = std::max(measured, text + 1);
                const Shape& s = row.shapes.at(text);
                return TBoxShape{s.width, s.height, {s.okLeft, s.okTop, s.okWidth, s.okHeight}};
            },
            row.area);
        same(place.text, row.text, "text");
        same(place.left, row.left, "left");
        same(place.top, row.top, "top");
        same(measured, row.text + 1, "texts measured");
    });
});

} // namespace
