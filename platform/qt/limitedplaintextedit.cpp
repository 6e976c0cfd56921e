#include "limitedplaintextedit.h"

#include "textlanguage.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include <algorithm>

LimitedPlainTextEdit::LimitedPlainTextEdit(QWidget* parent) : QPlainTextEdit(parent)
{
    // Before the box's interface is first asked for: Qt asks the factories once for each object.
    static const bool installed = (QAccessible::installFactory(accessibleInterface), true);
    Q_UNUSED(installed);
}

void LimitedPlainTextEdit::insertFromMimeData(const QMimeData* source)
{
    if (maxLength > 0 && source->hasText())
        insertPlainText(source->text().left(room()));
    else
        QPlainTextEdit::insertFromMimeData(source);
}

void LimitedPlainTextEdit::keyPressEvent(QKeyEvent* event)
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

void LimitedPlainTextEdit::inputMethodEvent(QInputMethodEvent* event)
{
    const qsizetype fits = room() + event->replacementLength();
    if (maxLength <= 0 || event->commitString().size() <= fits) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    // What is being composed still shows; only what would pass the limit is left out.
    QInputMethodEvent limited(event->preeditString(), event->attributes());
    limited.setCommitString(event->commitString().left(fits), event->replacementStart(),
                            event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&limited);
    event->accept();
}

qsizetype LimitedPlainTextEdit::room() const
{
    const qsizetype held = document()->characterCount() - 1; // without the closing mark
    return std::max<qsizetype>(0, maxLength - held + textCursor().selectedText().size());
}

namespace {

// The box as Qt's own plain text box gives it, but for its text attributes. Qt's own class for
// it is private, so its text interface is given here from the box's public API: lines are the
// lines as the box draws them, as Qt's own gives them, so that Orca reads the line the cursor
// is on.
class ReminderInterface : public QAccessibleWidget,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface
{
public:
    explicit ReminderInterface(QPlainTextEdit* edit)
        : QAccessibleWidget(edit, QAccessible::EditableText)
    {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        void* text = textInterfaces(type, this, this);
        return text ? text : QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = textState(QAccessibleWidget::state(), edit()->isReadOnly());
        state.multiLine = true;
        return state;
    }

    QString text(QAccessible::Text type) const override
    {
        return type == QAccessible::Value ? edit()->toPlainText() : QAccessibleWidget::text(type);
    }

    void setText(QAccessible::Text type, const QString& text) override
    {
        if (type == QAccessible::Value)
            edit()->setPlainText(text);
        else
            QAccessibleWidget::setText(type, text);
    }

    // The text interface.
    void addSelection(int start, int end) override { setSelection(0, start, end); }

    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        return languageRun(offset, characterCount(), startOffset, endOffset);
    }

    int cursorPosition() const override { return edit()->textCursor().position(); }

    void setCursorPosition(int position) override
    {
        QTextCursor cursor = edit()->textCursor();
        cursor.setPosition(clamped(position));
        edit()->setTextCursor(cursor);
    }

    QRect characterRect(int offset) const override
    {
        if (offset < 0 || offset >= characterCount())
            return {};
        QTextCursor cursor(edit()->document());
        cursor.setPosition(offset);
        const QRect at = edit()->cursorRect(cursor);
        const QString character = edit()->toPlainText().mid(offset, 1);
        const QRect rect(at.center().x(), at.top(),
                         QFontMetrics(edit()->font()).horizontalAdvance(character), at.height());
        return rect.translated(edit()->viewport()->mapToGlobal(QPoint(0, 0)));
    }

    int offsetAtPoint(const QPoint& point) const override
    {
        const QPoint at = edit()->viewport()->mapFromGlobal(point);
        if (!edit()->viewport()->rect().contains(at))
            return -1;
        return edit()->cursorForPosition(at).position();
    }

