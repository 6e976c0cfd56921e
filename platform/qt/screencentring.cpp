#include "screencentring.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMessageBox>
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

ScreenCentring::ScreenCentring(QMessageBox* box, QWidget* window, QStringList texts)
    : QObject(box), box(box), window(window), texts(std::move(texts))
{
    box->installEventFilter(this);
    for (QScreen* screen : QGuiApplication::screens())
        follow(screen);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        follow(screen);
        refit();
    });
    // Once Qt has moved the windows off a screen that went.
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &ScreenCentring::refit,
            Qt::QueuedConnection);
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, &ScreenCentring::refit);
}

ScreenCentring::~ScreenCentring() = default;

void ScreenCentring::follow(QScreen* screen)
{
    connect(screen, &QScreen::geometryChanged, this, &ScreenCentring::refit);
    connect(screen, &QScreen::availableGeometryChanged, this, &ScreenCentring::refit);
}

// The screen the pupil is looking at: the one that holds the program's window.
QScreen* ScreenCentring::screen() const
{
    if (window && window->screen())
        return window->screen();
    return box->screen();
}

bool ScreenCentring::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
        if (!frameWatch)
            frameWatch = std::make_unique<X11FrameWatch>(box, [this] { framed(); });
        // Without a window manager nobody else would.
        box->activateWindow();
        refit();
        break;
    case QEvent::Move:
    case QEvent::Resize:
        centre(false);
        break;
    default:
        break;
    }
    return false;
}

void ScreenCentring::refit()
{
    if (!box->isVisible())
        return;
    QScreen* target = screen();
    if (box->screen() != target)
        box->setScreen(target);
    const QSize room = target->availableGeometry().size();
    const QMargins margins = frameExtents(box);
    // The box sizes itself to its text at each setting of it.
    for (const QString& text : texts) {
        box->setText(text);
        if (room.width() >= box->width() + margins.left() + margins.right() &&
            room.height() >= box->height() + margins.top() + margins.bottom())
            break;
    }
    centre(true);
}

// The window manager has framed the box, or framed it anew.
void ScreenCentring::framed()
{
    refit();
    // A window manager that starts while the box is open gives the keyboard to nobody.
    if (QApplication::activeModalWidget() == box)
        box->activateWindow();
}

void ScreenCentring::centre(bool again)
{
    const QMargins margins = frameExtents(box);
    const QSize size = box->size();
    const QRect room = screen()->availableGeometry();
    if (placed && !again && margins == placedMargins && size == placedSize && room == placedScreen)
        return;
    placed = true;
    placedMargins = margins;
    placedSize = size;
    placedScreen = room;
    QRect frame(QPoint(), size.grownBy(margins));
    frame.moveCenter(room.center());
    // A box that cannot fit keeps its "OK", at its foot, on the screen.
    if (frame.height() > room.height())
        frame.moveBottom(room.bottom());
    if (frame.width() > room.width())
        frame.moveLeft(room.left());
    // Placed by its inside, which the window manager keeps where it is asked to be, whatever Qt
    // knows of the frame.
    box->setGeometry(QRect(frame.topLeft() + QPoint(margins.left(), margins.top()), size));
}
