/*
 * Sets up a signed-in user for the emoticon tests, tears it down again, and writes the group
 * files, pictures and zips the tests start from. The constructor attaches the account as the
 * user's profile, releases the emoticon manager so the next `instance()` call makes a new one, and
 * empties the user's folder. The destructor undoes this in reverse: jobs end, the manager goes,
 * pending ini writes finish, the folder is removed, and the profile is detached. The writing
 * helpers go straight to disk, not through the manager.
 */
#include "CEmoticonTestUser.h"

#include "CEmoticonGroupKeys.h"
#include "CEmoticonImageName.h"
#include "CEmoticonManager.h"
#include "CEmoticonXmlFile.h"
#include "CGlobalData.h"
#include "CModifyConfigFile.h"
#include "CTestFiles.h"
#include "CommonFun.h"

#include <QBuffer>
#include <QDir>
#include <QSettings>
#include <QtTest>

#include <quazip5/quazip.h>
#include <quazip5/quazipfile.h>
#include <quazip5/quazipnewinfo.h>

CEmoticonTestUser::CEmoticonTestUser(const QString &account)
    : m_user(std::make_unique<CTestSignedInUser>(account))
{
    m_account.setJid(account);
    m_user->globalData()->setUserProfile(&m_account);
    // The profile is set first, so a manager created after this release is created while this user
    // is signed in.
    CEmoticonManager::releaseInstance();
    QDir(folder()).removeRecursively();
}

CEmoticonTestUser::~CEmoticonTestUser()
{
    // Jobs must end before the manager is released, and pending ini writes must finish before the
    // folder is removed.
    waitForJobs();
    CEmoticonManager::releaseInstance();
    flushIni();
    QDir(folder()).removeRecursively();
    m_user->globalData()->setUserProfile(nullptr);
}

QString CEmoticonTestUser::folder() const
{
    return CEmoticonGroupKeys::userFolder(account());
}

QString CEmoticonTestUser::iniPath() const
{
    return folder() + QStringLiteral("/UserAddGroup.ini");
}

CEmoticonManager *CEmoticonTestUser::manager() const
{
    return CEmoticonManager::instance();
}

bool CEmoticonTestUser::waitForJobs() const
{
    CEmoticonManager *current = manager();
    // Waits on the manager that exists at call time, for at most 20 s; it returns false on
    // timeout.
    return QTest::qWaitFor([current] { return current->pendingJobs() == 0; }, 20000);
}

void CEmoticonTestUser::flushIni() const
{
    // With no configuration writer there is nothing pending, so this returns at once.
    if (CModifyConfigFile *writer = CommonFun::getModifyConfigFile())
        writer->waitForPendingWrites();
}

void CEmoticonTestUser::writeGroupIni(const QStringList &groups, const QMap<QString, QString> &folders) const
{
    // The folder is created first because the constructor removed it.
    QDir().mkpath(folder());
    QSettings ini(iniPath(), QSettings::IniFormat);
    ini.setIniCodec("UTF-8");
    ini.setValue(QStringLiteral("GroupList/groupList"), groups);
    for (auto it = folders.cbegin(); it != folders.cend(); ++it)
        ini.setValue(QStringLiteral("GroupFolder/") + it.key(), it.value());
}

void CEmoticonTestUser::writeGroupXml(const QString &xmlPath, const QStringList &images)
{
    QList<EmoticonEntryData> entries;
    for (const QString &image : images)
        entries << EmoticonEntryData::forImage(image, false);
    // The file is removed before `append` so that it lists exactly these images and none left from
    // earlier.
    QFile::remove(xmlPath);
    CEmoticonXmlFile::append(xmlPath, entries);
}

QString CEmoticonTestUser::addPicture(const QString &folder, const QColor &colour)
{
    const QByteArray bytes = testPngBytes(colour);
    // The name comes from the bytes, so two pictures of the same colour share one path.
    const QString path = folder + QLatin1Char('/') + CEmoticonImageName::nameOfBytes(bytes, QStringLiteral("png"));
    writeTestFile(path, bytes);
    return path;
}

QByteArray emoticonTestZip(const QList<QPair<QString, QByteArray>> &entries)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QuaZip zip(&buffer);
    // Any failed open returns an empty array and drops the entries already written.
    if (!zip.open(QuaZip::mdCreate))
        return QByteArray();
    for (const auto &entry : entries) {
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(entry.first)))
            return QByteArray();
        file.write(entry.second);
        file.close();
    }
    zip.close();
    return bytes;
}

QStringList emoticonTestZipNames(const QString &path)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip))
        return {};
    QStringList names = zip.getFileNameList();
    zip.close();
    return names;
}
