#include "answerlineedit.h"

#include "cursorblink.h"
#include "textlanguage.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// The box whose focus is changing, while Qt selects its whole text (on entering it by the
// keyboard) or takes the selection away (on leaving it).
const QObject* changingFocus = nullptr;
QAccessible::UpdateHandler nextHandler = nullptr;

// Screen readers hear the box's selection with the box when its focus comes, and its text
// given up when the focus goes: told of those changes of the selection as well, Orca said the
// text twice on entering, and "Text unselected" on leaving.
void updateAccessibility(QAccessibleEvent* event)
{
    if (event->type() == QAccessible::TextSelectionChanged && event->object() &&
        event->object() == changingFocus)
        return;
    if (nextHandler) {
        nextHandler(event);
        return;
    }
    // Qt's own delivery to the accessibility bus, which runs while no handler is installed.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(updateAccessibility);
}

// Runs a change of the box's focus with its selection's events held back.
void withFocusChanging(const QObject* box, const std::function<void()>& change)
{
    static const bool installed =
        (nextHandler = QAccessible::installUpdateHandler(updateAccessibility), true);
    Q_UNUSED(installed);
    const QObject* was = changingFocus;
    changingFocus = box;
    change();
    changingFocus = was;
}

} // namespace

AnswerLineEdit::AnswerLineEdit(QWidget* parent) : QLineEdit(parent)
{
    // Each blink of the cursor draws the box's whole line again.
    CursorBlink::install();
    connect(this, &QLineEdit::selectionChanged, this, [this] { selected = selectedText().size(); });
    connect(this, &QLineEdit::textEdited, this, &AnswerLineEdit::countSteps);
    connect(this, &QLineEdit::textChanged, this,
            [this](const QString& text) { length = text.size(); });
}

void AnswerLineEdit::focusInEvent(QFocusEvent* event)
{
    withFocusChanging(this, [&] { QLineEdit::focusInEvent(event); });
}

void AnswerLineEdit::focusOutEvent(QFocusEvent* event)
{
    withFocusChanging(this, [&] { QLineEdit::focusOutEvent(event); });
}

bool AnswerLineEdit::large(qsizetype removed, const QString& inserted)
{
    return inserted.size() + removed > undoHistoryCharacters;
}

void AnswerLineEdit::replaceSelection(const QString& inserted)
{
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const qsizetype removed = selectedText().size();
    setText(text().left(start) + inserted + text().mid(start + removed));
    setCursorPosition(start + static_cast<int>(inserted.size()));
}

void AnswerLineEdit::keyPressEvent(QKeyEvent* event)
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
    if (isReadOnly() || !large(removed, inserted)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (cuts)
        QGuiApplication::clipboard()->setText(selectedText());
    replaceSelection(inserted);
    event->accept();
}

// The X11 selection pasted where the cursor is, as Qt does, the selection in the box left
// alone.
void AnswerLineEdit::mouseReleaseEvent(QMouseEvent* event)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (event->button() != Qt::MiddleButton || !clipboard->supportsSelection() || isReadOnly()) {
        QLineEdit::mouseReleaseEvent(event);
        return;
    }
    const QString inserted = clipboard->text(QClipboard::Selection);
    if (!large(0, inserted)) {
        QLineEdit::mouseReleaseEvent(event);
        return;
    }
    deselect();
    replaceSelection(inserted);
    event->accept();
}

// Qt's own menu, whose "Paste" pastes as Ctrl+V does here. Qt names its actions from 6.5 on;
// before, its "Paste" is the one that shows the paste shortcut after a tab.
void AnswerLineEdit::contextMenuEvent(QContextMenuEvent* event)
{
    const std::unique_ptr<QMenu> menu(createStandardContextMenu());
    const QString shortcut =
        u'\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-paste") ||
            (action->objectName().isEmpty() && action->text().endsWith(shortcut))) {
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, &AnswerLineEdit::paste);
        }
    }
    menu->exec(event->globalPos());
}

