#include "CTempUserDb.h"
#include "CTestRunner.h"
#include "DBFriend.h"
#include "DBMuc.h"
#include "DBMucMember.h"
#include "DBServiceNumber.h"
#include "DBSignalSender.h"
#include "DBUpdateNamePinyin.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSqlDatabase>
#include <QtTest>

#include <algorithm>

namespace {

// Names of every kind: some lacking pinyin, some with it, and rows each
// kind must pass over (an empty key, an empty name).
const QStringList updatePinyinSeed = {
    "INSERT INTO localfriendNew (jid, nickname, namePY, mysetname, extension2) VALUES"
    " ('f1', '张三', NULL, '老张', NULL), ('f2', 'Tom李', '', '', ''), ('f3', '王五', 'wangwu', 'BOB', NULL),"
    " ('o''b', 'O''Neil', NULL, 'it''s', ''), ('', '赵六', NULL, '赵', NULL), ('f4', '', NULL, NULL, NULL)",
    "INSERT INTO mucrecord (jid, roomJid, roomName, namePY) VALUES ('u1', 'r1', '研发群', NULL),"
    " ('u1', 'r2', 'Team', 'team'), ('u1', '', '空', NULL), ('u1', 'r3', '', NULL), ('u1', 'r4', '50%_a/b', '')",
    "INSERT INTO servicenumber (servicecode, name, namePY) VALUES"
    " ('s1', '服务号', NULL), ('s2', '', NULL), ('s3', 'News', 'news'), ('', '空', NULL)",
    "INSERT INTO cs_channel (channelId, channelName, namePY) VALUES"
    " ('c1', '客服', NULL), ('c2', '售后', 'shouhou'), ('', '空', '')",
    "INSERT INTO mucmembers (roomJid, memberJid, mucsignature, mucsignaturePY) VALUES"
    " ('r', 'a', '小明', NULL), ('r', 'b', '李四', 'lisi'), ('r2', 'a', 'Ann', ''), ('r', '', '无名', NULL)",
};

// What each kind announces on the seed, as "key=pinyin".
const QList<QStringList> updatePinyinExpected = {
    {"f1=zhangsan", "f2=tomli", "o'b=o'neil"},
    {"r1=yanfaqun", "r4=50%_a/b"},
    {"s1=fuwuhao"},
    {"c1=kefu"},
    {"f1=laozhang", "f3=bob", "o'b=it's"},
    {"^r=wuming", "a^r=xiaoming", "a^r2=ann"},
};

QStringList updatePinyinEntries(const QMap<QString, QString> &map)
{
    QStringList entries;
    for (auto entry = map.cbegin(); entry != map.cend(); ++entry)
        entries << entry.key() + QLatin1Char('=') + entry.value();
    return entries;
}

// One announcement as the receiver on the GUI thread got it.
struct UpdatePinyinSeenData
{
    int type = -1;
    QStringList entries;
    bool onGuiThread = false;
};

bool updatePinyinHasRunConnection()
{
    for (const QString &name : QSqlDatabase::connectionNames()) {
        if (name.startsWith(QLatin1String("sqlUpdatePYDataBase")))
            return true;
    }
    return false;
}

} // namespace

class TstDbUpdateNamePinyin : public QObject
{
    Q_OBJECT

private slots:
    void eachKind_data();
    void eachKind();
    void sixRunsAtOnce();
    void nothingToAnnounce_data();
    void nothingToAnnounce();

private:
    // Starts one run per type on the file the way the main window does, each
    // with a new sender, and waits until every thread and sender is gone
    // again. Announcements in arrival order.
    QList<UpdatePinyinSeenData> runAll(const QString &path, const QList<int> &types);
};

QList<UpdatePinyinSeenData> TstDbUpdateNamePinyin::runAll(const QString &path, const QList<int> &types)
{
    QObject receiver;
    QList<UpdatePinyinSeenData> seen;
    QList<QPointer<QObject>> running;
    for (int type : types) {
        auto *sender = new DBSignalSender;
        connect(sender, &DBSignalSender::signal_idPyData, &receiver, [&seen](int kind, QMap<QString, QString> map) {
            seen.append({kind, updatePinyinEntries(map), QThread::currentThread() == QCoreApplication::instance()->thread()});
        });
        auto *thread = new DBUpdateNamePinyin;
        running << QPointer<QObject>(sender) << QPointer<QObject>(thread);
        thread->startUpdate(path, sender, type);
    }
    // Thread and sender are freed by the run's end; nobody else deletes them.
    const bool allGone = QTest::qWaitFor(
        [&running] {
            return std::all_of(running.cbegin(), running.cend(), [](const QPointer<QObject> &p) { return p.isNull(); });
        },
        30000);
    if (!allGone)
        QTest::qFail("a run's thread or sender outlived the run", __FILE__, __LINE__);
    return seen;
}

void TstDbUpdateNamePinyin::eachKind_data()
{
    QTest::addColumn<int>("type");
    for (int type = 0; type < updatePinyinExpected.size(); ++type)
        QTest::addRow("kind %d", type) << type;
}

