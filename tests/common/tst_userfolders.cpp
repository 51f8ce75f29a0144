/*
 * Checks how CommonFun and some free functions turn names, ids and chat HTML into paths under a
 * user's data folder. initTestCase sets up the shared CUserSetting with a data root and a loaded
 * user inside the CTestEnvironment. It then makes that environment the current folder and adds a
 * link out of the emoticon folder. Every later slot reads its folders through m_setting and the
 * current folder, so initTestCase must run first. Many rows feed in names with "..", backslashes
 * or absolute paths. They expect a base folder, the default head image or an empty result back,
 * with nothing created or deleted outside.
 */
#include "CTestEnvironment.h"
#include "CTestRunner.h"
#include "CUserSetting.h"
#include "CommonFun.h"

#include <QtTest>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QStandardPaths>

namespace {

// Relative path returned for empty or rejected head image names, and for data that is not a usable
// picture.
const QString kDefaultHead = QStringLiteral("Resources/images/FriendDetail/defaultHead.png");

// Encodes a small green image as PNG in memory, giving checkHeadImageData real picture bytes.
QByteArray pngBytes()
{
    QImage image(2, 2, QImage::Format_ARGB32);
    image.fill(Qt::green);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Shipped avatars are looked up under the executable's folder, which stays put when initTestCase
// changes the current folder.
QString programFolder()
{
    return QCoreApplication::applicationDirPath();
}

using FolderGetter = QString (*)(const QString &);

} // namespace

// Lets plain function pointers travel through QTest data columns.
Q_DECLARE_METATYPE(FolderGetter)

class TstUserfolders : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void pictureFolders_data();
    void pictureFolders();
    void picRecPathCreatesOnlyPlainSubFolders();
    void monthFolder();
    void toFileUrl_data();
    void toFileUrl();

    void headImagePath_data();
    void headImagePath();
    void headImageFile_data();
    void headImageFile();
    void headImageFileFindsShippedAvatars();
    void saveDesignHeadImageReplacesOtherFormats();
    void saveDesignHeadImageRejectsNamesOutsideTheFolder_data();
    void saveDesignHeadImageRejectsNamesOutsideTheFolder();
    void checkHeadImageData_data();
    void checkHeadImageData();

    void imagePaths_data();
    void imagePaths();
    void imageInfo();

private:
    // Absolute user data folder, without a trailing slash; picRec appends to it.
    QString userFolder() const { return QFileInfo(m_setting->getUserDataPath()).absoluteFilePath(); }
    // Ends with a separator, since the tests append file names to it directly.
    QString headFolder() const { return m_setting->getDesignHeadImagePath(); }
    QString picRec() const { return userFolder() + QStringLiteral("/picRec/"); }

    CTestEnvironment m_env;
    // Shared instance set in initTestCase and never deleted here.
    CUserSetting *m_setting = nullptr;
};

void TstUserfolders::initTestCase()
{
    QVERIFY(m_env.isValid());
    m_setting = CUserSetting::getInstance();
    m_setting->initDataRoot();
    m_setting->loadUserSetting(QStringLiteral("alice"));
    // Keeps every folder the tests create inside the test environment.
    QVERIFY(userFolder().startsWith(m_env.rootPath()));
    // Start-up makes the program folder the current folder; here the test
    // world stands in for it.
    QVERIFY(QDir::setCurrent(m_env.rootPath()));
    // A link from the emoticons to a folder outside them.
    QVERIFY(!m_env.writeFile(QStringLiteral("outside/there.gif"), "GIF89a").isEmpty());
    m_env.makeFolder(QStringLiteral("Resources/Emotion"));
    // The link lets imagePaths check that an emoticon reached through it is judged by where the
    // link leads.
    QVERIFY(QFile::link(m_env.rootPath() + QStringLiteral("/outside"),
                        m_env.rootPath() + QStringLiteral("/Resources/Emotion/linked")));
}

