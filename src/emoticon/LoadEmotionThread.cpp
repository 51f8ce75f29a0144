/*
 * Runs the emoticon loads on a worker thread. The constructor moves the loader into its own
 * QThread and ties both request signals to the load slots with queued connections, so the start
 * methods return at once and the slots run on the worker. Each load reads packs or group XML files
 * into item lists and hands each list to the global data object. finish then emits the end signal
 * and schedules the loader's deletion. Group names and folders come from the group ini, read once
 * per loader.
 */
#include "LoadEmotionThread.h"

#include "CConfinedPath.h"
#include "CEmoticonGroupIni.h"
#include "CEmoticonGroupKeys.h"
#include "CEmoticonPackReader.h"
#include "CEmoticonXmlFile.h"
#include "CGlobalData.h"
#include "CLogManger.h"
#include "CommonFun.h"
#include "ProgramConstants.h"

#include <QFileInfo>
#include <QObject>
#include <QThread>

namespace {

CGlobalData *loaderGlobalData()
{
    return CommonFun::getGlobalData();
}

// The pack's id by its translated key; empty for any other key.
QString loaderPackIdOf(const QString &packKey)
{
    // Each built-in id's translated key is compared in turn; the first equal key gives the id.
    const QStringList ids = CEmoticonGroupKeys::builtInPackIds();
    for (const QString &id : ids) {
        if (packKey == CEmoticonGroupKeys::key(id.toLatin1().constData()))
            return id;
    }
    return QString();
}

// A picture of the group's folder when its name is a plain file name that
// names an existing file; empty otherwise.
QString loaderPictureIn(const QString &folder, const QString &name)
{
    // The name is checked before it is joined to the folder, so a refused name and a missing file
    // both give an empty path.
    if (!CConfinedPath::isPlainName(name))
        return QString();
    const QString path = folder + QLatin1Char('/') + name;
    return QFileInfo(path).isFile() ? path : QString();
}

} // namespace

LoadEmotionThread::LoadEmotionThread(const QString &userId)
    : m_userFolder(CEmoticonGroupKeys::userFolder(userId))
    , m_thread(new QThread)
{
    m_thread->setObjectName(QStringLiteral("LoadEmotionThread"));
    // The thread has no parent; once its loop ends, deleteLater removes it in the thread that
    // built the loader.
    connect(m_thread, &QThread::finished, m_thread, &QObject::deleteLater);
    // The move comes before the queued connections are used, so the load slots run on the new
    // thread, not on the caller's.
    moveToThread(m_thread);
    m_thread->start(QThread::InheritPriority);
    connect(this, &LoadEmotionThread::siganl_loadSysEmo, this, &LoadEmotionThread::slot_loadSysEmo,
            Qt::QueuedConnection);
    connect(this, &LoadEmotionThread::signal_loadDefineEmo, this, &LoadEmotionThread::slot_loadDefineEmo,
            Qt::QueuedConnection);
}

LoadEmotionThread::~LoadEmotionThread()
{
    m_groupList.clear();
    m_groupFolders.clear();
    // The loader is deleted on the worker after finish. quit ends that thread's loop, which fires
    // finished and so the thread's own deletion.
    m_thread->quit();
}

void LoadEmotionThread::startLoadSysEmo()
{
    emit siganl_loadSysEmo();
}

void LoadEmotionThread::startLoadDefineEmo()
{
    emit signal_loadDefineEmo();
}

QString LoadEmotionThread::getSysEmoJson(const QString &packKey)
{
    const QString id = loaderPackIdOf(packKey);
    return id.isEmpty() ? QString() : builtinEmoticonPackJson(id);
}

QString LoadEmotionThread::getSysEmoFolder(const QString &packKey)
{
    return CEmoticonGroupKeys::packFolder(packKey);
}

QString LoadEmotionThread::getEmoXmlPath(const QString &groupKey)
{
    // Called for its side effect: m_groupFolders is filled before groupKey's folder is looked up.
    // A key not in the map passes an empty folder name.
    getGroupList();
    return CEmoticonGroupKeys::groupXmlPath(groupKey, m_userFolder, m_groupFolders.value(groupKey));
}

QString LoadEmotionThread::getEmoFolder(const QString &groupKey)
{
    const QString path = getEmoXmlPath(groupKey);
    return path.isEmpty() ? QString() : QFileInfo(path).absolutePath();
}

QStringList LoadEmotionThread::getGroupList()
{
    // The flag is set even when the read finds nothing, so later changes to the ini are not seen
    // by this loader.
    if (!m_groupListRead)
        loadGroupList();
    return m_groupList;
}

