#pragma once

#include "CTrayIconBackend.h"

// The desktop's tray through QSystemTrayIcon; on Linux desktops it appears
// through the StatusNotifier protocol, or the older system tray where that
// is missing.
class CSystemTrayIconBackend : public CTrayIconBackend
{
    Q_OBJECT

public:
    explicit CSystemTrayIconBackend(QObject *parent = nullptr);

    void show() override;
    void hide() override;
    bool isVisible() const override;
    void setIcon(const QIcon &icon) override;
    QIcon icon() const override;
    void setToolTip(const QString &tip) override;
    QString toolTip() const override;
    QRect geometry() const override;
    void setContextMenu(QMenu *menu) override;

private:
    QSystemTrayIcon *m_icon;
};
