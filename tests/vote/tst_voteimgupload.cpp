/*
 * Drives VoteImgUpLoad, a choice row of the vote launch form, and its picture tile VoteImgAddBtn
 * against the test world's HTTP server. The file dialog is replaced through
 * CVoteFileDialogs::setOpenFileAsker, so choose decides which path slot_uploadPic gets, and
 * answerUploads decides what the upload endpoint replies. init sets a successful reply before each
 * test and cleanup clears the asker. The tests follow a row from its text rules through the size
 * check, the upload request and its progress to the final picture or failure state, and then the
 * tile's own picture and click rules.
 */
#include "CLineEditEx.h"
#include "CTestFiles.h"
#include "CTestRunner.h"
#include "CVoteFigures.h"
#include "CVoteFileDialogs.h"
#include "CVoteTestWorld.h"
#include "CommonFun.h"
#include "HttpResponseData.h"
#include "VoteImgAddBtn.h"
#include "VoteImgUpLoad.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

// A choice of the launch form: its text, the picture's upload with its
// progress and refusals, and the tile that shows the picture.
class TstVoteImgUpLoad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void textRules();
    void sizeLimit_data();
    void sizeLimit();
    void uploadEndToEnd();
    void failedReplacementDropsTheEarlierPicture();
    void progressRules();
    void cancelledDialogChangesNothing();
    void theUsersPictureKeepsItsName();
    void tileClicksOnlyWhenItOffersAPicture();

private:
    // A file of that size in the temporary folder.
    QString fileOfSize(const QString &name, qint64 size) const;
    void answerUploads(bool succeed);
    void choose(const QString &path);

    // Started once in initTestCase; beginTest and endTest reset it around each test.
    CVoteTestWorld m_world;
    // Holds the files the tests write; QTemporaryDir removes it when the test object is destroyed.
    QTemporaryDir m_folder;
};

void TstVoteImgUpLoad::initTestCase()
{
    QVERIFY(m_world.start());
}

void TstVoteImgUpLoad::init()
{
    m_world.beginTest();
    // Every test starts with uploads succeeding; tests that need a refusal or a delay replace the
    // reply themselves.
    answerUploads(true);
}

void TstVoteImgUpLoad::cleanup()
{
    // Clears the asker so no later test gets this test's path.
    CVoteFileDialogs::setOpenFileAsker({});
    m_world.endTest();
}

QString TstVoteImgUpLoad::fileOfSize(const QString &name, qint64 size) const
{
    const QString path = m_folder.filePath(name);
    QFile file(path);
    // resize gives the file its size without writing any content, which is all the size check
    // needs. On failure an empty path is returned, and sizeLimit checks for it.
    if (!file.open(QIODevice::WriteOnly) || !file.resize(size))
        return QString();
    return path;
}

void TstVoteImgUpLoad::answerUploads(bool succeed)
{
    // The IM server names a storage address; the storage keeps the bytes
    // and calls the IM server back.
    const QByteArray storage = m_world.server().url(QStringLiteral("/bucket/upload")).toUtf8();
    // On success the answer's "url" names the storage address and "needUpload" asks for the bytes;
    // uploadEndToEnd later finds them stored there. A refusal is only a non-zero code.
    const QByteArray reply = succeed ? R"({"code":0,"requestId":"r1","url":")" + storage
                                           + R"(","isVrell":true,"data":{"needUpload":"true"}})"
                                     : QByteArray(R"({"code":9})");
    m_world.server().setReply(QLatin1String(CVoteTestWorld::UploadPath), CTestHttpServer::Reply::json(reply));
}

void TstVoteImgUpLoad::choose(const QString &path)
{
    // The asker stays set until cleanup, so every dialog until then returns this same path.
    CVoteFileDialogs::setOpenFileAsker([path](const QString &, const QString &, const QString &) { return path; });
}

void TstVoteImgUpLoad::textRules()
{
    VoteImgUpLoad row;
    // The row's index appears in the placeholder as the choice's number.
    row.setIndex(3);
    QCOMPARE(row.lineEdit()->lineEdit()->placeholderText(),
             CVoteFigures::joined({ QObject::tr("forceVoteChoice"), QStringLiteral("3") }));
    QVERIFY(!row.isReady());
    // Text of only blanks and a newline counts as empty, so the row is not ready.
    row.lineEdit()->setText(QStringLiteral(" \n "));
    QVERIFY(row.isTextEmpty());
    QVERIFY(!row.isReady());
    // Twenty characters, Chinese ones counting one each.
    row.lineEdit()->setText(QString(25, QChar(0x6C49)));
    QCOMPARE(row.getText().size(), 20);
    QVERIFY(row.isReady());
    // With the delete control visible, the line edit's delete request comes out as exactly one
    // signal_delete of the row.
    QSignalSpy deleted(&row, &VoteImgUpLoad::signal_delete);
    row.setDeleteVisible(true);
    emit row.lineEdit()->signal_delete();
    QCOMPARE(deleted.count(), 1);
}

