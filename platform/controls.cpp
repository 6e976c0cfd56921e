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
#include <memory>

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
// them only when its text is set: a few pastes of a page held hundreds of megabytes. Once the
// steps since it last forgot hold more characters than this, it forgets them again; a pupil's
// ordinary typing keeps its undo.
constexpr qsizetype undoHistoryCharacters = 4096;

void boundUndoHistory(QLineEdit* line)
{
    struct History
    {
        qsizetype length = 0;
        qsizetype selected = 0;
        qsizetype characters = 0;
    };
    auto history = std::make_shared<History>();
    QObject::connect(line, &QLineEdit::selectionChanged, line,
                     [line, history] { history->selected = line->selectedText().size(); });
    QObject::connect(line, &QLineEdit::textEdited, line, [line, history](const QString& text) {
        const qsizetype grown = text.size() - history->length;
        const qsizetype removed = std::max(history->selected, -grown);
        history->characters += removed + (grown + removed);
        history->length = text.size();
        if (history->characters <= undoHistoryCharacters)
            return;
        history->characters = 0;
        // Once the edit is over: setting the text in the middle of it would upset the box.
        QMetaObject::invokeMethod(
            line,
            [line] {
                const int cursor = line->cursorPosition();
                const int start = line->selectionStart();
                const int length = static_cast<int>(line->selectedText().size());
                line->setText(line->text());
                if (start >= 0)
                    line->setSelection(cursor == start ? start + length : start,
                                       cursor == start ? -length : length);
                else
                    line->setCursorPosition(cursor);
            },
            Qt::QueuedConnection);
    });
    QObject::connect(line, &QLineEdit::textChanged, line,
                     [history](const QString& text) { history->length = text.size(); });
}

// A single-line box that makes a large edit from the keyboard (pasting a page, removing or
// typing over a long selection) as a setting of its text, which keeps no undo steps: Qt would
// otherwise keep a step for every character of it, and the room they took once stays taken.
class AnswerLineEdit : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;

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
    auto* line = static_cast<QLineEdit*>(Handle());
    line->setMaxLength(std::numeric_limits<int>::max());
    boundUndoHistory(line);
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
