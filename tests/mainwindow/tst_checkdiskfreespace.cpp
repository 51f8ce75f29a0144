/*
 * Tests CCheckDiskFreeSpace against a FolderDiskSpace backend installed through
 * CDiskSpace::setBackend, so free space comes from a table of folders. It checks the MiB rounding
 * of getFreeSpaceMB and its value for unknown folders. It checks when checkFreeSpace emits
 * signal_noFreeSpace for the data root and received-files folders, and that start() runs the check
 * on its own thread to the end. init makes a fresh signed-in user and empties the table, and
 * cleanup removes the backend before dropping the user.
 */
#include "CCheckDiskFreeSpace.h"
#include "CDiskSpace.h"
#include "CTestEnvironment.h"
#include "CTestRunner.h"
#include "CTestSignedInUser.h"
#include "CUserSetting.h"
#include "CommonFun.h"

#include <QDir>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

constexpr qint64 MiB = 1024 * 1024;

// Free space by folder: the data root's disk and the received-files disk
// answer apart; a folder it does not know cannot be read.
class FolderDiskSpace final : public CDiskSpace::Backend
{
public:
    std::optional<qint64> freeBytes(const QString &path) override
    {
        // A path missing from the table answers like an unreadable disk, with an empty optional; a
        // path mapped to an empty optional does the same.
        return answers.contains(path) ? answers.value(path) : std::optional<qint64>();
    }

    QMap<QString, std::optional<qint64>> answers;
};

} // namespace

class TstCheckDiskFreeSpace : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void freeSpaceMB_data();
    void freeSpaceMB();
    void warning_data();
    void warning();
    void runsOnItsOwnThread();

private:
    CTestEnvironment m_env;
    std::unique_ptr<CTestSignedInUser> m_user;
    CUserSetting *m_setting = nullptr;
    // Installed by address in init, so it must stay alive until cleanup clears the backend.
    FolderDiskSpace m_disks;
};

void TstCheckDiskFreeSpace::initTestCase()
{
    QVERIFY(m_env.isValid());
}

void TstCheckDiskFreeSpace::init()
{
    m_user = std::make_unique<CTestSignedInUser>(QStringLiteral("alice"));
    m_setting = m_user->userSetting();
    m_disks.answers.clear();
    CDiskSpace::setBackend(&m_disks);
}

void TstCheckDiskFreeSpace::cleanup()
{
    CDiskSpace::setBackend(nullptr);
    m_user.reset();
}

void TstCheckDiskFreeSpace::freeSpaceMB_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<qint64>("freeMB");

    // 3 MiB + MiB - 1 bytes give 3: a partial MiB is dropped, and MiB - 1 bytes give 0.
    QTest::newRow("whole MiB") << "/data" << qint64(3);
    QTest::newRow("a part MiB is dropped") << "/part" << qint64(0);
    QTest::newRow("unreadable disk") << "/nowhere" << CCheckDiskFreeSpace::UnknownFreeMB;
    // The empty path is not in the table, so it is unknown too.
    QTest::newRow("no folder") << "" << CCheckDiskFreeSpace::UnknownFreeMB;
}

void TstCheckDiskFreeSpace::freeSpaceMB()
{
    QFETCH(QString, folder);
    QFETCH(qint64, freeMB);
    m_disks.answers.insert(QStringLiteral("/data"), 3 * MiB + MiB - 1);
    m_disks.answers.insert(QStringLiteral("/part"), MiB - 1);
    QCOMPARE(CCheckDiskFreeSpace::getFreeSpaceMB(folder), freeMB);
}

void TstCheckDiskFreeSpace::warning_data()
{
    QTest::addColumn<QString>("received");
    QTest::addColumn<qint64>("rootFreeMB");
    QTest::addColumn<qint64>("receivedFreeMB");
    QTest::addColumn<int>("warnings");

    QTest::newRow("both disks roomy") << "files" << qint64(200) << qint64(5000) << 0;
    // 200 MB on the data root passes and 199 warns.
    QTest::newRow("data root disk full") << "files" << qint64(199) << qint64(5000) << 1;
    QTest::newRow("received-files disk full") << "files" << qint64(5000) << qint64(10) << 1;
    // Two full disks still give a single signal.
    QTest::newRow("both full: one warning") << "files" << qint64(1) << qint64(1) << 1;
    // With "0" as the received folder only the data root is entered in the table, so the
    // received-files answer of 1 is never used.
    QTest::newRow("no received-files folder: the data root counts") << "0" << qint64(5000) << qint64(1) << 0;
    // A negative value in these rows becomes an empty optional, that is an unreadable disk.
    QTest::newRow("unreadable disks count as roomy") << "files" << qint64(-1) << qint64(-1) << 0;
}

void TstCheckDiskFreeSpace::warning()
{
    QFETCH(QString, received);
    QFETCH(qint64, rootFreeMB);
    QFETCH(qint64, receivedFreeMB);
    QFETCH(int, warnings);
    // "0" is passed through as is; any other name becomes a folder under the environment's root.
    const QString receivedFolder = received == QLatin1String("0")
                                       ? received
                                       : QDir(m_env.rootPath()).filePath(received);
    m_setting->setTransFilePath(receivedFolder);
    // MB to bytes: 200 becomes 209715200, and a negative value becomes no answer.
    auto answer = [](qint64 freeMB) { return freeMB < 0 ? std::optional<qint64>() : freeMB * MiB; };
    m_disks.answers.insert(m_setting->getDataRootPath(), answer(rootFreeMB));
    if (received != QLatin1String("0"))
        m_disks.answers.insert(receivedFolder, answer(receivedFreeMB));

    CCheckDiskFreeSpace check;
    QSignalSpy noSpace(&check, &CCheckDiskFreeSpace::signal_noFreeSpace);
    check.checkFreeSpace();

    QCOMPARE(noSpace.count(), warnings);
    if (received != QLatin1String("0"))
        QVERIFY(QDir(receivedFolder).exists());
}

void TstCheckDiskFreeSpace::runsOnItsOwnThread()
{
    // 1 MiB on the data root is far below the 200 MB that passes, so one warning is expected.
    m_disks.answers.insert(m_setting->getDataRootPath(), 1 * MiB);
    CCheckDiskFreeSpace check;
    QSignalSpy noSpace(&check, &CCheckDiskFreeSpace::signal_noFreeSpace);
    QSignalSpy finished(&check, &QThread::finished);
    check.start();
    // start() is expected to end its thread; the test waits up to a minute for that.
    QVERIFY(finished.wait(60000));
    QCOMPARE(noSpace.count(), 1);
}

ORVANE_TEST_GUILESS_MAIN(TstCheckDiskFreeSpace)
#include "tst_checkdiskfreespace.moc"
