#include "CX11Session.h"

#include <QGuiApplication>

#include <cstdlib>
#include <memory>

#include <xcb/screensaver.h>
#include <xcb/xcb.h>

namespace {

// xcb hands out replies and errors allocated with malloc.
struct FreeDeleter
{
    void operator()(void *pointer) const { std::free(pointer); }
};
template<typename T>
using XcbReply = std::unique_ptr<T, FreeDeleter>;

// Takes a reply and drops its error, if any: a failed request is simply an
// absent answer here, and an error left unclaimed would queue up forever on
// a connection that never reads its events.
template<typename T>
XcbReply<T> claim(T *reply, xcb_generic_error_t *error)
{
    std::free(error);
    return XcbReply<T>(reply);
}

const char *const kAtomNames[] = {
    "_NET_ACTIVE_WINDOW",
    "_NET_WM_STATE",
    "_NET_WM_STATE_FULLSCREEN",
    "_NET_WM_WINDOW_TYPE",
    "_NET_WM_WINDOW_TYPE_DESKTOP",
    "_NET_WM_WINDOW_TYPE_DOCK",
};

} // namespace

CX11Session::CX11Session(const QByteArray &displayName)
{
    int screenNumber = 0;
    xcb_connection_t *connection =
        xcb_connect(displayName.isEmpty() ? nullptr : displayName.constData(), &screenNumber);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    if (screens.rem <= 0) {
        xcb_disconnect(connection);
        return;
    }
    m_connection = connection;
    m_root = screens.data->root;
    internAtoms();
}

CX11Session::~CX11Session()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}

CX11Session *CX11Session::forApplication()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    // Opened once and kept for the life of the process; xcb connections may
    // be used from any thread.
    static CX11Session session{QByteArray()};
    return session.isConnected() ? &session : nullptr;
}

void CX11Session::internAtoms()
{
    // All requests first, then all replies: one round trip instead of six.
    xcb_intern_atom_cookie_t cookies[AtomCount];
    for (int i = 0; i < AtomCount; ++i)
        cookies[i] = xcb_intern_atom(m_connection, 0, uint16_t(qstrlen(kAtomNames[i])), kAtomNames[i]);
    for (int i = 0; i < AtomCount; ++i) {
        xcb_generic_error_t *error = nullptr;
        const auto reply = claim(xcb_intern_atom_reply(m_connection, cookies[i], &error), error);
        m_atoms[i] = reply ? reply->atom : quint32(XCB_ATOM_NONE);
    }
}

QVector<quint32> CX11Session::property(quint32 window, Atom name, quint32 type) const
{
    // 64 values are far more than any of the properties asked for holds.
    xcb_generic_error_t *error = nullptr;
    const auto reply = claim(
        xcb_get_property_reply(m_connection,
                               xcb_get_property(m_connection, 0, window, m_atoms[name], type, 0, 64),
                               &error),
        error);
    if (!reply || reply->type != type || reply->format != 32)
        return {};
    const auto *values = static_cast<const quint32 *>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(quint32));
    return QVector<quint32>(values, values + count);
}

QRect CX11Session::rootGeometry(quint32 window) const
{
    xcb_generic_error_t *error = nullptr;
    const auto geometry =
        claim(xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), &error), error);
    if (!geometry)
        return {};
    error = nullptr;
    const auto origin = claim(
        xcb_translate_coordinates_reply(m_connection,
                                        xcb_translate_coordinates(m_connection, window, m_root, 0, 0),
                                        &error),
        error);
    if (!origin)
        return {};
    return QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
}

qint64 CX11Session::idleMilliseconds() const
{
    if (!m_connection)
        return -1;
    const xcb_query_extension_reply_t *extension = xcb_get_extension_data(m_connection, &xcb_screensaver_id);
    if (!extension || !extension->present)
        return -1;
    xcb_generic_error_t *error = nullptr;
    const auto info = claim(
        xcb_screensaver_query_info_reply(m_connection, xcb_screensaver_query_info(m_connection, m_root), &error),
        error);
    return info ? qint64(info->ms_since_user_input) : -1;
}

bool CX11Session::isActiveWindowFullScreen(const QRect &screen) const
{
    if (!m_connection)
        return false;
    const QVector<quint32> active = property(m_root, ActiveWindow, XCB_ATOM_WINDOW);
    if (active.isEmpty() || active.first() == XCB_WINDOW_NONE || active.first() == m_root)
        return false;
    const quint32 window = active.first();

    const QVector<quint32> types = property(window, WmWindowType, XCB_ATOM_ATOM);
    if (types.contains(m_atoms[WindowTypeDesktop]) || types.contains(m_atoms[WindowTypeDock]))
        return false;

    if (property(window, WmState, XCB_ATOM_ATOM).contains(m_atoms[WmStateFullScreen]))
        return true;
    // Some programs cover the screen without telling the window manager.
    const QRect geometry = rootGeometry(window);
    return !screen.isEmpty() && geometry.contains(screen);
}
