#include "forms.h"

#include "application.h"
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

namespace {

// Never ended: a form may outlive the program's statics (an application kept in one).
std::vector<TForm*>& forms()
{
    static auto* const instance = new std::vector<TForm*>;
    return *instance;
}

} // namespace

const std::vector<TForm*>& Forms()
{
    return forms();
}

TForm::TForm() : native(NativeForm(*this))
{
    forms().push_back(this);
}

// The controls first, while the window they stand on is still there: one after the other, the
// last first, each while the others are whole, since the platform may reach the form's controls
// while one goes (its window's focus moving on).
TForm::~TForm()
{
    tabOrder.clear();
    activeControl = nullptr;
    while (!controls.empty()) {
        const std::unique_ptr<TControl> last = std::move(controls.back());
        controls.pop_back();
    }
    native.reset();
    forms().erase(std::find(forms().begin(), forms().end(), this));
}

void TForm::Caption(const String& text)
{
    caption = text;
    NativeCaption(*this);
}

void TForm::Left(int x)
{
    left = x;
    NativePlace(*this);
}

void TForm::Top(int y)
{
    top = y;
    NativePlace(*this);
}

void TForm::ClientWidth(int width)
{
    clientWidth = width;
    NativePlace(*this);
}

void TForm::ClientHeight(int height)
{
    clientHeight = height;
    NativePlace(*this);
}

void TForm::Font(const std::vector<String>& names, int pixelHeight)
{
    fontFaces = names;
    fontPixels = pixelHeight;
    NativeFont(*this);
}

void TForm::Icon(const String& name)
{
    icon = name;
    NativeIcon(*this);
}

void TForm::ActiveControl(TControl* control)
{
    activeControl = control;
    NativeActiveControl(*this);
}

void TForm::TabOrder(std::initializer_list<TControl*> order)
{
    tabOrder.assign(order);
    NativeTabOrder(*this);
}

void TForm::Show()
{
    NativeShow(*this);
}

void TForm::Close()
{
    NativeClose(*this);
}

bool TForm::IsMain() const
{
    return Application && Application->MainForm() == this;
}

TSize TForm::Extent() const
{
    std::vector<TBounds> bounds;
    for (const auto& control : controls)
        bounds.push_back(control->Bounds());
    return ::Extent(bounds);
}

TControl* TForm::NextControl(const TControl* from, bool backwards) const
{
    if (tabOrder.empty())
        return nullptr;
    const auto found = std::find(tabOrder.begin(), tabOrder.end(), from);
    const std::size_t count = tabOrder.size();
    std::size_t index = found == tabOrder.end()
                            ? (backwards ? 0 : count - 1)
                            : static_cast<std::size_t>(found - tabOrder.begin());
    for (std::size_t step = 0; step < count; ++step) {
        index = backwards ? (index + count - 1) % count : (index + 1) % count;
        TControl* next = tabOrder[index];
        if (next->Visible() && next->TabStop())
            return next;
    }
    return nullptr;
}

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
    for (TRadioButton* radio : group) {
        radio->tabStop = checked != group.end() ? radio == *checked : radio == group.front();
        NativeTabStop(*radio);
    }
}
