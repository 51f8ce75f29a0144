/*
 * Covers CommonFun's file digests, desktop opening, folder copy and small text helpers. Opening
 * goes through CDesktopOpener, whose backend is a RecordingOpener from init to cleanup of every
 * test function, so tests read the URLs it received and queue its answers instead of reaching the
 * desktop. Files are written under the CTestEnvironment member's root, and digests are compared
 * with QCryptographicHash over the same bytes. Test functions run in their declared order, which
 * the sequence test at the top relies on.
 */
#include "CDesktopOpener.h"
#include "CTestEnvironment.h"
#include "CommonFun.h"
#include "CommonFunTables.h"
#include "CTestRunner.h"
#include "CUrlInfo.h"

#include <QtTest>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QThread>
#include <QUrl>

#include <vector>

namespace {

// Stands in for the desktop: records what it was asked to open and answers
// as told.
class RecordingOpener final : public CDesktopOpener::Backend
{
public:
    // Records every URL, then answers with the next queued value, or true once the queue is empty,
    // so a test queues false only for the calls that should be refused.
    bool openUrl(const QUrl &url) override
    {
        urls << url;
        return accepts.isEmpty() ? true : accepts.takeFirst();
    }

    QList<QUrl> urls;
    QList<bool> accepts;
};

// Uppercase hex, the form CommonFun's digest helpers are expected to return.
QString hashHex(const QByteArray &bytes, QCryptographicHash::Algorithm algorithm)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, algorithm).toHex().toUpper());
}


} // namespace

class TstFilehelpers : public QObject
{
    Q_OBJECT

private slots:
    // First, so that it sees the counter's first values.
    void sequenceNumbersStartAtZeroAndNeverRepeat();

    void init();
    void cleanup();

    void fileDigests_data();
    void fileDigests();
    void textDigests();

    void openFileHandsAFileUrlToTheDesktop();
    void openFileReportsRefusalAndUnreadableFiles();
    void launchersNeedConfirmation_data();
    void launchersNeedConfirmation();
    void openFileUrlCodes();
    void showInFolderOpensTheParentFolder();
    void sendMailFallsBackToTheOfficeAddress();

    void copyFolder_data();
    void copyFolder();

    void isValidFileName_data();
    void isValidFileName();
    void isVersionLower_data();
    void isVersionLower();
    void smallTexts();
    void scrambleTextIsAPermutation();
    void macAddressHasQtsForm();

private:
    // Owns the files the tests write; its root path also builds paths of files that are never
    // created.
    CTestEnvironment m_env;
    // Installed as the backend by init, and it lives as long as the test object, so the pointer
    // stays valid until cleanup.
    RecordingOpener m_opener;
};

// The first two values are "0" and "1". Then four threads each draw 2000 numbers at once, and all
// 8000 must differ, so no value is handed out twice under concurrent calls.
void TstFilehelpers::sequenceNumbersStartAtZeroAndNeverRepeat()
{
    QCOMPARE(CommonFun::nextSequenceNumber(), QStringLiteral("0"));
    QCOMPARE(CommonFun::nextSequenceNumber(), QStringLiteral("1"));

    constexpr int threadCount = 4;
    constexpr int draws = 2000;
    std::vector<QStringList> drawn(threadCount);
    QList<QThread *> threads;
    for (int t = 0; t < threadCount; ++t) {
        // Each thread appends only to its own list, so the lists need no lock; waiting below makes
        // their contents visible to this thread.
        threads << QThread::create([&drawn, t] {
            for (int i = 0; i < draws; ++i)
                drawn[t] << CommonFun::nextSequenceNumber();
        });
        threads.last()->start();
    }
    QSet<QString> seen;
    for (int t = 0; t < threadCount; ++t) {
        // A thread still running after ten seconds fails the test before its list is read.
        QVERIFY(threads[t]->wait(10000));
        delete threads[t];
        for (const QString &number : drawn[t])
            seen.insert(number);
    }
    QCOMPARE(seen.size(), threadCount * draws);
}

// Every test function starts with an empty record and no queued answers.
void TstFilehelpers::init()
{
    m_opener.urls.clear();
    m_opener.accepts.clear();
    CDesktopOpener::setBackend(&m_opener);
}

