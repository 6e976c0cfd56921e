#include "forms.h"

#include "controls.h"
#include "implementation.h"

#include <algorithm>

TSize Extent(const std::vector<TBounds>& bounds)
{
    TSize extent{0, 0};
    for (const TBounds& b : bounds) {
        extent.width = std::max(extent.width, b.left + b.width);
        extent.height = std::max(extent.height, b.top + b.height);
    }
    return extent;
}

TForm::~TForm() = default;

void TForm::DoCreate()
{
    if (onCreate)
        onCreate();
}

void TForm::InsertControl(TControl* control)
{
    controls.emplace_back(control);
}

void TForm::updateRadioTabStops()
{
    std::vector<TRadioButton*> group;
    for (const auto& control : controls)
        if (auto* radio = dynamic_cast<TRadioButton*>(control.get()))
            group.push_back(radio);
    const auto checked = std::find_if(group.begin(), group.end(),
                                      [](const TRadioButton* r) { return r->Checked(); });
    for (TRadioButton* radio : group)
        NativeTabStop(*radio, checked != group.end() ? radio == *checked : radio == group.front());
}
