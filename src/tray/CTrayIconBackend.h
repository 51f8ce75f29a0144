#pragma once

#include <QIcon>
#include <QObject>
#include <QRect>
#include <QString>
#include <QSystemTrayIcon>

class QMenu;

// The notification-area icon as the tray manager drives it. The program
// uses the desktop's own tray (CSystemTrayIconBackend); tests put a
// recording stand-in with a screen place of their choosing in its stead.
class CTrayIconBackend : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~CTrayIconBackend() override = default;

    virtual void show() = 0;
    virtual void hide() = 0;
    virtual bool isVisible() const = 0;
    virtual void setIcon(const QIcon &icon) = 0;
    virtual QIcon icon() const = 0;
    virtual void setToolTip(const QString &tip) = 0;
    virtual QString toolTip() const = 0;
    // Where the icon sits on the screen; empty when the desktop does not say.
    virtual QRect geometry() const = 0;
    // The menu stays the caller's.
    virtual void setContextMenu(QMenu *menu) = 0;

signals:
    void activated(QSystemTrayIcon::ActivationReason reason);
};
