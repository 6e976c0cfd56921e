// The rows of tests/cases/boxfit.json, which every platform's suite reads.
#include "tables/boxfit.h"
#include "cases.h"

#include "platform/boxfit.h"

#include <algorithm>
#include <vector>

namespace {

// A box's shape as the table writes it, its OK's bounds in line with its own size.
struct Shape
{
    int width = 0, height = 0, okLeft = 0, okTop = 0, okWidth = 0, okHeight = 0;
};

void from_json(const nlohmann::json& j, Shape& s)
{
    s = {j.at(0), j.at(1), j.at(2), j.at(3), j.at(4), j.at(5)};
}

struct Area
{
    int left = 0, top = 0, width = 0, height = 0;
};

void from_json(const nlohmann::json& j, Area& a)
{
    a = {j.at(0), j.at(1), j.at(2), j.at(3)};
}

struct BoxFit
{
    String name;
    Area area;
    std::vector<Shape> shapes;
    std::size_t text = 0;
    int left = 0;
    int top = 0;
};

void from_json(const nlohmann::json& j, BoxFit& row)
{
    j.at("name").get_to(row.name);
    j.at("area").get_to(row.area);
    j.at("shapes").get_to(row.shapes);
    j.at("text").get_to(row.text);
    j.at("left").get_to(row.left);
    j.at("top").get_to(row.top);
}

TEST_CASE("the text and place of a box")
{
    const auto rows = cases::rows<BoxFit>(calsigno::tables::boxfit, "cases");
    cases::eachRow(rows, [](const BoxFit& row) {
        // Measuring may cost: no text is measured past the one that fits.
        std::size_t measured = 0;
        const TBoxPlace place = FitBox(
            row.shapes.size(),
            [&](std::size_t text) {
                measured = std::max(measured, text + 1);
                const Shape& s = row.shapes.at(text);
                return TBoxShape{s.width, s.height, {s.okLeft, s.okTop, s.okWidth, s.okHeight}};
            },
            {row.area.left, row.area.top, row.area.width, row.area.height});
        CHECK(place.text == row.text);
        CHECK(place.left == row.left);
        CHECK(place.top == row.top);
        CHECK(measured == row.text + 1);
    });
}

} // namespace
