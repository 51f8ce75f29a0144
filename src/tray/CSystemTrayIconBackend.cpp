/*
 * Forwards every tray operation to one QSystemTrayIcon, which is created as a child of the backend
 * and so is deleted with it.
 */
#include "CSystemTrayIconBackend.h"

CSystemTrayIconBackend::CSystemTrayIconBackend(QObject *parent)
    : CTrayIconBackend(parent)
    , m_icon(new QSystemTrayIcon(this))
{
    // Re-emits the icon's activations as the base class's activated signal, so the tray manager
    // connects to the backend alone.
    connect(m_icon, &QSystemTrayIcon::activated, this, &CTrayIconBackend::activated);
}

void CSystemTrayIconBackend::show()
{
    m_icon->show();
}

void CSystemTrayIconBackend::hide()
{
    m_icon->hide();
}

bool CSystemTrayIconBackend::isVisible() const
{
    return m_icon->isVisible();
}

void CSystemTrayIconBackend::setIcon(const QIcon &icon)
{
    m_icon->setIcon(icon);
}

QIcon CSystemTrayIconBackend::icon() const
{
    return m_icon->icon();
}

void CSystemTrayIconBackend::setToolTip(const QString &tip)
{
    m_icon->setToolTip(tip);
}

QString CSystemTrayIconBackend::toolTip() const
{
    return m_icon->toolTip();
}

QRect CSystemTrayIconBackend::geometry() const
{
    return m_icon->geometry();
}

void CSystemTrayIconBackend::setContextMenu(QMenu *menu)
{
    m_icon->setContextMenu(menu);
}