void TstUserfolders::pictureFolders_data()
{
    QTest::addColumn<FolderGetter>("absolute");
    QTest::addColumn<FolderGetter>("relative");
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("creates");

    // Only the received-pictures folder creates its sub-folder when asked for it; the other three
    // just build the path.
    QTest::newRow("received") << FolderGetter(&CommonFun::getPicRecPath)
                              << FolderGetter(&CommonFun::getPicRecRelativePath) << "/picRec/" << true;
    QTest::newRow("favourites") << FolderGetter(&CommonFun::getPicFavoritePath)
                                << FolderGetter(&CommonFun::getPicFavoriteRelativePath) << "/picFavorite/"
                                << false;
    QTest::newRow("urgent") << FolderGetter(&CommonFun::getPicDingMsgPath)
                            << FolderGetter(&CommonFun::getPicDingMsgRelativePath) << "/picDingMsg/" << false;
    QTest::newRow("feeds") << FolderGetter(&CommonFun::getDynamicPath)
                           << FolderGetter(&CommonFun::getDynamicRelativePath) << "/dynamic/" << false;
}

void TstUserfolders::pictureFolders()
{
    QFETCH(FolderGetter, absolute);
    QFETCH(FolderGetter, relative);
    QFETCH(QString, word);
    QFETCH(bool, creates);

    QCOMPARE(absolute(QString()), userFolder() + word);
    QCOMPARE(absolute(QStringLiteral("202405")), userFolder() + word + QStringLiteral("202405/"));
    QCOMPARE(QFileInfo(userFolder() + word + QStringLiteral("202405")).isDir(), creates);

    // The relative form goes up one level and back down through the user's own folder name, as in
    // "../<user>/picRec/202405/".
    QCOMPARE(relative(QString()), QStringLiteral("../alice") + word);
    QCOMPARE(relative(QStringLiteral("202405")), QStringLiteral("../alice") + word + QStringLiteral("202405/"));
    // Read from the user folder, the relative form names the same folder.
    QCOMPARE(QDir::cleanPath(userFolder() + QLatin1Char('/') + relative(QStringLiteral("202405"))),
             QDir::cleanPath(absolute(QStringLiteral("202405"))));

    // A sub-folder that climbs out is ignored and the base folder returned, even when the climb
    // hides behind a harmless first part.
    QCOMPARE(absolute(QStringLiteral("../..")), userFolder() + word);
    QCOMPARE(relative(QStringLiteral("a/../../b")), QStringLiteral("../alice") + word);
}

void TstUserfolders::picRecPathCreatesOnlyPlainSubFolders()
{
    // None of these names may create anything. Each gives back the base folder, and no folder
    // appears beside the user folder.
    const QString escape = QStringLiteral("../../escaped");
    QCOMPARE(CommonFun::getPicRecPath(escape), picRec());
    QVERIFY(!QFileInfo::exists(userFolder() + QStringLiteral("/../escaped")));
    QCOMPARE(CommonFun::getPicRecPath(QStringLiteral("/tmp/abs")), picRec());
    QCOMPARE(CommonFun::getPicRecPath(QStringLiteral("..\\..\\escaped")), picRec());
}

void TstUserfolders::monthFolder()
{
    const QString month = m_setting->getCurrentMonth();
    // The month text is the current year and month as six digits.
    QCOMPARE(month, QDate::currentDate().toString(QStringLiteral("yyyyMM")));
    // Creates picRec/<month> and leaves the stored month text as it was.
    CommonFun::ensureMonthPicRecFolder();
    QVERIFY(QFileInfo(picRec() + month).isDir());
    QCOMPARE(m_setting->getCurrentMonth(), month);

    // A file where the month folder should be: the month text is cleared so
    // pictures go to the received-pictures folder itself.
    m_setting->setCurrentMonth(QStringLiteral("199901"));
    m_env.writeFile(picRec() + QStringLiteral("199901"), "in the way");
    CommonFun::ensureMonthPicRecFolder();
    QCOMPARE(m_setting->getCurrentMonth(), QString());
    // Restores the month so that later slots see the real one.
    m_setting->setCurrentMonth(month);
}

void TstUserfolders::toFileUrl_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("url");

    QTest::newRow("windows path kept as it is") << "C:\\My Pictures\\图.png" << "file:///C:\\My Pictures\\图.png";
    QTest::newRow("absolute path") << "/home/a b/图.png" << "file:///home/a b/图.png";
    QTest::newRow("relative path") << "Resources/x.png" << "file:///Resources/x.png";
}