void LoadEmotionThread::loadGroupList()
{
    CEmoticonGroupIni::read(CEmoticonGroupIni::path(m_userFolder), &m_groupList, &m_groupFolders);
    m_groupListRead = true;
}

void LoadEmotionThread::slot_loadSysEmo()
{
    LOG_INFO << "enter loadEmotionByGroup::slot_loadSysEmo";
    const QStringList ids = CEmoticonGroupKeys::builtInPackIds();
    for (const QString &id : ids)
        loadSysEmoByGroup(CEmoticonGroupKeys::key(id.toLatin1().constData()));
    LOG_INFO << "exit loadEmotionByGroup::slot_loadSysEmo";
    finish();
}

void LoadEmotionThread::slot_loadDefineEmo()
{
    LOG_INFO << "enter loadEmotionByGroup::slot_loadDefineEmo";
    // The default group comes first, then the user groups in ini order.
    loadEmotionByGroup(CEmoticonGroupKeys::selfDefineKey());
    const QStringList groups = getGroupList();
    for (const QString &group : groups)
        loadEmotionByGroup(group);
    LOG_INFO << "exit loadEmotionByGroup::slot_loadDefineEmo";
    finish();
}

void LoadEmotionThread::finish()
{
    emit signal_loadFinished();
    deleteLater();
}

void LoadEmotionThread::loadSysEmoByGroup(const QString &packKey)
{
    LOG_INFO << "enter loadEmotionByGroup::loadSysEmoByGroup-strGroup;" << packKey;
    const bool emoji = loaderPackIdOf(packKey) == QLatin1String(CEmoticonGroupKeys::EmojiId);
    const EmoticonPackData pack = CEmoticonPackReader::read(getSysEmoJson(packKey), getSysEmoFolder(packKey), emoji,
                                                            emoji ? QObject::tr("emotion") : QString());
    CGlobalData *data = loaderGlobalData();
    if (data)
        data->setEmoticonGroup(packKey, pack.items);
    if (pack.parsed && data) {
        // The tables grow over the packs: QMap::insert adds this pack's keys and overwrites equal
        // ones. The whole merged table is then republished after each pack.
        m_codeMap.insert(pack.codes);
        m_explainMap.insert(pack.explains);
        data->setEmoticonExplainMap(m_explainMap);
        data->setEmoticonCodeMap(m_codeMap);
        if (emoji) {
            m_emojiTable.insert(pack.emojiCodes);
            m_emojiCodeTable.insert(pack.emojiCodePoints);
            data->setEmojiTable(m_emojiTable);
            data->setEmojiCodeTable(m_emojiCodeTable);
        }
    }
    LOG_INFO << "exit loadEmotionByGroup::loadSysEmoByGroup-strGroup;" << packKey;
}

void LoadEmotionThread::loadEmotionByGroup(const QString &groupKey)
{
    LOG_INFO << "enter loadEmotionByGroup::loadEmoticonByGroup";
    const QString xmlPath = getEmoXmlPath(groupKey);
    if (xmlPath.isEmpty()) {
        LOG_INFO << "exit loadEmotionByGroup::loadEmoticonByGroup: file is empty!";
        return;
    }
    QList<EmoticonEntryData> entries;
    if (!CEmoticonXmlFile::read(xmlPath, &entries)) {
        LOG_INFO << "exit loadEmotionByGroup::loadEmoticonByGroup: loadFail! strGroup=" << groupKey;
        return;
    }
    const QString folder = QFileInfo(xmlPath).absolutePath();
    QList<EmoticonItem> items;
    for (const EmoticonEntryData &entry : entries) {
        EmoticonItem item;
        item.imagePath = loaderPictureIn(folder, entry.image);
        // An entry whose picture is not a plain name of an existing file is dropped; a missing
        // preview only leaves showImagePath empty.
        if (item.imagePath.isEmpty())
            continue;
        // The preview is taken as it lies: a wrong suffix does not keep a
        // picture from showing, and renaming it would part it from its entry.
        item.showImagePath = loaderPictureIn(folder, entry.showimage);
        item.shortcut = entry.shortcut;
        item.explain = entry.explain;
        items.append(item);
    }
    if (items.isEmpty())
        LOG_INFO << "exit loadEmotionByGroup::loadEmoticonByGroup: 表情为空! strGroup=" << groupKey;
    // Published even when empty; only an absent or unreadable XML returns before this point.
    if (CGlobalData *data = loaderGlobalData())
        data->setEmoticonGroup(groupKey, items);
    LOG_INFO << "exit loadEmotionByGroup::loadEmoticonByGroup";
}
