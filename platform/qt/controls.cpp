#include "native.h"

#include "platform/implementation.h"

#include "answerlineedit.h"
#include "limitedplaintextedit.h"
#include "palette.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <limits>

namespace {

constexpr int hintDurationMs = 2500;

// A new widget on the form's client area, for a control to own.
template <class W, class... Arguments>
std::unique_ptr<TNativeControl> make(TForm* owner, Arguments&&... arguments)
{
    return std::make_unique<TNativeControl>(
        new W(std::forward<Arguments>(arguments)..., owner->Native().surface));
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

// The control that carries an announcement, and the description it had before.
struct Announcing
{
    QPointer<QWidget> widget;
    QString description;
    QMetaObject::Connection focusChange;
};
Announcing announcing;

void endAnnouncement()
{
    QObject::disconnect(announcing.focusChange);
    if (announcing.widget)
        announcing.widget->setAccessibleDescription(announcing.description);
    announcing = {};
}

} // namespace

void NativeDescription(TControl& control, const String& text)
{
    control.Native().widget->setAccessibleDescription(qt(text));
}

void NativeAnnounce(TLabel&, const String& text)
{
    // Qt's bridge to AT-SPI (up to 6.7) sends no announcement, but screen readers say a new
    // description of the control that has the focus: that control carries the text until the
    // focus moves on, when it gets its own description back unheard.
    QWidget* focused = QApplication::focusWidget();
    if (announcing.widget != focused)
        endAnnouncement();
    if (!focused)
        return;
    if (!announcing.widget) {
        announcing.widget = focused;
        announcing.description = focused->accessibleDescription();
        announcing.focusChange =
            QObject::connect(qApp, &QApplication::focusChanged, qApp, [] { endAnnouncement(); });
    }
    focused->setAccessibleDescription(qt(text));
}

TControl::TControl(TForm* owner, std::unique_ptr<TNativeControl> made, const TBounds& bounds)
    : native(std::move(made))
{
    native->widget->setGeometry(bounds.left, bounds.top, bounds.width, bounds.height);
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
    return native->widget->x();
}

void TControl::Left(int left)
{
    native->widget->move(left, native->widget->y());
}

int TControl::Top() const
{
    return native->widget->y();
}

void TControl::Top(int top)
{
    native->widget->move(native->widget->x(), top);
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
    : TControl(owner, make<QRadioButton>(owner, qt(caption)), bounds)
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
