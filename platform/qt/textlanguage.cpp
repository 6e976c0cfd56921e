#include "textlanguage.h"

#include "platform/text.h"

void* textInterfaces(QAccessible::InterfaceType type, QAccessibleTextInterface* text,
                     QAccessibleEditableTextInterface* editable)
{
    if (type == QAccessible::TextInterface)
        return text;
    if (type == QAccessible::EditableTextInterface)
        return editable;
    return nullptr;
}

QAccessible::State textState(QAccessible::State widget, bool readOnly)
{
    QAccessible::State state = widget;
    state.editable = !readOnly;
    state.readOnly = readOnly;
    state.selectableText = true;
    return state;
}

QString languageRun(int offset, int characterCount, int* startOffset, int* endOffset)
{
    *startOffset = 0;
    *endOffset = characterCount;
    if (offset < 0 || offset > characterCount) {
        *startOffset = *endOffset = offset;
        return {};
    }
    return QStringLiteral("language:%1;").arg(QLatin1String(textLanguage));
}

QString textBetween(const QString& text, int startOffset, int endOffset)
{
    if (startOffset > endOffset)
        return {};
    return text.mid(startOffset, endOffset - startOffset);
}

void selectionOffsets(int selectionIndex, bool selected, int selectionStart, int selectionEnd,
                      int* startOffset, int* endOffset)
{
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !selected)
        return;
    *startOffset = selectionStart;
    *endOffset = selectionEnd;
}
