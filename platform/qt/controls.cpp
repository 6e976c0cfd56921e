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
TNativePart<TNativeControl> make(TForm* owner, Arguments&&... arguments)
{
    return TNativePart<TNativeControl>(
        new TNativeControl(new W(std::forward<Arguments>(arguments)..., owner->Native().surface)));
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

// Where announcements come from: a notification with no size, which screen readers say
// when it shows. Qt's bridge to AT-SPI (up to 6.7) sends no announcement of its own, and the
// description-changed event it sends carries no text that a screen reader could say.
const char* const announcerName = "calsigno-announcer";

// What screen readers take the layer's own widgets for: the radio buttons' group as a group
// (a plain widget is a filler, which they pass over), the announcer as a notification, an
// answer box as its own.
QAccessibleInterface* layerInterface(const QString&, QObject* object)
{
    if (!object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (object->objectName() == radioGroupName)
        return new QAccessibleWidget(widget, QAccessible::Grouping);
    if (object->objectName() == announcerName)
        return new QAccessibleWidget(widget, QAccessible::Notification);
    if (auto* edit = qobject_cast<AnswerLineEdit*>(object))
        return AnswerLineEdit::accessibleInterface(edit);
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

void NativeAnnounce(TControl& control, const String& text)
{
    QWidget* surface = control.Native().widget->parentWidget();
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

void TNativeEnd::operator()(TNativeControl* control) const
{
    delete control;
}

void NativeControlMade(TControl& control)
{
    control.Native().control = &control;
    NativePlace(control);
}

void NativePlace(TControl& control)
{
    QWidget* widget = control.Native().widget;
    const TBounds& b = control.Bounds();
    const QPoint at = QPoint(b.left, b.top) - origin(widget);
    widget->setGeometry(at.x(), at.y(), b.width, b.height);
}

void NativeVisible(TControl& control, bool visible)
{
    control.Native().widget->setVisible(visible);
}

bool NativeHasKeyboard(const TControl& control)
{
    const QWidget* focused = QApplication::focusWidget();
    return focused && control.Native().widget->isAncestorOf(focused);
}

void NativeKeyboardAfter(TControl& control)
{
    QWidget* from = control.Native().widget;
    // Qt moves the keyboard on by itself, the same way, when it hides the control.
    if (const QWidget* focused = from->window()->focusWidget();
        focused && !from->isAncestorOf(focused))
        return;
    for (QWidget* next = from->nextInFocusChain(); next && next != from;
         next = next->nextInFocusChain()) {
        if ((next->focusPolicy() & Qt::TabFocus) && next->isVisible() && next->isEnabled() &&
            next->window() == from->window()) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void NativeFontHeight(TControl& control, int pixels)
{
    QFont font;
    font.setPixelSize(pixels);
    control.Native().widget->setFont(font);
}

String NativeText(const TControl& control)
{
    const QWidget* widget = control.Native().widget;
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text().toStdString();
    if (const auto* line = qobject_cast<const QLineEdit*>(widget))
        return line->text().toStdString();
    return static_cast<const QPlainTextEdit*>(widget)->toPlainText().toStdString();
}

void NativeText(TControl& control, const String& text)
{
    QWidget* widget = control.Native().widget;
    if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(qt(text));
    else if (auto* line = qobject_cast<QLineEdit*>(widget))
        line->setText(qt(text));
    else
        static_cast<QPlainTextEdit*>(widget)->setPlainText(qt(text));
}

TSize NativeCaptionSize(const TLabel& label)
{
    const QSize size = label.Native().widget->sizeHint();
    return {size.width(), size.height()};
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

TButton::TButton(TForm* owner, const TBounds& bounds, const String& caption)
    : TControl(owner, make<QPushButton>(owner, qt(caption)), bounds)
{
    auto* button = widget<QPushButton>(this);
    // Enter presses the focused button, as Space does; no button is the window's default.
    button->setAutoDefault(true);
    QObject::connect(button, &QPushButton::clicked, button, [this] { Click(); });
}

TNativePart<TNativeControl> NativeRadioButton(TForm* owner, const TBounds& bounds,
                                              const String& caption)
{
    auto* button = new QRadioButton(qt(caption), radioGroup(owner, bounds));
    TNativePart<TNativeControl> native(new TNativeControl(button));
    QObject::connect(button, &QRadioButton::toggled, button, [control = native.get()] {
        static_cast<TRadioButton*>(control->control)->GroupToggled();
    });
    return native;
}

void NativeTabStop(TRadioButton& radio, bool stop)
{
    radio.Native().widget->setFocusPolicy(stop ? Qt::StrongFocus : Qt::ClickFocus);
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
    : TControl(owner, (installLayerInterfaces(), make<AnswerLineEdit>(owner)), bounds)
{
    widget<QLineEdit>(this)->setMaxLength(std::numeric_limits<int>::max());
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

void TMemo::Color(TColor color)
{
    applyColor(widget<QWidget>(this), color);
}

void TMemo::MaxLength(int characters)
{
    widget<LimitedPlainTextEdit>(this)->maxLength = characters;
}