void TstUserfolders::toFileUrl()
{
    QFETCH(QString, path);
    QFETCH(QString, url);

    QCOMPARE(CommonFun::toFileUrl(path), url);
}

void TstUserfolders::headImagePath_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");  // "@avatar/" and "@head/" stand for the folders

    // A bare avatar name gets ".jpg" added, and the folder is the program's, given as an absolute
    // path.
    QTest::newRow("numbered avatar") << "05" << "@avatar/05.jpg";
    QTest::newRow("mascot avatar") << "zqlion007.png" << "@avatar/zqlion007.png";
    QTest::newRow("part of the avatar list") << "1.jpg" << "@avatar/1.jpg";
    QTest::newRow("empty name") << "" << kDefaultHead;
    QTest::newRow("default name") << kDefaultHead << kDefaultHead;
    // Other names go to the head folder, again with ".jpg" added when there is no suffix.
    QTest::newRow("user head") << "bob" << "@head/bob.jpg";
    QTest::newRow("user head with suffix") << "bob.png" << "@head/bob.png";
    // Any name that is not a plain file name falls back to the default head image.
    QTest::newRow("parent folder") << "../../newConfig.ini" << kDefaultHead;
    QTest::newRow("sub-folder") << "x/y.png" << kDefaultHead;
    QTest::newRow("windows parent folder") << "..\\x.png" << kDefaultHead;
    QTest::newRow("dot dot") << ".." << kDefaultHead;
}

void TstUserfolders::headImagePath()
{
    QFETCH(QString, name);
    QFETCH(QString, path);

    path.replace(QStringLiteral("@avatar/"), programFolder() + QStringLiteral("/Resources/SystemAvatar/"));
    path.replace(QStringLiteral("@head/"), headFolder());
    QCOMPARE(CommonFun::getHeadImagePath(name), path);
}

void TstUserfolders::headImageFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("path");  // "@head" stands for the head folder

    // Numbered avatars 7 and 20 give a relative path without the file being checked, while 21
    // counts only when its file exists.
    QTest::newRow("numbered avatar, no file needed") << "7" << 0 << "u1" << "Resources/SystemAvatar/7.jpg";
    QTest::newRow("avatar 20") << "20.png" << 0 << "u1" << "Resources/SystemAvatar/20.png";
    QTest::newRow("21 without the file") << "21" << 0 << "u1" << "@head/21.jpg";
    QTest::newRow("named head") << "carol" << 0 << "u1" << "@head/carol.jpg";
    // Kinds 1 and 2 prefix the name with "hf" and "hs" in the head folder; any other kind gives an
    // empty path.
    QTest::newRow("kind 1") << "7" << 1 << "u1" << "@head/hf7.jpg";
    QTest::newRow("kind 2") << "7" << 2 << "u1" << "@head/hs7.jpg";
    QTest::newRow("other kind") << "7" << 3 << "u1" << "";
    // An empty id or name, or a name with "..", gives the default image.
    QTest::newRow("empty id") << "7" << 0 << "" << kDefaultHead;
    QTest::newRow("empty name") << "" << 1 << "u1" << kDefaultHead;
    QTest::newRow("parent folder") << "../../x.png" << 0 << "u1" << kDefaultHead;
    QTest::newRow("parent folder, kind 1") << "../x.png" << 1 << "u1" << kDefaultHead;
}

void TstUserfolders::headImageFile()
{
    QFETCH(QString, name);
    QFETCH(int, kind);
    QFETCH(QString, id);
    QFETCH(QString, path);

    // Here the expected head folder is spelled out as the user data path plus "/designHeadImage".
    path.replace(QStringLiteral("@head"), m_setting->getUserDataPath() + QStringLiteral("/designHeadImage"));
    QCOMPARE(getHeadImageFile(name, kind, id), path);
}