void TstFilehelpers::cleanup()
{
    CDesktopOpener::setBackend(nullptr);
}

// Covers an empty file, a small one, a size of three 4096-byte blocks plus 17 bytes, and a missing
// file, which must give empty digests.
void TstFilehelpers::fileDigests_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("exists");

    QByteArray large;
    // The int-to-char conversion cycles through byte values, zeros included.
    for (int i = 0; i < 3 * 4096 + 17; ++i)
        large.append(char(i * 7));
    QTest::newRow("empty file") << QByteArray() << true;
    QTest::newRow("small file") << QByteArray("abc") << true;
    QTest::newRow("several blocks") << large << true;
    QTest::newRow("missing file") << QByteArray() << false;
}

void TstFilehelpers::fileDigests()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, exists);

    // The data tag names the file, so each row writes its own file.
    const QString name = QStringLiteral("digest/") + QString::fromLatin1(QTest::currentDataTag());
    const QString path = exists ? m_env.writeFile(name, content) : m_env.rootPath() + QLatin1Char('/') + name;
    if (!exists) {
        QCOMPARE(CommonFun::getFileMd5(path), QString());
        QCOMPARE(CommonFun::getFileSha1(path), QString());
        return;
    }
    QCOMPARE(CommonFun::getFileMd5(path), hashHex(content, QCryptographicHash::Md5));
    QCOMPARE(CommonFun::getFileSha1(path), hashHex(content, QCryptographicHash::Sha1));
}

void TstFilehelpers::textDigests()
{
    // Fixed digests of "abc" pin the exact uppercase hex text; the Chinese row checks that text is
    // hashed as its UTF-8 bytes.
    QCOMPARE(CommonFun::getTextMd5(QStringLiteral("abc")), QStringLiteral("900150983CD24FB0D6963F7D28E17F72"));
    QCOMPARE(CommonFun::getTextSha1(QStringLiteral("abc")),
             QStringLiteral("A9993E364706816ABA3E25717850C26C9CD0D89D"));
    const QString chinese = QStringLiteral("中文");
    QCOMPARE(CommonFun::getTextMd5(chinese), hashHex(chinese.toUtf8(), QCryptographicHash::Md5));
    // A folder opens as nothing readable.
    QCOMPARE(CommonFun::getFileSha1(m_env.makeFolder(QStringLiteral("digest-folder"))), QString());
}

void TstFilehelpers::openFileHandsAFileUrlToTheDesktop()
{
    // Every character a shell would act on, in a name that came from a peer.
    const QString path = m_env.writeFile(QStringLiteral("open/a b&c;$(rm -rf ~)'\"#1.txt"), "x");
    QVERIFY(!path.isEmpty());

    // openFile must hand over a local-file URL whose path equals the file's absolute path
    // character for character, rather than any text built from the name.
    QVERIFY(CommonFun::openFile(path));
    QCOMPARE(m_opener.urls.size(), 1);
    QVERIFY(m_opener.urls[0].isLocalFile());
    QCOMPARE(m_opener.urls[0].toLocalFile(), QFileInfo(path).absoluteFilePath());
}

// A refusal from the desktop makes openFile return false; a missing file returns false without
// asking the desktop, so the record still holds one URL.
void TstFilehelpers::openFileReportsRefusalAndUnreadableFiles()
{
    const QString path = m_env.writeFile(QStringLiteral("open/report.pdf"), "%PDF");
    m_opener.accepts << false;
    QVERIFY(!CommonFun::openFile(path));
    QCOMPARE(m_opener.urls.size(), 1);

    QVERIFY(!CommonFun::openFile(m_env.rootPath() + QStringLiteral("/open/missing.pdf")));
    QCOMPARE(m_opener.urls.size(), 1);
}

