#include "x11frame.h"

#ifdef CALSIGNO_X11

#include <QGuiApplication>
#include <QWidget>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include <xcb/xcb.h>

namespace {

template <class Reply> using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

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

} // namespace

std::optional<QMargins> x11FrameExtents(QWidget* window)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // Qt's offscreen platform answers as X11 too, without a connection.
    if (!x11 || !x11->connection())
        return std::nullopt;
    xcb_connection_t* connection = x11->connection();
    const Owned<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, window->winId(),
                                                extentsAtom(connection), XCB_ATOM_CARDINAL, 0, 4),
                               nullptr),
        &std::free);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16)
        return QMargins();
    const auto* extents = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    // Left, right, top, bottom.
    return QMargins(static_cast<int>(extents[0]), static_cast<int>(extents[2]),
                    static_cast<int>(extents[1]), static_cast<int>(extents[3]));
}

#else

std::optional<QMargins> x11FrameExtents(QWidget*)
{
    return std::nullopt;
}

#endif
