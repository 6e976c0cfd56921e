#include "x11frame.h"

#include <QCoreApplication>
#include <QWidget>

#ifdef CALSIGNO_X11

#include <QGuiApplication>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include <xcb/xcb.h>

namespace {

template <class Reply> using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_connection_t* x11Connection()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // Qt's offscreen platform answers as X11 too, without a connection.
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t extentsAtom(xcb_connection_t* connection)
{
    static const xcb_atom_t atom = [connection] {
        constexpr char name[] = "_NET_FRAME_EXTENTS";
        const Owned<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name),
                                  nullptr),
            &std::free);
        return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }();
    return atom;
}

// The X server counts in device pixels, Qt's geometry in pixels of the program's scale.
int scaled(std::uint32_t devicePixels, qreal ratio)
{
    return static_cast<int>(std::lround(devicePixels / ratio));
}

} // namespace

std::optional<QMargins> x11FrameExtents(QWidget* window)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return std::nullopt;
    const Owned<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, window->winId(),
                                                extentsAtom(connection), XCB_ATOM_CARDINAL, 0, 4),
                               nullptr),
        &std::free);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16)
        return QMargins();
    const auto* extents = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    const qreal ratio = window->devicePixelRatio();
    // Left, right, top, bottom.
    return QMargins(scaled(extents[0], ratio), scaled(extents[2], ratio), scaled(extents[1], ratio),
                    scaled(extents[3], ratio));
}

X11FrameWatch::X11FrameWatch(QWidget* window, std::function<void()> changed)
    : window(window), changed(std::move(changed))
{
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return;
    // Qt asks for property changes on its windows already; asking again keeps what it asked for.
    const xcb_window_t id = window->winId();
    const Owned<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, id),
                                        nullptr),
        &std::free);
    if (!attributes)
        return;
    const std::uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(connection, id, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11FrameWatch::~X11FrameWatch()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool X11FrameWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & ~0x80) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto* notify = static_cast<const xcb_property_notify_event_t*>(message);
    xcb_connection_t* connection = x11Connection();
    if (connection && notify->window == window->winId() && notify->atom == extentsAtom(connection))
        changed();
    // Qt goes on with the event as usual.
    return false;
}

#else

std::optional<QMargins> x11FrameExtents(QWidget*)
{
    return std::nullopt;
}

X11FrameWatch::X11FrameWatch(QWidget* window, std::function<void()> changed)
    : window(window), changed(std::move(changed))
{}

X11FrameWatch::~X11FrameWatch() = default;

bool X11FrameWatch::nativeEventFilter(const QByteArray&, void*, qintptr*)
{
    return false;
}

#endif
