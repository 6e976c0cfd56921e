#include "cursorblink.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

void CursorBlink::install()
{
    static CursorBlink* const instance = new CursorBlink;
    Q_UNUSED(instance);
}

CursorBlink::CursorBlink() : QObject(qApp), flashMs(QApplication::cursorFlashTime())
{
    idle.setSingleShot(true);
    idle.setInterval(blinkingMs);
    connect(&idle, &QTimer::timeout, this, [this] { blink(false); });
    qApp->installEventFilter(this);
    idle.start();
}

bool CursorBlink::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::InputMethod:
    case QEvent::FocusIn:
        idle.start();
        // Once the event has changed the text and the focus.
        if (!updateAsked) {
            updateAsked = true;
            QMetaObject::invokeMethod(this, &CursorBlink::update, Qt::QueuedConnection);
        }
        break;
    default:
        break;
    }
    return false;
}

void CursorBlink::update()
{
    updateAsked = false;
    const QWidget* focus = QApplication::focusWidget();
    qsizetype length = 0;
    if (const auto* line = qobject_cast<const QLineEdit*>(focus))
        length = line->text().size();
    else if (const auto* page = qobject_cast<const QPlainTextEdit*>(focus))
        length = page->document()->characterCount();
    blink(length <= longestBlinkingText);
}

void CursorBlink::blink(bool on)
{
    if (on == blinking)
        return;
    // The desktop's own setting, which may have changed meanwhile, comes back with the blinking.
    if (!on)
        flashMs = QApplication::cursorFlashTime();
    blinking = on;
    QApplication::setCursorFlashTime(on ? flashMs : 0);
}
