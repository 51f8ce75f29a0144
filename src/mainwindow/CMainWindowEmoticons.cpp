#include "CMainWindowEmoticons.h"

#include "CShellServices.h"
#include "MainEventProcess.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

// The usable area of the screen that shows the point, or of the primary
// screen when none does; empty without a screen.
QRect mainWindowEmoticonsAreaAt(const QPoint &pos)
{
    QScreen *screen = QGuiApplication::screenAt(pos);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

} // namespace

void CMainWindowEmoticons::showImageSelect(const QString &requester, const QPoint &pos, int type, bool extras)
{
    EmoticonServices *emoticons = CShellServices::instance().emoticons.get();
    QWidget *picker = imageSelect();
    emoticons->openImageSelectFor(requester, type);
    if (picker)
        picker->move(imageSelectPosition(pos, picker->height(), mainWindowEmoticonsAreaAt(pos).top()));
    emoticons->refreshImageSelectGroups();
    emoticons->setImageSelectExtrasVisible(extras);
    loadUserEmoticonsOnce();
}

bool CMainWindowEmoticons::isImageSelectVisible() const
{
    return m_imageSelect && m_imageSelect->isVisible();
}

void CMainWindowEmoticons::showAddEmoticon(const QStringList &files)
{
    EmoticonServices *emoticons = CShellServices::instance().emoticons.get();
    if (!m_addEmoticon)
        m_addEmoticon = emoticons->addEmoticonWindow();
    // The picker is where the added pictures show up.
    imageSelect();
    if (!m_addEmoticon)
        return;
    emoticons->setAddEmoticonFiles(files);
    m_addEmoticon->show();
    const QRect area = mainWindowEmoticonsAreaAt(m_addEmoticon->geometry().center());
    m_addEmoticon->move(centredIn(area, m_addEmoticon->size()));
}

QPoint CMainWindowEmoticons::imageSelectPosition(const QPoint &pos, int height, int top)
{
    const int above = pos.y() - height;
    return {pos.x(), above < top ? pos.y() : above};
}

QPoint CMainWindowEmoticons::centredIn(const QRect &area, const QSize &size)
{
    // From the area's own corner: a panel along the top or left of the
    // screen, or a second screen, moves the area away from 0,0.
    return {area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2};
}

QWidget *CMainWindowEmoticons::imageSelect()
{
    if (!m_imageSelect)
        m_imageSelect = CShellServices::instance().emoticons->imageSelect();
    return m_imageSelect;
}

void CMainWindowEmoticons::loadUserEmoticonsOnce()
{
    if (m_userEmoticonsLoaded)
        return;
    // The account service answers with a copy of the account; without an
    // answer the copy is empty and the user id too.
    CShellServices::instance().emoticons->loadUserEmoticons(MainEventProcess::getAccountData()->getJid());
    m_userEmoticonsLoaded = true;
}
