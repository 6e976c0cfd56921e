#include "controls.h"

#include "application.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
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

// Qt's line edit keeps an undo step for every character typed, pasted or deleted, and forgets
// them only when its text is set: a few pastes of a page held hundreds of megabytes, and the
// room the steps once took stays taken. This one makes a large edit from the keyboard (pasting
// a page, removing or typing over a long selection) as a setting of its text, and forgets the
// steps it has kept once they hold more characters than a pupil's ordinary typing would.
class AnswerLineEdit : public QLineEdit
{
public:
    explicit AnswerLineEdit(QWidget* parent) : QLineEdit(parent)
    {
        connect(this, &QLineEdit::selectionChanged, this,
                [this] { selected = selectedText().size(); });
        connect(this, &QLineEdit::textEdited, this, &AnswerLineEdit::countSteps);
        connect(this, &QLineEdit::textChanged, this,
                [this](const QString& text) { length = text.size(); });
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const bool pastes = event->matches(QKeySequence::Paste);
        const bool cuts = event->matches(QKeySequence::Cut);
        const bool erases = event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete;
        const bool types = !event->text().isEmpty() && event->text().front().isPrint() &&
                           !(event->modifiers() & Qt::ControlModifier);
        const QString inserted = pastes  ? QGuiApplication::clipboard()->text()
                                 : types ? event->text()
                                         : QString();
        const qsizetype removed = pastes || cuts || erases || types ? selectedText().size() : 0;
        if (inserted.size() + removed <= undoHistoryCharacters) {
            QLineEdit::keyPressEvent(event);
            return;
        }
        if (cuts)
            QGuiApplication::clipboard()->setText(selectedText());
        const int start = hasSelectedText() ? selectionStart() : cursorPosition();
        setText(text().left(start) + inserted + text().mid(start + removed));
        setCursorPosition(start + static_cast<int>(inserted.size()));
        event->accept();
    }

private:
    static constexpr qsizetype undoHistoryCharacters = 4096;

    // What the undo steps of an edit hold: what it removed (at least the selection it replaced)
    // and what it inserted.
    void countSteps(const QString& text)
    {
        const qsizetype grown = text.size() - length;
        const qsizetype removed = std::max(selected, -grown);
        steps += removed + (grown + removed);
        length = text.size();
        if (steps <= undoHistoryCharacters)
            return;
        steps = 0;
        // Once the edit is over: setting the text in the middle of it would upset the box.
        QMetaObject::invokeMethod(this, &AnswerLineEdit::forgetSteps, Qt::QueuedConnection);
    }

    void forgetSteps()
    {
        const int cursor = cursorPosition();
        const int start = selectionStart();
        const int chosen = static_cast<int>(selectedText().size());
        setText(text());
        if (start < 0)
            setCursorPosition(cursor);
        else if (cursor == start)
            setSelection(start + chosen, -chosen);
        else
            setSelection(start, chosen);
    }

    qsizetype length = 0;
    qsizetype selected = 0;
    qsizetype steps = 0;
};

// A multi-line box that takes no more than its limit of characters from the pupil.
class LimitedPlainTextEdit : public QPlainTextEdit
{
public:
    using QPlainTextEdit::QPlainTextEdit;
    int maxLength = 0;

protected:
    void insertFromMimeData(const QMimeData* source) override
    {
        if (maxLength > 0 && source->hasText())
            insertPlainText(source->text().left(room()));
        else
            QPlainTextEdit::insertFromMimeData(source);
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        const QString typed = event->text();
        const bool inserts =
            !typed.isEmpty() && (typed.front().isPrint() || event->key() == Qt::Key_Return ||
                                 event->key() == Qt::Key_Enter);
        if (maxLength > 0 && inserts && room() < typed.size()) {
            event->accept();
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }

private:
    // What can still go in, in place of the selection.
    qsizetype room() const
    {
        const qsizetype held = document()->characterCount() - 1; // without the closing mark
        return std::max<qsizetype>(0, maxLength - held + textCursor().selectedText().size());
    }
};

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
    : TControl(owner, new AnswerLineEdit(owner->Surface()), bounds)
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
    : TControl(owner, new LimitedPlainTextEdit(owner->Surface()), bounds)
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

void TMemo::MaxLength(int characters)
{
    static_cast<LimitedPlainTextEdit*>(Handle())->maxLength = characters;
}
