/*
 * Keeps one widget's style sheet showing an option picture. setVoteItemPic picks the placeholder,
 * the cached file or a download from the shared CVotePictureStore. Every instance listens to the
 * store's one signal, so results are matched against m_picturePath. The style applied is the gif,
 * picture or placeholder sheet, with the path filled in as a url().
 */
#include "CVoteOptionPicture.h"

#include "CLogManger.h"
#include "CVotePictureName.h"
#include "CVotePictureStore.h"

#include <QFile>
#include <QFileInfo>
#include <QWidget>

CVoteOptionPicture::CVoteOptionPicture(QWidget *target, const Styles &styles, const QString &ownerName)
    : QObject(target)
    , m_target(target)
    , m_styles(styles)
    , m_ownerName(ownerName)
{
    // The QObject parent is the target, so this object and its connection go when the widget is
    // deleted.
    connect(CVotePictureStore::instance(), &CVotePictureStore::signal_pictureDone, this,
            &CVoteOptionPicture::slot_downPicDone);
}

void CVoteOptionPicture::setVoteItemPic(const QString &objectId)
{
    LOG_DEBUG << "enter fun " << m_ownerName << "::setVoteItemPic(const QString& strObjectId))";
    if (objectId.isEmpty()) {
        showPlaceholder();
        return;
    }
    const QString path = CVotePictureStore::cachePath(objectId);
    if (path.isEmpty()) {
        // No user folder to keep it in.
        showPlaceholder();
        return;
    }
    // Set before the download starts, so slot_downPicDone recognises its result.
    m_picturePath = path;
    LOG_DEBUG << " " << m_ownerName << "::setVoteItemPic    m_strPicPath = " << m_picturePath;
    if (QFile::exists(path))
        showFile(path);
    else
        CVotePictureStore::instance()->download(objectId);
    LOG_DEBUG << "exit fun " << m_ownerName << "::setVoteItemPic(const QString& strObjectId))";
}

void CVoteOptionPicture::slot_downPicDone(const QString &path, int outcome)
{
    // Ignores downloads for other options and results for a path replaced since.
    if (path != m_picturePath)
        return;
    LOG_DEBUG << "enter fun " << m_ownerName << "::slot_downPicDone(const HttpResponseData & repData) ";
    // A failed download changes nothing; the next showing tries again.
    if (outcome == CVotePictureStore::PictureReady)
        showFile(path);
    else if (outcome == CVotePictureStore::NotAPicture)
        showPlaceholder();
    LOG_DEBUG << " " << m_ownerName << "::slot_downPicDone    m_strPicPath = " << m_picturePath;
    LOG_DEBUG << "exit fun " << m_ownerName << "::slot_downPicDone(const HttpResponseData & repData)";
}

void CVoteOptionPicture::showFile(const QString &path)
{
    const QString &style = CVotePictureName::isGifName(path) ? m_styles.gif : m_styles.picture;
    if (m_target)
        m_target->setStyleSheet(style.arg(CVotePictureName::styleUrl(path)));
}

void CVoteOptionPicture::showPlaceholder()
{
    // Replacing the path also makes a late result for the old picture fail the check in
    // slot_downPicDone.
    m_picturePath = QFileInfo(CVotePictureStore::placeholderPath()).absoluteFilePath();
    if (m_target)
        m_target->setStyleSheet(m_styles.placeholder.arg(CVotePictureName::styleUrl(m_picturePath)));
}