// Each kind reads only its own names without pinyin and announces them under
// its key, converted to lower-case pinyin, on the GUI thread.
void TstDbUpdateNamePinyin::eachKind()
{
    QFETCH(int, type);

    CTempUserDb db;
    QVERIFY(CTempUserDb::execOnFile(db.filePath(), updatePinyinSeed));
    const QList<UpdatePinyinSeenData> seen = runAll(db.filePath(), {type});
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen.first().type, type);
    QCOMPARE(seen.first().entries, updatePinyinExpected.at(type));
    QVERIFY(seen.first().onGuiThread);
    QVERIFY(!updatePinyinHasRunConnection());
}

// All six kinds at once, each through its own sender and connection; the
// announced maps go through the kinds' write operations, after which no name
// that has one lacks its pinyin.
void TstDbUpdateNamePinyin::sixRunsAtOnce()
{
    CTempUserDb db;
    QVERIFY(CTempUserDb::execOnFile(db.filePath(), updatePinyinSeed));
    QVERIFY(DBFriend::hasFriendWithoutNamePY());
    QVERIFY(DBMuc::hasMucWithoutNamePY());
    QVERIFY(DBServiceNumber::hasServiceWithoutNamePY());
    QVERIFY(DBFriend::hasFriendWithoutMySetNamePY());
    QVERIFY(DBMucMember::hasSignatureWithoutPY());

    const QList<UpdatePinyinSeenData> seen = runAll(db.filePath(), {0, 1, 2, 3, 4, 5});
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(seen.size(), 6);
    QMap<int, QStringList> byType;
    for (const UpdatePinyinSeenData &one : seen) {
        QVERIFY(one.onGuiThread);
        QVERIFY2(!byType.contains(one.type), "one announcement per kind");
        byType.insert(one.type, one.entries);
    }
    for (int type = 0; type < updatePinyinExpected.size(); ++type)
        QCOMPARE(byType.value(type), updatePinyinExpected.at(type));
    QVERIFY(!updatePinyinHasRunConnection());

    const auto map = [&byType](int type) {
        QMap<QString, QString> result;
        for (const QString &entry : byType.value(type)) {
            const int split = entry.lastIndexOf(QLatin1Char('='));
            result.insert(entry.left(split), entry.mid(split + 1));
        }
        return result;
    };
    DBFriend::updateFriendNamePY(map(0));
    DBMuc::updateMucNamePY(map(1));
    DBServiceNumber::updateServiceNamePY(map(2));
    DBFriend::updateMySetNamePY(map(4));
    DBMucMember::updateMucSignaturePY(map(5));
    QVERIFY(!DBFriend::hasFriendWithoutNamePY());
    QVERIFY(!DBMuc::hasMucWithoutNamePY());
    QVERIFY(!DBServiceNumber::hasServiceWithoutNamePY());
    QVERIFY(!DBFriend::hasFriendWithoutMySetNamePY());
    QVERIFY(!DBMucMember::hasSignatureWithoutPY());
    QCOMPARE(CTempUserDb::queryFile(db.filePath(),
                                    "SELECT memberJid || '^' || roomJid || '=' || mucsignaturePY FROM mucmembers "
                                    "WHERE memberJid = 'a' ORDER BY roomJid"),
             QStringList({"a^r=xiaoming", "a^r2=ann"}));
}

void TstDbUpdateNamePinyin::nothingToAnnounce_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("seeded");
    QTest::addColumn<int>("type");

    // content is written to the file first; a null one leaves no file.
    QTest::newRow("nothing stored") << "u1/localDataNew.db" << QByteArray() << false << 0;
    QTest::newRow("kind below the table") << "u1/localDataNew.db" << QByteArray() << true << -1;
    QTest::newRow("kind above the table") << "u1/localDataNew.db" << QByteArray() << true << 6;
    QTest::newRow("missing directory") << "gone/deeper/localDataNew.db" << QByteArray() << false << 0;
    QTest::newRow("missing file") << "u1/other.db" << QByteArray() << false << 0;
    QTest::newRow("not a database") << "u1/junk.db" << QByteArray(4096, 'x') << false << 0;
}

// Runs that find nothing announce nothing, leave no connection behind and
// create no file where there was none.
void TstDbUpdateNamePinyin::nothingToAnnounce()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, content);
    QFETCH(bool, seeded);
    QFETCH(int, type);

    CTempUserDb db;
    if (seeded)
        QVERIFY(CTempUserDb::execOnFile(db.filePath(), updatePinyinSeed));
    const QString path = db.root() + QLatin1Char('/') + fileName;
    const bool existed = QFileInfo::exists(path) || !content.isNull();
    if (!content.isNull()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    const QStringList before = QDir(db.root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    QVERIFY(runAll(path, {type}).isEmpty());
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!updatePinyinHasRunConnection());
    QCOMPARE(QFileInfo::exists(path), existed);
    QCOMPARE(QDir(db.root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    if (!content.isNull()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), content);
    }
}

ORVANE_TEST_GUILESS_MAIN(TstDbUpdateNamePinyin)
#include "tst_dbupdatenamepinyin.moc"