void TstVoteImgUpLoad::sizeLimit_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("uploaded");
    // 6 MiB is 6291456 bytes and the limit excludes it: one byte under is uploaded, exactly 6 MiB
    // is refused.
    QTest::newRow("just under 6 MiB") << qint64(6291455) << true;
    QTest::newRow("exactly 6 MiB") << qint64(6291456) << false;
    // 3 GiB lies beyond the 32-bit range and must be refused as well.
    QTest::newRow("several gigabytes") << qint64(3) * 1024 * 1024 * 1024 << false;
}

void TstVoteImgUpLoad::sizeLimit()
{
    QFETCH(qint64, size);
    QFETCH(bool, uploaded);
    VoteImgUpLoad row;
    row.lineEdit()->setText(QStringLiteral("a"));
    const QString path = fileOfSize(QStringLiteral("big.png"), size);
    QVERIFY(!path.isEmpty());
    choose(path);
    QSignalSpy began(&row, &VoteImgUpLoad::signal_imgBeginUpLoad);
    row.slot_uploadPic();
    QCOMPARE(began.count(), uploaded ? 1 : 0);
    QCOMPARE(row.isSizeTipShown(), !uploaded);
    QCOMPARE(row.isUploading(), uploaded);
    // A refused picture shows the size tip, keeps the add glyph and leaves the row ready; after a
    // short wait the server must have had no upload request.
    if (!uploaded) {
        QVERIFY(row.addButton()->isGlyphShown());
        QVERIFY(row.isReady());
        QTest::qWait(20);
        QCOMPARE(m_world.server().requestCount(QLatin1String(CVoteTestWorld::UploadPath)), 0);
    }
    // Waits for an accepted upload to finish, so the file can be removed and no request is still
    // running afterwards.
    QTRY_VERIFY(!row.isUploading());
    QFile::remove(path);
}

void TstVoteImgUpLoad::uploadEndToEnd()
{
    VoteImgUpLoad row;
    row.lineEdit()->setText(QStringLiteral("a"));
    const QString path = m_folder.filePath(QStringLiteral("option.png"));
    // A 60 by 30 magenta PNG, so the stored bytes can be compared with freshly made ones.
    QVERIFY(writeTestFile(path, testPngBytes(Qt::magenta, QSize(60, 30))));
    choose(path);
    QSignalSpy changed(&row, &VoteImgUpLoad::signal_textChange);
    row.slot_uploadPic();
    // While uploading, the row is not ready and the tile shows neither the add glyph nor
    // re-upload.
    QVERIFY(!row.isReady());
    QVERIFY(!row.addButton()->isGlyphShown());
    QVERIFY(!row.addButton()->isReUploadShown());
    QTRY_VERIFY(!row.isUploading());
    // The object id is the path of the storage address given in answerUploads.
    QCOMPARE(row.getObjectId(), QStringLiteral("/bucket/upload"));
    QVERIFY(!row.isPictureEmpty());
    QVERIFY(!row.isStatusShown());
    QVERIFY(row.addButton()->isReUploadShown());
    QVERIFY(row.isReady());
    // Exactly one text change is signalled over the whole upload.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(m_world.server().storedObject(QStringLiteral("/bucket/upload")), testPngBytes(Qt::magenta, QSize(60, 30)));
    const auto first = m_world.server().requests(QLatin1String(CVoteTestWorld::UploadPath)).first();
    // The request to the upload path carries the file's size in bytes and the "permanent" file
    // type.
    QCOMPARE(first.formValue(QStringLiteral("fileSize")), QString::number(QFileInfo(path).size()));
    QCOMPARE(first.formValue(QStringLiteral("fileType")), QStringLiteral("permanent"));
}

void TstVoteImgUpLoad::failedReplacementDropsTheEarlierPicture()
{
    VoteImgUpLoad row;
    row.lineEdit()->setText(QStringLiteral("a"));
    const QString path = m_folder.filePath(QStringLiteral("first.png"));
    QVERIFY(writeTestFile(path, testPngBytes(Qt::red)));
    choose(path);
    row.slot_uploadPic();
    QTRY_VERIFY(!row.isUploading());
    QVERIFY(!row.isPictureEmpty());

    // The second upload of the same row is refused.
    answerUploads(false);
    row.slot_uploadPic();
    QTRY_VERIFY(!row.isUploading());
    // The tile shows the newer picture, so the vote must not get the older one.
    QVERIFY(row.isPictureEmpty());
    QVERIFY(row.isFailureShown());
    QVERIFY(row.addButton()->isReUploadShown());
    // The failure leaves re-upload on offer and the row still ready.
    QVERIFY(row.isReady());
}