// .EXE, .desktop and .sh count as launchers whatever their permissions, and the upper-case suffix
// shows that case does not matter. Without a suffix, only the executable bit decides; a picture
// stays a plain file even when it is executable.
void TstFilehelpers::launchersNeedConfirmation_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("executable");
    QTest::addColumn<bool>("launcher");

    QTest::newRow("windows program") << "setup.EXE" << false << true;
    QTest::newRow("desktop launcher") << "game.desktop" << false << true;
    QTest::newRow("shell script") << "install.sh" << false << true;
    QTest::newRow("program without suffix") << "tool" << true << true;
    QTest::newRow("plain file without suffix") << "notes" << false << false;
    QTest::newRow("picture with the permission") << "photo.jpg" << true << false;
}

// For a launcher, openFile refuses and openFileUrl answers 1 without asking the desktop; for other
// files each call opens, leaving two recorded URLs. Passing true as the second argument opens a
// launcher too, and openFileUrl then answers 2.
void TstFilehelpers::launchersNeedConfirmation()
{
    QFETCH(QString, name);
    QFETCH(bool, executable);
    QFETCH(bool, launcher);

    // Every file holds the same script line, so only its name and permission bits can separate
    // launchers from plain files.
    const QString path = m_env.writeFile(QStringLiteral("launch/") + name, "#!/bin/sh\n");
    if (executable)
        QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
    QCOMPARE(CommonFun::isLauncherFile(path), launcher);

    QCOMPARE(CommonFun::openFile(path), !launcher);
    QCOMPARE(CommonFun::openFileUrl(path), launcher ? 1 : 2);
    QCOMPARE(m_opener.urls.size(), launcher ? 0 : 2);
    QVERIFY(CommonFun::openFile(path, true));
    QCOMPARE(CommonFun::openFileUrl(path, true), 2);
}

void TstFilehelpers::openFileUrlCodes()
{
    // openFileUrl answers 0 for a missing file without a desktop call, 2 when the desktop accepts
    // and 1 when it refuses. The name carries '%', '#' and '?', which the recorded URL must keep
    // as part of the local path.
    QCOMPARE(CommonFun::openFileUrl(m_env.rootPath() + QStringLiteral("/url/missing.txt")), 0);
    QVERIFY(m_opener.urls.isEmpty());

    const QString path = m_env.writeFile(QStringLiteral("url/50% off #2?.txt"), "x");
    QCOMPARE(CommonFun::openFileUrl(path), 2);
    QCOMPARE(m_opener.urls.value(0).toLocalFile(), path);
    m_opener.accepts << false;
    QCOMPARE(CommonFun::openFileUrl(path), 1);
}

void TstFilehelpers::showInFolderOpensTheParentFolder()
{
    // The file's name also names a folder above it.
    const QString path = m_env.writeFile(QStringLiteral("show/report/report"), "x");
    // showInFolder must open the folder that holds the file, not the folder of the same name above
    // it.
    QVERIFY(CommonFun::showInFolder(path));
    QCOMPARE(m_opener.urls.value(0).toLocalFile(), m_env.rootPath() + QStringLiteral("/show/report"));

    // A file that is gone still shows its folder.
    QVERIFY(CommonFun::showInFolder(m_env.rootPath() + QStringLiteral("/show/gone.txt")));
    QCOMPARE(m_opener.urls.value(1).toLocalFile(), m_env.rootPath() + QStringLiteral("/show"));

    // When the folder itself does not exist, nothing is opened and false comes back.
    QVERIFY(!CommonFun::showInFolder(m_env.rootPath() + QStringLiteral("/nowhere/x.txt")));
    QCOMPARE(m_opener.urls.size(), 2);

    // A refusal from the desktop also makes showInFolder return false.
    m_opener.accepts << false;
    QVERIFY(!CommonFun::showInFolder(path));
}

void TstFilehelpers::sendMailFallsBackToTheOfficeAddress()
{
    // The first open, the mailto link, is refused and the second is accepted; the addresses are
    // joined with ';' into the link's path.
    m_opener.accepts << false << true;
    CommonFun::sendMail({QStringLiteral("a@example.com"), QStringLiteral("b@example.com?attach=/etc/passwd")});

    QVERIFY(!m_opener.urls.isEmpty());
    const QUrl mail = m_opener.urls.first();
    QCOMPARE(mail.scheme(), QStringLiteral("mailto"));
    QCOMPARE(mail.path(), QStringLiteral("a@example.com;b@example.com?attach=/etc/passwd"));
    // The question mark stays part of an address: no header fields.
    QVERIFY(!mail.hasQuery());

    // When an office web address exists, the refused mail link is followed by one open of that
    // address, parsed in tolerant mode; with none, only the mail link is tried.
    const QString office = CUrlInfo::getOaUrl(EMPTY_TEXT);
    QCOMPARE(m_opener.urls.size(), office.isEmpty() ? 1 : 2);
    if (!office.isEmpty())
        QCOMPARE(m_opener.urls.last(), QUrl(office, QUrl::TolerantMode));
}