void TstUserfolders::headImageFileFindsShippedAvatars()
{
    const QString folder = programFolder() + QStringLiteral("/Resources/SystemAvatar");
    const QString avatar = folder + QStringLiteral("/21.jpg");
    // The test starts from an absent file, so the match below comes from the file made here.
    QVERIFY(!QFileInfo::exists(avatar));
    QVERIFY(QDir().mkpath(folder));
    QFile file(avatar);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    const QString found = getHeadImageFile(QStringLiteral("21"), 0, QStringLiteral("u1"));
    // Cleanup runs before QCOMPARE, which returns from the slot on failure, so a failed check
    // still leaves no file behind. rmpath also removes the emptied parent folders.
    QFile::remove(avatar);
    QDir(programFolder()).rmpath(QStringLiteral("Resources/SystemAvatar"));
    QCOMPARE(found, QStringLiteral("Resources/SystemAvatar/21.jpg"));
}

void TstUserfolders::saveDesignHeadImageReplacesOtherFormats()
{
    m_env.writeFile(headFolder() + QStringLiteral("alice.jpg"), "old jpg");
    m_env.writeFile(headFolder() + QStringLiteral("alice.jpeg"), "old jpeg");
    m_env.writeFile(headFolder() + QStringLiteral("alicia.jpg"), "someone else");

    QPixmap picture(20, 10);
    picture.fill(Qt::blue);
    // Only the part of the id before '@' names the file.
    const QString saved = CommonFun::saveDesignHeadImage(QStringLiteral("alice@example.com"), picture,
                                                         QSize(8, 8), QStringLiteral("png"));

    QCOMPARE(saved, headFolder() + QStringLiteral("alice.png"));
    // The picture is scaled to exactly the requested size, 20×10 to 8×8, without keeping its
    // aspect ratio.
    QCOMPARE(QImage(saved).size(), QSize(8, 8));
    // Saving removes the same name in other picture formats but leaves names that only share a
    // prefix.
    QVERIFY(!QFileInfo::exists(headFolder() + QStringLiteral("alice.jpg")));
    QVERIFY(!QFileInfo::exists(headFolder() + QStringLiteral("alice.jpeg")));
    QVERIFY(QFileInfo::exists(headFolder() + QStringLiteral("alicia.jpg")));

    // An id without "@" is used whole; the png goes once the jpg is written.
    const QString jpg =
        CommonFun::saveDesignHeadImage(QStringLiteral("alice"), picture, QSize(4, 4), QStringLiteral("jpg"));
    QCOMPARE(jpg, headFolder() + QStringLiteral("alice.jpg"));
    QVERIFY(QFileInfo(jpg).size() > 0);
    QVERIFY(!QFileInfo::exists(saved));
}

void TstUserfolders::saveDesignHeadImageRejectsNamesOutsideTheFolder_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("suffix");

    QTest::newRow("parent folder") << "../x@example.com" << "png";
    QTest::newRow("windows parent folder") << "..\\x@example.com" << "png";
    QTest::newRow("dot dot") << "..@example.com" << "png";
    QTest::newRow("empty name") << "@example.com" << "png";
    QTest::newRow("suffix with a path") << "alice" << "png/../../x";
    QTest::newRow("not a picture") << "alice" << "ini";
}

void TstUserfolders::saveDesignHeadImageRejectsNamesOutsideTheFolder()
{
    QFETCH(QString, id);
    QFETCH(QString, suffix);

    // The siblings a save would delete, outside the head folder.
    const QString outside = userFolder() + QStringLiteral("/x.jpg");
    m_env.writeFile(outside, "keep");
    m_env.writeFile(headFolder() + QStringLiteral("alice.png"), "current");

    QPixmap picture(4, 4);
    picture.fill(Qt::red);
    // An empty result means the save was refused. The checks below confirm that nothing was
    // deleted or written, outside the head folder or in it.
    QCOMPARE(CommonFun::saveDesignHeadImage(id, picture, QSize(4, 4), suffix), QString());
    QVERIFY(QFileInfo::exists(outside));
    QVERIFY(QFileInfo::exists(headFolder() + QStringLiteral("alice.png")));
    QVERIFY(!QFileInfo::exists(userFolder() + QStringLiteral("/x.png")));
}