void AnswerLineEdit::paste()
{
    const QString inserted = QGuiApplication::clipboard()->text();
    if (large(selectedText().size(), inserted))
        replaceSelection(inserted);
    else
        QLineEdit::paste();
}

// A text dropped from another program goes where it is dropped; a drag within the box is Qt's.
void AnswerLineEdit::dropEvent(QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (event->source() == this || isReadOnly() || !data->hasText() || !large(0, data->text())) {
        QLineEdit::dropEvent(event);
        return;
    }
    deselect();
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    replaceSelection(data->text());
    event->acceptProposedAction();
    // Qt's own end of a drag over the box, which takes its drop cursor away.
    QDragLeaveEvent leave;
    QLineEdit::dragLeaveEvent(&leave);
}

// What the undo steps of an edit hold: what it removed (at least the selection it replaced) and
// what it inserted.
void AnswerLineEdit::countSteps(const QString& text)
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

void AnswerLineEdit::forgetSteps()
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

namespace {

// The box as Qt's own line edit gives it, but for its text attributes; the characters' places
// are measured from the cursor's, which the box gives at its scroll.
class AnswerBoxInterface : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface
{
public:
    explicit AnswerBoxInterface(AnswerLineEdit* edit)
        : QAccessibleWidget(edit, QAccessible::EditableText)
    {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        void* text = textInterfaces(type, this, this);
        return text ? text : QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        return textState(QAccessibleWidget::state(), edit()->isReadOnly());
    }

    QString text(QAccessible::Text type) const override
    {
        return type == QAccessible::Value ? edit()->text() : QAccessibleWidget::text(type);
    }

    void setText(QAccessible::Text type, const QString& text) override
    {
        if (type == QAccessible::Value)
            edit()->setText(text);
        else
            QAccessibleWidget::setText(type, text);
    }

    // The text interface.
    void addSelection(int start, int end) override { setSelection(0, start, end); }

    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        return languageRun(offset, characterCount(), startOffset, endOffset);
    }

    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }

    QRect characterRect(int offset) const override
    {
        const QString text = edit()->text();
        if (offset < 0 || offset >= text.size())
            return {};
        const QFontMetrics metrics(edit()->font());
        const auto x = [&](int at) { return metrics.horizontalAdvance(text.left(at)); };
        const QRect cursor = edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int left = cursor.center().x() + x(offset) - x(edit()->cursorPosition());
        const QRect character(left, cursor.top(), metrics.horizontalAdvance(text.mid(offset, 1)),
                              cursor.height());
        return character.translated(edit()->mapToGlobal(QPoint(0, 0)));
    }

    int offsetAtPoint(const QPoint& point) const override
    {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }

    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        selectionOffsets(selectionIndex, edit()->hasSelectedText(), edit()->selectionStart(),
                         edit()->selectionEnd(), startOffset, endOffset);
    }

    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0)
            edit()->setSelection(startOffset, endOffset - startOffset);
    }

    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            edit()->deselect();
    }

    QString text(int startOffset, int endOffset) const override
    {
        return textBetween(edit()->text(), startOffset, endOffset);
    }

    int characterCount() const override { return static_cast<int>(edit()->text().size()); }

    void scrollToSubstring(int startIndex, int endIndex) override
    {
        edit()->setCursorPosition(endIndex);
        edit()->setCursorPosition(startIndex);
    }

    // The editable text interface: each edit a setting of the whole text, as Qt's own does.
    void deleteText(int startOffset, int endOffset) override
    {
        edit()->setText(edit()->text().remove(startOffset, endOffset - startOffset));
    }

    void insertText(int offset, const QString& text) override
    {
        edit()->setText(edit()->text().insert(offset, text));
    }

    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        edit()->setText(edit()->text().replace(startOffset, endOffset - startOffset, text));
    }

private:
    QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }
};

} // namespace

QAccessibleInterface* AnswerLineEdit::accessibleInterface(AnswerLineEdit* edit)
{
    return new AnswerBoxInterface(edit);
}