// Each row may place a file at the target before copying. With overwrite off, a clash at the top
// or in a subfolder makes copyFolder return false and keeps the old file; with overwrite on, the
// clash is replaced and the copy succeeds.
void TstFilehelpers::copyFolder_data()
{
    QTest::addColumn<QString>("existing");  // target file that is there before
    QTest::addColumn<bool>("overwrite");
    QTest::addColumn<bool>("succeeds");

    QTest::newRow("empty target") << QString() << false << true;
    QTest::newRow("top-level clash kept") << "top.txt" << false << false;
    QTest::newRow("top-level clash replaced") << "top.txt" << true << true;
    QTest::newRow("nested clash kept") << "sub/inner.txt" << false << false;
    QTest::newRow("nested clash replaced") << "sub/inner.txt" << true << true;
}

void TstFilehelpers::copyFolder()
{
    QFETCH(QString, existing);
    QFETCH(bool, overwrite);
    QFETCH(bool, succeeds);

    // A folder per data tag keeps rows from seeing each other's files.
    const QString base = QStringLiteral("copy/") + QString::fromLatin1(QTest::currentDataTag());
    m_env.writeFile(base + QStringLiteral("/from/top.txt"), "new top");
    m_env.writeFile(base + QStringLiteral("/from/sub/inner.txt"), "new inner");
    const QString to = m_env.rootPath() + QLatin1Char('/') + base + QStringLiteral("/to");
    if (!existing.isEmpty())
        m_env.writeFile(base + QStringLiteral("/to/") + existing, "old");

    QCOMPARE(CommonFun::copyFolder(QDir(m_env.rootPath() + QLatin1Char('/') + base + QStringLiteral("/from")),
                                   QDir(to), overwrite),
             succeeds);
    if (!existing.isEmpty()) {
        // The replacing content depends on which source file the clash shadows.
        const QByteArray replaced = existing.startsWith(QLatin1String("sub/")) ? "new inner" : "new top";
        QCOMPARE(CTestEnvironment::readFile(to + QLatin1Char('/') + existing), overwrite ? replaced : QByteArray("old"));
    }
    // Only successful copies are checked in full; failing rows check just the clashing file above.
    if (succeeds) {
        QCOMPARE(CTestEnvironment::readFile(to + QStringLiteral("/top.txt")), QByteArray("new top"));
        QCOMPARE(CTestEnvironment::readFile(to + QStringLiteral("/sub/inner.txt")), QByteArray("new inner"));
    }
}

// Invalid names include a forbidden character anywhere in the name, either path separator, the
// empty name and "..".
void TstFilehelpers::isValidFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");

    QTest::newRow("plain") << "report.final.docx" << true;
    QTest::newRow("chinese") << QStringLiteral("周报.xlsx") << true;
    QTest::newRow("star before the dot") << "a*b.txt" << false;
    QTest::newRow("star after the dot") << "ab.t*xt" << false;
    QTest::newRow("pipe in the last suffix") << "a.b.c|d" << false;
    QTest::newRow("separator") << "a/b.txt" << false;
    QTest::newRow("backslash") << "a\\b.txt" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("dot dot") << ".." << false;
}

void TstFilehelpers::isValidFileName()
{
    QFETCH(QString, name);
    QFETCH(bool, valid);

    // forbidden is filled with the forbidden character set on every call, valid names included.
    QString forbidden;
    QCOMPARE(CommonFun::isValidFileName(name, forbidden), valid);
    QCOMPARE(forbidden, FORBIDDEN_FILE_NAME_CHARS);
}