void TstUserfolders::checkHeadImageData_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("result");

    // Valid picture data with an id gives an empty string; anything else gives the default image
    // path.
    QTest::newRow("png") << pngBytes() << "u1" << "";
    QTest::newRow("png without id") << pngBytes() << "" << kDefaultHead;
    QTest::newRow("three bytes") << QByteArray("GIF") << "u1" << kDefaultHead;
    QTest::newRow("not a picture") << QByteArray("<html>") << "u1" << kDefaultHead;
}

void TstUserfolders::checkHeadImageData()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, id);
    QFETCH(QString, result);

    // The leading :: picks the free function, which the slot of the same name would otherwise
    // hide.
    QCOMPARE(::checkHeadImageData(bytes, id), result);
}

void TstUserfolders::imagePaths_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<bool>("withEmoticons");
    QTest::addColumn<QStringList>("paths");  // "@rec/", "@emo/" and "@mine/" stand for the folders

    const QString emoticon = QStringLiteral("<img src=\"file:///%1/Resources/Emotion/classic/0_weixiao.gif\" "
                                            "type=\"emotion\" style=\"\"/>")
                                 .arg(m_env.rootPath());
    // A received picture: its file name is taken from src and placed under picRec/<subdir>.
    const QString picture = QStringLiteral("<img src=\"/tmp/upload/abc.jpg\" type=\"image\" style=\"width:10px\" "
                                           "subdir=\"201901\"/>");
    const QString body = QStringLiteral("<html><head/><body>\n<p>%1</p>\n</body></html>");

    // Without a <body> nothing is read, and an img with only src, with no type or style, is
    // skipped.
    QTest::newRow("no body") << QStringLiteral("<html><p>%1</p></html>").arg(picture) << true << QStringList();
    QTest::newRow("src only") << body.arg(QStringLiteral("<img src=\"a.jpg\"/>")) << true << QStringList();
    QTest::newRow("received picture") << body.arg(picture) << false << QStringList{"@rec/201901/abc.jpg"};
    // A Windows path in src still yields just the file name, and without subdir the picture goes
    // straight into picRec.
    QTest::newRow("without sub-folder")
        << body.arg(QStringLiteral("<img style=\"\" src=\"C:\\pics\\b.png\" type=\"image\"/>")) << false
        << QStringList{"@rec/b.png"};
    QTest::newRow("emoticon left out") << body.arg(emoticon + picture) << false
                                       << QStringList{"@rec/201901/abc.jpg"};
    // Emoticons are listed only when withEmoticons is set, and they keep document order.
    QTest::newRow("emoticon listed") << body.arg(emoticon + picture) << true
                                     << QStringList{"@emo/classic/0_weixiao.gif", "@rec/201901/abc.jpg"};
    QTest::newRow("own emoticon")
        << body.arg(QStringLiteral("<img src=\"file:///@mine/alice/x.gif\" type=\"e\" style=\"\"/>")) << true
        << QStringList{"@mine/alice/x.gif"};
    // Paths that leave the emoticon folders through ".." are dropped.
    QTest::newRow("emoticon outside its folders")
        << body.arg(QStringLiteral("<img src=\"file:///etc/Emotion/../passwd\" type=\"e\" style=\"\"/>"
                                   "<img src=\"file:///%1/Resources/Emotion/../../x\" type=\"e\" style=\"\"/>")
                        .arg(m_env.rootPath()))
        << true << QStringList();
    // Where the link leads counts, also for a file that is not there (yet).
    QTest::newRow("emoticon behind a link out of its folder")
        << body.arg(QStringLiteral("<img src=\"Resources/Emotion/linked/there.gif\" type=\"e\" style=\"\"/>"
                                   "<img src=\"Resources/Emotion/linked/missing.gif\" type=\"e\" style=\"\"/>"))
        << true << QStringList();
    // The two placeholder images are not listed.
    QTest::newRow("placeholders")
        << body.arg(QStringLiteral("<img src=\"images/failed.png\" type=\"i\" style=\"\"/>"
                                   "<img src=\"images/downagain.png\" type=\"i\" style=\"\"/>"))
        << true << QStringList();
    // A subdir or file name that leaves picRec drops the tag, and imagePaths then checks that no
    // folder was made for it.
    QTest::newRow("sub-folder out of the folder")
        << body.arg(QStringLiteral("<img src=\"a.jpg\" type=\"i\" style=\"\" subdir=\"../../../escaped\"/>"))
        << false << QStringList();
    QTest::newRow("file name out of the folder")
        << body.arg(QStringLiteral("<img src=\"x/..\" type=\"i\" style=\"\" subdir=\"201902\"/>")) << false
        << QStringList();
    // Only self-closing img tags are read.
    QTest::newRow("tag not closed")
        << body.arg(QStringLiteral("<img src=\"a.jpg\" type=\"i\" style=\"\">")) << false << QStringList();
}