    int selectionCount() const override { return edit()->textCursor().hasSelection() ? 1 : 0; }

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        const QTextCursor cursor = edit()->textCursor();
        selectionOffsets(selectionIndex, cursor.hasSelection(), cursor.selectionStart(),
                         cursor.selectionEnd(), startOffset, endOffset);
    }

    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex != 0)
            return;
        QTextCursor cursor = edit()->textCursor();
        cursor.setPosition(clamped(startOffset));
        cursor.setPosition(clamped(endOffset), QTextCursor::KeepAnchor);
        edit()->setTextCursor(cursor);
    }

    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex != 0)
            return;
        QTextCursor cursor = edit()->textCursor();
        cursor.clearSelection();
        edit()->setTextCursor(cursor);
    }

    QString text(int startOffset, int endOffset) const override
    {
        return textBetween(edit()->toPlainText(), startOffset, endOffset);
    }

    int characterCount() const override { return static_cast<int>(edit()->toPlainText().size()); }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override
    {
        if (boundaryType != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textBeforeOffset(offset, boundaryType, startOffset,
                                                              endOffset);
        lineAt(offset, startOffset, endOffset);
        if (*startOffset == 0) {
            *startOffset = *endOffset = -1;
            return {};
        }
        lineAt(*startOffset - 1, startOffset, endOffset);
        return text(*startOffset, *endOffset);
    }

    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override
    {
        if (boundaryType != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textAfterOffset(offset, boundaryType, startOffset,
                                                             endOffset);
        lineAt(offset, startOffset, endOffset);
        if (*endOffset >= characterCount()) {
            *startOffset = *endOffset = -1;
            return {};
        }
        lineAt(*endOffset, startOffset, endOffset);
        return text(*startOffset, *endOffset);
    }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override
    {
        if (boundaryType != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset,
                                                          endOffset);
        lineAt(offset, startOffset, endOffset);
        return text(*startOffset, *endOffset);
    }

    void scrollToSubstring(int startIndex, int endIndex) override
    {
        QTextCursor cursor = edit()->textCursor();
        cursor.setPosition(clamped(endIndex));
        edit()->setTextCursor(cursor);
        edit()->ensureCursorVisible();
        cursor.setPosition(clamped(startIndex));
        edit()->setTextCursor(cursor);
        edit()->ensureCursorVisible();
    }

    // The editable text interface, as the pupil's own edits.
    void deleteText(int startOffset, int endOffset) override
    {
        replaceText(startOffset, endOffset, {});
    }

    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }

    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        QTextCursor cursor(edit()->document());
        cursor.setPosition(clamped(startOffset));
        cursor.setPosition(clamped(endOffset), QTextCursor::KeepAnchor);
        cursor.insertText(text);
    }

private:
    QPlainTextEdit* edit() const { return static_cast<QPlainTextEdit*>(widget()); }

    int clamped(int offset) const { return std::clamp(offset, 0, characterCount()); }

    // The line as drawn that holds the offset, with the line break or the space that ends it;
    // a paragraph's whole text while the box is not laid out.
    void lineAt(int offset, int* startOffset, int* endOffset) const
    {
        const QTextBlock block = edit()->document()->findBlock(clamped(offset));
        const int blockEnd =
            std::min(block.position() + block.length(), characterCount()); // with its break
        *startOffset = block.position();
        *endOffset = blockEnd;
        const QTextLayout* layout = block.layout();
        if (!layout || layout->lineCount() == 0)
            return;
        const QTextLine line = layout->lineForTextPosition(clamped(offset) - block.position());
        if (!line.isValid())
            return;
        *startOffset = block.position() + line.textStart();
        const bool last = line.lineNumber() == layout->lineCount() - 1;
        *endOffset = last ? blockEnd : *startOffset + line.textLength();
    }
};

} // namespace

QAccessibleInterface* LimitedPlainTextEdit::accessibleInterface(const QString& className,
                                                                QObject* object)
{
    if (className != QLatin1String(staticMetaObject.className()))
        return nullptr;
    return new ReminderInterface(static_cast<LimitedPlainTextEdit*>(object));
}
