#include "screencentring.h"

#include "x11frame.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

namespace {

// The frame around a window. On X11 it is read from the window manager itself: Qt learns it
// only once the window manager has answered a change of place, which may never come.
QMargins frameExtents(QWidget* window)
{
    if (const std::optional<QMargins> x11 = x11FrameExtents(window))
        return *x11;
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}

} // namespace

ScreenCentring::ScreenCentring(QWidget* box) : QObject(box), box(box)
{
    box->installEventFilter(this);
    settling.setInterval(settleTickMs);
    connect(&settling, &QTimer::timeout, this, [this] {
        centre();
        // Once framed, a box is placed for good; without a window manager it never is.
        if (!placedMargins.isNull() || ++ticks >= settleTicks)
            settling.stop();
    });
}

bool ScreenCentring::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
        // Without a window manager nobody else would.
        box->activateWindow();
        ticks = 0;
        settling.start();
        [[fallthrough]];
    case QEvent::Move:
    case QEvent::Resize:
        centre();
        break;
    case QEvent::Hide:
        settling.stop();
        break;
    default:
        break;
    }
    return false;
}

void ScreenCentring::centre()
{
    const QMargins margins = frameExtents(box);
    const QSize size = box->size();
    if (placed && margins == placedMargins && size == placedSize)
        return;
    placed = true;
    placedMargins = margins;
    placedSize = size;
    QRect frame(QPoint(), size.grownBy(margins));
    frame.moveCenter(box->screen()->availableGeometry().center());
    // Placed by its inside, which the window manager keeps where it is asked to be, whatever Qt
    // knows of the frame.
    box->setGeometry(QRect(frame.topLeft() + QPoint(margins.left(), margins.top()), size));
}