void TstUserfolders::imagePaths()
{
    QFETCH(QString, html);
    QFETCH(bool, withEmoticons);
    QFETCH(QStringList, paths);

    // Own emoticons live under the application's local data folder.
    const QString ownEmoticons = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
        + QStringLiteral("/designEmotion");
    html.replace(QStringLiteral("file:///@mine"), QStringLiteral("file://") + ownEmoticons);
    paths.replaceInStrings(QStringLiteral("@rec/"), picRec());
    paths.replaceInStrings(QStringLiteral("@emo/"), m_env.rootPath() + QStringLiteral("/Resources/Emotion/"));
    paths.replaceInStrings(QStringLiteral("@mine"), ownEmoticons);

    QCOMPARE(CommonFun::getImagePathsFromHtml(html, QStringLiteral("ignored"), QString(), withEmoticons), paths);
    // Listing a received picture also creates its sub-folder.
    if (paths.contains(picRec() + QStringLiteral("201901/abc.jpg")))
        QVERIFY(QFileInfo(picRec() + QStringLiteral("201901")).isDir());
    // No row may create a folder for a rejected subdir or file name.
    QVERIFY(!QFileInfo::exists(QDir::cleanPath(picRec() + QStringLiteral("../../../escaped"))));
    QVERIFY(!QFileInfo::exists(picRec() + QStringLiteral("201902")));
}

void TstUserfolders::imageInfo()
{
    const QString html = QStringLiteral(
        "<body>"
        "<img src=\"a\" name=\"file:///pic1.png\" fileid=\"f1\" sequence=\"1\" trueheight=\"30\" truewidth=\"40\" "
        "subdir=\"201901\"/>"
        "<img src=\"b\" fileid=\"f2\" filename=\"b.png\"/>"
        "<img src=\"c\" name=\"dup\" fileid=\"old\"/>\n"
        "<img src=\"d\" name=\"dup\" fileid=\"new\" truewidth=\"7\"/>"
        "<img src=\"e\" name=\"downagain.png\" fileid=\"f5\"/>"
        "<img src=\"f\" name=\"evil.png\" fileid=\"f6\" subdir=\"../../x\"/>"
        "<img src=\"g\" type=\"image\" style=\"\"/>"
        "</body>");

    const QMap<QString, ImageTagInfo> infos = CommonFun::getImageInfoFromHtml(html);
    QCOMPARE(infos.keys(), QStringList({".jpg", "dup.jpg", "pic1.png"}));

    const ImageTagInfo first = infos.value(QStringLiteral("pic1.png"));
    QCOMPARE(first.fileId, QStringLiteral("f1"));
    QCOMPARE(first.sequence, QStringLiteral("1"));
    QCOMPARE(first.trueHeight, QStringLiteral("30"));
    QCOMPARE(first.trueWidth, QStringLiteral("40"));
    QCOMPARE(first.subDir, QStringLiteral("201901"));

    QCOMPARE(infos.value(QStringLiteral(".jpg")).fileId, QStringLiteral("f2"));
    // A repeated name keeps the later tag whole: its fileid, and no trueHeight carried over from
    // the earlier tag.
    QCOMPARE(infos.value(QStringLiteral("dup.jpg")).fileId, QStringLiteral("new"));
    QCOMPARE(infos.value(QStringLiteral("dup.jpg")).trueHeight, QString());

    // Without a <body> tag the map is empty.
    QVERIFY(CommonFun::getImageInfoFromHtml(QStringLiteral("<p><img src=\"a\" name=\"n\" fileid=\"f\"/></p>"))
                .isEmpty());
}

ORVANE_TEST_MAIN(TstUserfolders)
#include "tst_userfolders.moc"
