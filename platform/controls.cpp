#include "controls.h"

#include "application.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <limits>

namespace {

constexpr int hintDurationMs = 2500;

QString qt(const String& text)
{
    return QString::fromStdString(text);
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

} // namespace

TControl::TControl(TForm* owner, QWidget* widget, const TBounds& bounds) : widget(widget)
{
    widget->setGeometry(bounds.left, bounds.top, bounds.width, bounds.height);
    owner->InsertControl(this);
}

TControl::~TControl()
{
    delete widget;
}

bool TControl::Visible() const
{
    return !widget->isHidden();
}

void TControl::Visible(bool visible)
{
    widget->setVisible(visible);
}

int TControl::Left() const
{
    return widget->x();
}

void TControl::Left(int left)
{
    widget->move(left, widget->y());
}

int TControl::Top() const
{
    return widget->y();
}

void TControl::Top(int top)
{
    widget->move(widget->x(), top);
}

int TControl::Width() const
{
    return widget->width();
}

void TControl::Width(int width)
{
    widget->resize(width, widget->height());
}

int TControl::Height() const
{
    return widget->height();
}

void TControl::FontHeight(int pixels)
{
    QFont font;
    font.setPixelSize(pixels);
    widget->setFont(font);
}

void TControl::Hint(const String& text)
{
    widget->setToolTip(qt(text));
    widget->setToolTipDuration(hintDurationMs);
    widget->setAccessibleDescription(qt(text));
}

void TControl::AccessibleName(const String& name)
{
    widget->setAccessibleName(qt(name));
}

void TControl::Fire(const std::function<void()>& handler)
{
    if (!handler)
        return;
    try {
        handler();
    } catch (const std::exception& error) {
        Application->HandleException(error);
    }
}

TLabel::TLabel(TForm* owner, const TBounds& bounds, const String& caption)
    : TControl(owner, new QLabel(owner->Surface()), bounds)
{
    auto* label = static_cast<QLabel*>(Handle());
    label->setTextFormat(Qt::PlainText);
    label->setText(qt(caption));
    // Labels are painted on the form itself, beneath every other control.
    label->lower();
}

String TLabel::Caption() const
{
    return static_cast<QLabel*>(Handle())->text().toStdString();
}

void TLabel::Caption(const String& text)
{
    auto* label = static_cast<QLabel*>(Handle());
    label->setText(qt(text));
    if (autoSize)
        label->resize(label->sizeHint());
}

void TLabel::AutoSize(bool enabled)
{
    autoSize = enabled;
}

TButton::TButton(TForm* owner, const TBounds& bounds, const String& caption)
    : TControl(owner, new QPushButton(qt(caption), owner->Surface()), bounds)
{
    auto* button = static_cast<QPushButton*>(Handle());
    // Enter presses the focused button, as Space does; no button is the window's default.
    button->setAutoDefault(true);
    QObject::connect(button, &QPushButton::clicked, button, [this] { Click(); });
}

void TButton::Click()
{
    Fire(onClick);
}

TRadioButton::TRadioButton(TForm* owner, const TBounds& bounds, const String& caption)
    : TControl(owner, new QRadioButton(qt(caption), owner->Surface()), bounds)
{
    auto* button = static_cast<QRadioButton*>(Handle());
    QObject::connect(button, &QRadioButton::toggled, button,
                     [button] { updateTabStops(button->parentWidget()); });
    updateTabStops(button->parentWidget());
}

bool TRadioButton::Checked() const
{
    return static_cast<QRadioButton*>(Handle())->isChecked();
}

TCheckBox::TCheckBox(TForm* owner, const TBounds& bounds, const String& caption)
    : TControl(owner, new QCheckBox(qt(caption), owner->Surface()), bounds)
{}

bool TCheckBox::Checked() const
{
    return static_cast<QCheckBox*>(Handle())->isChecked();
}

TEdit::TEdit(TForm* owner, const TBounds& bounds)
    : TControl(owner, new QLineEdit(owner->Surface()), bounds)
{
    static_cast<QLineEdit*>(Handle())->setMaxLength(std::numeric_limits<int>::max());
}

String TEdit::Text() const
{
    return static_cast<QLineEdit*>(Handle())->text().toStdString();
}

void TEdit::Text(const String& text)
{
    static_cast<QLineEdit*>(Handle())->setText(qt(text));
}

TMemo::TMemo(TForm* owner, const TBounds& bounds)
    : TControl(owner, new QPlainTextEdit(owner->Surface()), bounds)
{
    auto* memo = static_cast<QPlainTextEdit*>(Handle());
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
    static_cast<QPlainTextEdit*>(Handle())->setPlainText(text.join(QLatin1Char('\n')));
}

String TMemo::Text() const
{
    return static_cast<QPlainTextEdit*>(Handle())->toPlainText().toStdString();
}

void TMemo::Color(TColor color)
{
    ApplyColor(Handle(), color);
}
