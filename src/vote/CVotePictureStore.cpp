#include "CVotePictureStore.h"

#include "CConfinedPath.h"
#include "CHttpFunNew.h"
#include "CLogManger.h"
#include "CUserSetting.h"
#include "CVotePictureName.h"
#include "CommonFun.h"
#include "DpiScale.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

namespace {

// The transfer kind that fetches an object from the storage by its id.
const int CVotePictureStore_ObjectDownload = 5;
const int CVotePictureStore_Edge = 142;

// The format a thumbnail is written back in: the one its name says when
// Qt writes it, else the one it was read in.
QByteArray CVotePictureStore_writeFormat(const QString &path, const QByteArray &readFormat)
{
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
    if (QImageWriter::supportedImageFormats().contains(suffix))
        return suffix;
    return readFormat.isEmpty() ? QByteArray("png") : readFormat;
}

} // namespace

CVotePictureStore *CVotePictureStore::instance()
{
    static CVotePictureStore *store = new CVotePictureStore;
    return store;
}

QString CVotePictureStore::cacheFolder()
{
    CUserSetting *setting = CommonFun::getUserSetting();
    const QString userPath = setting ? setting->getUserDataPath() : QString();
    return userPath.isEmpty() ? QString() : QDir(userPath).absoluteFilePath(QStringLiteral("votePic"));
}

QString CVotePictureStore::cachePath(const QString &objectId)
{
    const QString folder = cacheFolder();
    const QString name = CVotePictureName::localFileName(objectId);
    if (folder.isEmpty() || name.isEmpty())
        return QString();
    return CConfinedPath::childPath(folder, name);
}

QString CVotePictureStore::placeholderPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Resources/images/icon/zelk_ic_vote_background.png");
}

QSize CVotePictureStore::thumbnailSize()
{
    return dpiScaleSize(QSize(CVotePictureStore_Edge, CVotePictureStore_Edge));
}

bool CVotePictureStore::resizePic(const QString &filePath)
{
    LOG_DEBUG << "enter fun CVotePictureStore::resizePic(QString strFilePath)";
    QImageReader reader(filePath);
    reader.setDecideFormatFromContent(true);
    const QByteArray readFormat = reader.format();
    const QImage picture = reader.read();
    if (picture.isNull()) {
        LOG_DEBUG << "exit fun CVotePictureStore::resizePic(QString strFilePath)";
        return false;
    }
    LOG_DEBUG << "CVotePictureStore::resizePic  pixmap load success !";
    const QSize size = thumbnailSize();
    const QImage scaled = picture.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    const QPoint corner = scaled.width() >= scaled.height() ? QPoint((scaled.width() - size.width()) / 2, 0)
                                                            : QPoint(0, (scaled.height() - size.height()) / 2);
    const QImage square = scaled.copy(QRect(corner, size));
    // A thumbnail that cannot be written leaves the downloaded picture, which
    // still shows.
    const bool saved = square.save(filePath, CVotePictureStore_writeFormat(filePath, readFormat).constData(), 100);
    LOG_DEBUG << "CVotePictureStore::resizePic  tmpPic save:" << saved << "   strFilePath:" << filePath;
    LOG_DEBUG << "exit fun CVotePictureStore::resizePic(QString strFilePath)";
    return true;
}

void CVotePictureStore::download(const QString &objectId)
{
    const QString path = cachePath(objectId);
    if (path.isEmpty() || m_running.contains(path))
        return;
    if (!QDir().mkpath(cacheFolder())) {
        LOG_ERROR << "CVotePictureStore::download() ERROR, the picture folder cannot be made";
        return;
    }
    m_running.insert(path);
    HttpRequestData request;
    request.setFileId(objectId);
    request.setPictureFlag(true);
    request.setFileName(CVotePictureName::serviceFileName(objectId));
    request.setFileType(CVotePictureStore_ObjectDownload);
    request.setFilePath(path);
    request.setId(objectId);
    qRegisterMetaType<HttpResponseData>();
    // The worker deletes itself after its one result; queued, so a result
    // given inside sendFirstRequest comes once the bookkeeping is done.
    auto *worker = new CHttpFunNew;
    connect(worker, &CHttpFunNew::signal_httpRequestFinished, this,
            [this, path](const HttpResponseData &result) { downloadDone(path, result); }, Qt::QueuedConnection);
    worker->sendFirstRequest(request);
    LOG_DEBUG << " CVotePictureStore::download    picObjectId = " << objectId;
}

void CVotePictureStore::downloadDone(const QString &path, const HttpResponseData &result)
{
    m_running.remove(path);
    if (!result.getErrorMsg().isEmpty()) {
        emit signal_pictureDone(path, DownloadFailed);
        return;
    }
    // The transfer renames its ".tmp" file itself; one it left is finished here.
    const QString partial = path + QStringLiteral(".tmp");
    if (!QFile::exists(path) && QFile::exists(partial))
        QFile::rename(partial, path);
    // An animation is kept as it came; anything else becomes the thumbnail.
    const bool decodes = CVotePictureName::isGifName(path) ? QImageReader(path).canRead() : resizePic(path);
    if (!decodes) {
        LOG_WARN << "CVotePictureStore::downloadDone() the download is no picture and is removed";
        QFile::remove(path);
        emit signal_pictureDone(path, NotAPicture);
        return;
    }
    emit signal_pictureDone(path, PictureReady);
}
