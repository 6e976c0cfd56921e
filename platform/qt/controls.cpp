#include "native.h"

#include "platform/implementation.h"

#include "answerlineedit.h"
#include "limitedplaintextedit.h"
#include "palette.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <limits>

namespace {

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

// Puts the widget at the bounds on the form, whatever it stands on there.
void place(QWidget* widget, const TBounds& b)
{
    const QPoint at = QPoint(b.left, b.top) - origin(widget);
    widget->setGeometry(at.x(), at.y(), b.width, b.height);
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

void NativePlace(TControl& control)
{
    place(control.Native().widget, control.Bounds());
}

void NativeVisible(TControl& control)
{
    control.Native().widget->setVisible(control.Visible());
}

bool NativeHasKeyboard(const TControl& control)
{
    const QWidget* focused = QApplication::focusWidget();
    return focused && control.Native().widget->isAncestorOf(focused);
}

void NativeTabTo(TControl& next, TControl&)
{
    // Where Qt moved the keyboard on by itself as it hid the control, it went there already.
    next.Native().widget->setFocus(Qt::TabFocusReason);
}

void NativeFontHeight(TControl& control)
{
    QFont font;
    font.setPixelSize(control.FontHeight());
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

bool NativeChecked(const TControl& control)
{
    return widget<QAbstractButton>(&control)->isChecked();
}

void NativeHint(TControl& control)
{
    QWidget* widget = control.Native().widget;
    widget->setToolTip(qt(control.Hint()));
    // How long it stays up; the style gives the wait before it comes (ProgramStyle).
    widget->setToolTipDuration(hintDurationMs);
}

void NativeAccessibleName(TControl& control)
{
    control.Native().widget->setAccessibleName(qt(control.AccessibleName()));
}

void NativeStackUnder(TControl& control, const TControl* above)
{
    if (!above)
        return;
    // The radio buttons stand on their group: the label goes beneath what stands on the form.
    QWidget* sibling = above->Native().widget;
    QWidget* widget = control.Native().widget;
    while (sibling && sibling->parentWidget() != widget->parentWidget())
        sibling = sibling->parentWidget();
    if (sibling)
        widget->stackUnder(sibling);
}

void NativeTabStop(TControl& control)
{
    control.Native().widget->setFocusPolicy(control.TabStop() ? Qt::StrongFocus : Qt::ClickFocus);
}

TNativePart<TNativeControl> NativeControl(TControl& control, const String& caption)
{
    QWidget* surface = control.Owner().Native().surface;
    QWidget* made = nullptr;
    switch (control.Kind()) {
    case TControlKind::Label: {
        auto* label = new QLabel(surface);
        label->setTextFormat(Qt::PlainText);
        label->setText(qt(caption));
        made = label;
        break;
    }
    case TControlKind::Button: {
        auto* button = new QPushButton(qt(caption), surface);
        // Enter presses the focused button, as Space does; no button is the window's default.
        button->setAutoDefault(true);
        QObject::connect(button, &QPushButton::clicked, button,
                         [&control] { static_cast<TButton&>(control).Click(); });
        made = button;
        break;
    }
    case TControlKind::RadioButton: {
        auto* button =
            new QRadioButton(qt(caption), radioGroup(&control.Owner(), control.Bounds()));
        QObject::connect(button, &QRadioButton::toggled, button,
                         [&control] { static_cast<TRadioButton&>(control).GroupToggled(); });
        made = button;
        break;
    }
    case TControlKind::CheckBox:
        made = new QCheckBox(qt(caption), surface);
        break;
    case TControlKind::Edit: {
        installLayerInterfaces();
        auto* edit = new AnswerLineEdit(surface);
        edit->setMaxLength(std::numeric_limits<int>::max());
        made = edit;
        break;
    }
    case TControlKind::Memo: {
        auto* memo = new LimitedPlainTextEdit(surface);
        memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        memo->setTabChangesFocus(true);
        made = memo;
        break;
    }
    }
    place(made, control.Bounds());
    return TNativePart<TNativeControl>(new TNativeControl(made));
}

void NativeColor(TMemo& memo)
{
    if (const auto color = memo.Color())
        applyColor(memo.Native().widget, *color);
}

void NativeMaxLength(TMemo& memo)
{
    static_cast<LimitedPlainTextEdit*>(memo.Native().widget)->maxLength = memo.MaxLength();
}
