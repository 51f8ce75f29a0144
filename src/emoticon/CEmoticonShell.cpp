/*
 * Carries the main window's emoticon requests to the picker, the add-to-group dialog and the
 * loaders. A single function-local shell is handed to the main window's services, and every
 * request after that goes through it. Each load starts its own LoadEmotionThread and relays that
 * loader's finish as one of the shell's two signals. The finish is queued, so the relay runs in
 * this object's thread. The picker is reached through CImageSelect::instance(), and the
 * add-to-group dialog is made on first use and reused after.
 */
#include "CEmoticonShell.h"

#include "AddEmoSelectWidget.h"
#include "CImageSelect.h"
#include "CShellServices.h"
#include "LoadEmotionThread.h"

CEmoticonShell *CEmoticonShell::instance()
{
    // Built on the first call; every later call returns this same object.
    static CEmoticonShell shell;
    return &shell;
}

void CEmoticonShell::registerWithShell()
{
    CShellServices::instance().emoticons.setObject(instance());
}

void CEmoticonShell::loadSysEmoticons(const QString &userId)
{
    // Each call makes a new loader, so two calls run two loads, and each one emits the signal when
    // it finishes.
    auto *loader = new LoadEmotionThread(userId);
    // A picker made before the packs arrived shows them once they have.
    connect(loader, &LoadEmotionThread::signal_loadFinished, this, [this] {
        if (CImageSelect *picker = CImageSelect::existingInstance())
            picker->refreshBuiltInPacks();
        emit signal_sysEmoticonsLoaded();
    }, Qt::QueuedConnection);
    loader->startLoadSysEmo();
}

void CEmoticonShell::loadUserEmoticons(const QString &userId)
{
    auto *loader = new LoadEmotionThread(userId);
    connect(loader, &LoadEmotionThread::signal_loadFinished, this, &CEmoticonShell::signal_userEmoticonsLoaded,
            Qt::QueuedConnection);
    loader->startLoadDefineEmo();
}

QWidget *CEmoticonShell::imageSelect()
{
    return CImageSelect::instance();
}

void CEmoticonShell::openImageSelectFor(const QString &jid, int kind)
{
    CImageSelect::instance()->showForChat(jid, kind);
}

void CEmoticonShell::refreshImageSelectGroups()
{
    CImageSelect::instance()->refreshGroupList();
}

void CEmoticonShell::setImageSelectExtrasVisible(bool visible)
{
    CImageSelect::instance()->setGroupAreaVisible(visible);
}

QWidget *CEmoticonShell::addEmoticonWindow()
{
    // m_addEmoticon is a QPointer, so it reads null once the dialog is destroyed, and a new one is
    // built here.
    if (!m_addEmoticon) {
        m_addEmoticon = new AddEmoSelectWidget(nullptr);
        // Forwarded as the services' own signal, so listeners connect to the shell, not to the
        // dialog.
        connect(m_addEmoticon, &AddEmoSelectWidget::signal_picNotexist, this, &EmoticonServices::signal_picNotexist);
    }
    return m_addEmoticon;
}

void CEmoticonShell::setAddEmoticonFiles(const QStringList &files)
{
    // Goes through addEmoticonWindow so the dialog exists before the pictures are handed to it.
    if (addEmoticonWindow())
        m_addEmoticon->setPictures(files);
}
