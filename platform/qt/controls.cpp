#include "native.h"

#include "platform/implementation.h"

#include "answerlineedit.h"
#include "limitedplaintextedit.h"
#include "palette.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <limits>

namespace {

// A new widget on the form's client area, for a control to own.
template <class W, class... Arguments>
std::unique_ptr<TNativeControl> make(TForm* owner, Arguments&&... arguments)
{
    return std::make_unique<TNativeControl>(
        new W(std::forward<Arguments>(arguments)..., owner->Native().surface));
}

// The radio buttons' own parent: a group with no look of its own, over the rectangle they
// cover, which screen readers name by the group's question. The controls' places are the
// form's all the same.
const char* const radioGroupName = "calsigno-radio-group";

// Where the parent of a control lies on the form.
QPoint origin(const QWidget* widget)
{
    const QWidget* parent = widget->parentWidget();
    return parent && parent->objectName() == radioGroupName ? parent->pos() : QPoint();
}

void installLayerInterfaces();

// The form's group, made or grown to hold a radio button at these bounds.
QWidget* radioGroup(TForm* owner, const TBounds& bounds)
{
    QWidget* surface = owner->Native().surface;
    auto* group = surface->findChild<QWidget*>(radioGroupName, Qt::FindDirectChildrenOnly);
    const QRect wanted(bounds.left, bounds.top, bounds.width, bounds.height);
    if (!group) {
        installLayerInterfaces();
        group = new QWidget(surface);
        group->setObjectName(radioGroupName);
        group->setGeometry(wanted);
        return group;
    }
    const QRect grown = group->geometry().united(wanted);
    const QPoint shift = group->pos() - grown.topLeft();
    for (QWidget* child : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->move(child->pos() + shift);
    group->setGeometry(grown);
    return group;
}

template <class W> W* widget(const TControl* control)
{
    return static_cast<W*>(control->Native().widget);
}

// Keeps the radio buttons of one parent to a single tab stop.
void updateTabStops(QWidget* parent)
{
    const auto group = parent->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    const bool anyChecked =
        std::any_of(group.begin(), group.end(), [](QRadioButton* b) { return b->isChecked(); });
    for (QRadioButton* button : group) {
        const bool stop = anyChecked ? button->isChecked() : button == group.front();
        button->setFocusPolicy(stop ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

// Where announcements come from: a notification with no size, which screen readers say
// when it shows. Qt's bridge to AT-SPI (up to 6.7) sends no announcement of its own, and the
// description-changed event it sends carries no text that a screen reader could say.
const char* const announcerName = "calsigno-announcer";

// What screen readers take the layer's own widgets for: the radio buttons' group as a group
// (a plain widget is a filler, which they pass over), the announcer as a notification.
QAccessibleInterface* layerInterface(const QString&, QObject* object)
{
    if (!object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (object->objectName() == radioGroupName)
        return new QAccessibleWidget(widget, QAccessible::Grouping);
    if (object->objectName() == announcerName)
        return new QAccessibleWidget(widget, QAccessible::Notification);
    return nullptr;
}

// Before the first of those widgets is made: Qt asks the factories once for each object.
void installLayerInterfaces()
{
    static bool installed = false;
    if (!installed)
        QAccessible::installFactory(layerInterface);
    installed = true;
}

} // namespace

void NativeDescription(TControl& control, const String& text)
{
    control.Native().widget->setAccessibleDescription(qt(text));
}

void NativeNameRadioGroup(TLabel& label)
{
    QWidget* surface = label.Native().widget->parentWidget();
    if (auto* group = surface->findChild<QWidget*>(radioGroupName, Qt::FindDirectChildrenOnly))
        group->setAccessibleName(widget<QLabel>(&label)->text());
}

void NativeAnnounce(TLabel& label, const String& text)
{
    QWidget* surface = label.Native().widget->parentWidget();
    auto* announcer = surface->findChild<QWidget*>(announcerName, Qt::FindDirectChildrenOnly);
    if (!announcer) {
        installLayerInterfaces();
        announcer = new QWidget(surface);
        announcer->setObjectName(announcerName);
        announcer->setGeometry(0, 0, 0, 0);
        announcer->setAttribute(Qt::WA_TransparentForMouseEvents);
        announcer->setFocusPolicy(Qt::NoFocus);
    }
    // Shown again, it is said again, even the same exercise drawn twice.
    announcer->hide();
    announcer->setAccessibleName(qt(text));
    announcer->show();
}

TControl::TControl(TForm* owner, std::unique_ptr<TNativeControl> made, const TBounds& bounds)
    : native(std::move(made))
{
    const QPoint at = QPoint(bounds.left, bounds.top) - origin(native->widget);
    native->widget->setGeometry(at.x(), at.y(), bounds.width, bounds.height);
    owner->InsertControl(this);
}

TControl::~TControl() = default;

bool TControl::Visible() const
{
    return !native->widget->isHidden();
}

void TControl::Visible(bool visible)
{
    native->widget->setVisible(visible);
}

int TControl::Left() const
{
    return native->widget->x() + origin(native->widget).x();
}

void TControl::Left(int left)
{
    native->widget->move(left - origin(native->widget).x(), native->widget->y());
}

int TControl::Top() const
{
    return native->widget->y() + origin(native->widget).y();
}

void TControl::Top(int top)
{
    native->widget->move(native->widget->x(), top - origin(native->widget).y());
}

int TControl::Width() const
{
    return native->widget->width();
}

void TControl::Width(int width)
{
    native->widget->resize(width, native->widget->height());
}

void TControl::FontHeight(int pixels)
{
    QFont font;
    font.setPixelSize(pixels);
    native->widget->setFont(font);
}

void TControl::Hint(const String& text)
{
    native->widget->setToolTip(qt(text));
    native->widget->setToolTipDuration(hintDurationMs);
    native->widget->setAccessibleDescription(qt(text));
}

void TControl::AccessibleName(const String& name)
{
    native->widget->setAccessibleName(qt(name));
}

TLabel::TLabel(TForm* owner, const TBounds& bounds, const String& caption)
    : TControl(owner, make<QLabel>(owner), bounds)
{
    auto* label = widget<QLabel>(this);
    label->setTextFormat(Qt::PlainText);
    label->setText(qt(caption));
    // Labels are painted on the form itself, beneath every other control.
    label->lower();
}

String TLabel::Caption() const
{
    return widget<QLabel>(this)->text().toStdString();
}

void TLabel::Caption(const String& text)
{
    auto* label = widget<QLabel>(this);
    label->setText(qt(text));
    if (autoSize)
        label->resize(label->sizeHint());
    Tell(text);
}

void TLabel::AutoSize(bool enabled)
{
    autoSize = enabled;
}

TButton::TButton(TForm* owner, const TBounds& bounds, const String& caption)
    : TControl(owner, make<QPushButton>(owner, qt(caption)), bounds)
{
    auto* button = widget<QPushButton>(this);
    // Enter presses the focused button, as Space does; no button is the window's default.
    button->setAutoDefault(true);
    QObject::connect(button, &QPushButton::clicked, button, [this] { Click(); });
}

TRadioButton::TRadioButton(TForm* owner, const TBounds& bounds, const String& caption)
    : TControl(owner,
               std::make_unique<TNativeControl>(
                   new QRadioButton(qt(caption), radioGroup(owner, bounds))),
               bounds)
{
    auto* button = widget<QRadioButton>(this);
    QObject::connect(button, &QRadioButton::toggled, button,
                     [button] { updateTabStops(button->parentWidget()); });
    updateTabStops(button->parentWidget());
}

bool TRadioButton::Checked() const
{
    return widget<QRadioButton>(this)->isChecked();
}

TCheckBox::TCheckBox(TForm* owner, const TBounds& bounds, const String& caption)
    : TControl(owner, make<QCheckBox>(owner, qt(caption)), bounds)
{}

bool TCheckBox::Checked() const
{
    return widget<QCheckBox>(this)->isChecked();
}

TEdit::TEdit(TForm* owner, const TBounds& bounds)
    : TControl(owner, make<AnswerLineEdit>(owner), bounds)
{
    widget<QLineEdit>(this)->setMaxLength(std::numeric_limits<int>::max());
}

String TEdit::Text() const
{
    return widget<QLineEdit>(this)->text().toStdString();
}

void TEdit::Text(const String& text)
{
    widget<QLineEdit>(this)->setText(qt(text));
}

TMemo::TMemo(TForm* owner, const TBounds& bounds)
    : TControl(owner, make<LimitedPlainTextEdit>(owner), bounds)
{
    auto* memo = widget<QPlainTextEdit>(this);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setTabChangesFocus(true);
}

void TMemo::Lines(const std::vector<String>& lines)
{
    QStringList text;
    for (const String& line : lines)
        text << qt(line);
    widget<QPlainTextEdit>(this)->setPlainText(text.join(QLatin1Char('\n')));
}

String TMemo::Text() const
{
    return widget<QPlainTextEdit>(this)->toPlainText().toStdString();
}

void TMemo::Color(TColor color)
{
    applyColor(widget<QWidget>(this), color);
}

void TMemo::MaxLength(int characters)
{
    widget<LimitedPlainTextEdit>(this)->maxLength = characters;
}
