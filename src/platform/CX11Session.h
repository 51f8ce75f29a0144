#pragma once

#include <QByteArray>
#include <QRect>
#include <QVector>
#include <QtGlobal>

struct xcb_connection_t;

// A private connection to an X display for the few questions Qt does not
// answer: how long the user has been idle and whether the active window is a
// full-screen program. Every request checks its reply, so a window that
// vanishes between two calls gives a harmless answer, never an X error.
class CX11Session
{
public:
    // Connects to the named display; an empty name means $DISPLAY.
    explicit CX11Session(const QByteArray &displayName);
    ~CX11Session();

    CX11Session(const CX11Session &) = delete;
    CX11Session &operator=(const CX11Session &) = delete;

    // The session on the application's display, opened on first use; null
    // when the application does not run on X11 (offscreen, Wayland, no
    // QGuiApplication) or the display cannot be reached.
    static CX11Session *forApplication();

    bool isConnected() const { return m_connection != nullptr; }

    // Milliseconds since the last keyboard or mouse input, or -1 when the
    // server lacks the screen-saver extension.
    qint64 idleMilliseconds() const;

    // True when the window the window manager calls active is marked full
    // screen, or covers the whole of `screen` (root coordinates). The desktop
    // and panels never count, nor does the absence of an active window.
    bool isActiveWindowFullScreen(const QRect &screen) const;

private:
    enum Atom { ActiveWindow, WmState, WmStateFullScreen, WmWindowType, WindowTypeDesktop, WindowTypeDock, AtomCount };

    void internAtoms();
    QVector<quint32> property(quint32 window, Atom name, quint32 type) const;
    QRect rootGeometry(quint32 window) const;

    xcb_connection_t *m_connection = nullptr;
    quint32 m_root = 0;
    quint32 m_atoms[AtomCount] = {};
};