void TstVoteImgUpLoad::progressRules()
{
    // The answer waits, so the row stays uploading while progress comes.
    CTestHttpServer::Reply slow = CTestHttpServer::Reply::json(R"({"code":9})");
    // A 300 ms delay keeps the request open while progress is fed in by hand.
    slow.delayMs = 300;
    m_world.server().setReply(QLatin1String(CVoteTestWorld::UploadPath), slow);
    VoteImgUpLoad row;
    row.lineEdit()->setText(QStringLiteral("a"));
    choose(fileOfSize(QStringLiteral("p.png"), 1000));
    row.slot_uploadPic();
    // Progress reports are matched against this id.
    const QString id = row.uploadId();
    QCOMPARE(id.size(), 32 + 17);
    QCOMPARE(row.progress(), 0);
    // Progress for another id is ignored.
    row.slot_httpProgress(QStringLiteral("someone else's"), 900, 1000);
    QCOMPARE(row.progress(), 0);
    // With a total of 0 the file's size is used: 300 of 1000 bytes gives 30.
    row.slot_httpProgress(id, 300, 0);
    QCOMPARE(row.progress(), 30);
    // The bar never moves back; more than all of it is all of it.
    row.slot_httpProgress(id, 200, 1000);
    QCOMPARE(row.progress(), 30);
    // 5000 of 1000 is capped at 99, not 100.
    row.slot_httpProgress(id, 5000, 1000);
    QCOMPARE(row.progress(), 99);
    QTRY_VERIFY(!row.isUploading());

    // An empty file moves no bar.
    VoteImgUpLoad empty;
    choose(fileOfSize(QStringLiteral("empty.png"), 0));
    empty.slot_uploadPic();
    // The file is 0 bytes, so even 10 of 10 leaves the bar at 0.
    empty.slot_httpProgress(empty.uploadId(), 10, 10);
    QCOMPARE(empty.progress(), 0);
    QTRY_VERIFY(!empty.isUploading());
}

void TstVoteImgUpLoad::cancelledDialogChangesNothing()
{
    // The remembered folder for adding pictures must not change when the dialog returns no path.
    const QString before = CommonFun::getAddPictruePath();
    VoteImgUpLoad row;
    choose(QString());
    QSignalSpy began(&row, &VoteImgUpLoad::signal_imgBeginUpLoad);
    row.slot_uploadPic();
    QCOMPARE(began.count(), 0);
    QVERIFY(!row.isStatusShown());
    QVERIFY(row.addButton()->isGlyphShown());
    // The short wait lets queued work run before the folder is compared.
    QTest::qWait(20);
    QCOMPARE(CommonFun::getAddPictruePath(), before);

    const QString path = m_folder.filePath(QStringLiteral("chosen.png"));
    QVERIFY(writeTestFile(path, testPngBytes()));
    choose(path);
    row.slot_uploadPic();
    // After a real choice the remembered folder becomes the chosen file's folder; QTRY allows it
    // to be set later.
    QTRY_COMPARE(CommonFun::getAddPictruePath(), QFileInfo(path).absolutePath());
    QTRY_VERIFY(!row.isUploading());
}

void TstVoteImgUpLoad::theUsersPictureKeepsItsName()
{
    // A PNG named as a JPEG: shown from its content, left where it is.
    const QString path = m_folder.filePath(QStringLiteral("photo.jpg"));
    QVERIFY(writeTestFile(path, testPngBytes(Qt::cyan, QSize(100, 50))));
    VoteImgAddBtn tile;
    // Setting the picture must not rename the file or add a copy with a .png suffix.
    tile.setPicture(path);
    QVERIFY(QFile::exists(path));
    QVERIFY(!QFile::exists(m_folder.filePath(QStringLiteral("photo.png"))));
    // The 100 by 50 picture is shown at 50 by 25, and a pixel near the middle keeps the PNG's
    // colour, so it was decoded from its content.
    QCOMPARE(tile.picture().size(), QSize(50, 25));
    QCOMPARE(tile.picture().toImage().pixelColor(25, 12), QColor(Qt::cyan));
}

void TstVoteImgUpLoad::tileClicksOnlyWhenItOffersAPicture()
{
    VoteImgAddBtn tile;
    QSignalSpy asked(&tile, &VoteImgAddBtn::signal_imgAdd);
    // A fresh tile offers a picture, so a press asks for one.
    QTest::mousePress(&tile, Qt::LeftButton);
    QCOMPARE(asked.count(), 1);
    // Once a picture is set, even from a missing file, presses ask for nothing until showReUpLoad
    // offers a new upload.
    tile.setPicture(m_folder.filePath(QStringLiteral("missing.png")));
    QTest::mousePress(&tile, Qt::LeftButton);
    QCOMPARE(asked.count(), 1);
    tile.showReUpLoad();
    QTest::mousePress(&tile, Qt::LeftButton);
    QCOMPARE(asked.count(), 2);
}

ORVANE_TEST_MAIN(TstVoteImgUpLoad)
#include "tst_voteimgupload.moc"