void TstFilehelpers::isVersionLower_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("other");
    QTest::addColumn<bool>("lower");

    // Parts compare as numbers, so 2 < 10 in this row; a missing part counts as zero, so 5.2
    // equals 5.2.0, and a part that is not a number also counts as zero.
    QTest::newRow("numbers, not texts") << "5.2.0.1" << "5.10" << true;
    QTest::newRow("shorter and lower") << "5.2" << "5.2.1" << true;
    QTest::newRow("longer and higher") << "5.2.1" << "5.2" << false;
    QTest::newRow("missing part is zero") << "5.2" << "5.2.0" << false;
    QTest::newRow("equal") << "3.1.4" << "3.1.4" << false;
    QTest::newRow("higher first part") << "6.0" << "5.9.9" << false;
    QTest::newRow("not a number is zero") << "5.x" << "5.1" << true;
    QTest::newRow("empty against a version") << "" << "1" << true;
}

void TstFilehelpers::isVersionLower()
{
    QFETCH(QString, current);
    QFETCH(QString, other);
    QFETCH(bool, lower);

    QCOMPARE(CommonFun::isVersionLower(current, other), lower);
}

// getPinyinInitials upper-cases letters, maps a Chinese character to an initial, keeps digits and
// drops '-' and spaces: "a", U+4E00 and "1- " give "AY1". quoteText wraps text in double quotes as
// it stands and leaves empty text empty. getDisplayWidth counts U+4E2D as two columns but U+9FA6
// as one.
void TstFilehelpers::smallTexts()
{
    const QString mixed = QStringLiteral("a") + QChar(0x4E00) + QStringLiteral("1- ");
    QCOMPARE(CommonFun::getPinyinInitials(mixed), QStringLiteral("AY1"));
    QCOMPARE(CommonFun::getPinyinInitials(QString()), QString());
    QCOMPARE(CommonFun::getPinyinInitials(QStringLiteral("Zh")), QStringLiteral("ZH"));

    QCOMPARE(CommonFun::quoteText(QString()), QString());
    QCOMPARE(CommonFun::quoteText(QStringLiteral("a \"b\"")), QStringLiteral("\"a \"b\"\""));

    QCOMPARE(CommonFun::getDisplayWidth(QStringLiteral("ab") + QChar(0x4E2D)), 4);
    QCOMPARE(CommonFun::getDisplayWidth(QString(QChar(0x9FA6))), 1);
}

// Every unit from 0x30 to 0x7F goes through scrambleText: the result keeps the length, stays
// inside that range and uses each unit once, so it is a one-to-one shuffle of the range that
// changes the text and repeats the same way on a second call. Units outside the range, here space,
// '!', '/' and a Chinese character, pass through unchanged.
void TstFilehelpers::scrambleTextIsAPermutation()
{
    QString all;
    for (ushort unit = 0x30; unit <= 0x7F; ++unit)
        all += QChar(unit);
    const QString scrambled = CommonFun::scrambleText(all);
    QCOMPARE(scrambled.size(), all.size());
    QSet<QChar> images;
    for (const QChar c : scrambled) {
        QVERIFY(c.unicode() >= 0x30 && c.unicode() <= 0x7F);
        images.insert(c);
    }
    QCOMPARE(images.size(), all.size());
    QVERIFY(scrambled != all);
    QCOMPARE(CommonFun::scrambleText(all), scrambled);

    const QString untouched = QStringLiteral(" !/") + QChar(0x4E2D);
    QCOMPARE(CommonFun::scrambleText(untouched), untouched);
}

// Skips when no interface has a hardware address; otherwise it expects six upper-case hex pairs
// joined by colons, not the all-zero address.
void TstFilehelpers::macAddressHasQtsForm()
{
    const QString address = CommonFun::getMacAddress();
    if (address.isEmpty())
        QSKIP("no interface with a hardware address");
    QVERIFY(QRegularExpression(QStringLiteral("^([0-9A-F]{2}:){5}[0-9A-F]{2}$")).match(address).hasMatch());
    QVERIFY(address != QStringLiteral("00:00:00:00:00:00"));
}

ORVANE_TEST_GUILESS_MAIN(TstFilehelpers)
#include "tst_filehelpers.moc"
