/*
 * Keeps the UserUIDInfo table in UserInfo.db under the log folder root, for every account on the
 * computer. initDataBase must run first: it replaces any open connection, publishes the connection
 * object's address to the global data, makes the file and table, and every query then goes through
 * getDataBase, which copies that published connection. Both save calls share one upsert whose SQL
 * keeps a partial record from blanking stored fields. The readers take columns by position, in
 * their SELECT order.
 */
#include "CAllUserInfoDB.h"

#include "CDbStatement.h"
#include "CGlobalData.h"
#include "CProductPaths.h"
#include "CommonFun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlRecord>

namespace {

// A named connection keeps this database apart from the default connection and any other in the
// process.
const QString allUserInfoConnectionName = QStringLiteral("OrvaneIMUser");
// Waits up to 5000 ms for another connection's lock before a statement fails as busy.
const QString allUserInfoOptions = QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000");

// The one connection object; never destroyed, so no driver is torn down
// after its plug-in is gone at exit.
QSqlDatabase &allUserInfoConnection()
{
    static QSqlDatabase *connection = new QSqlDatabase;
    return *connection;
}

bool allUserInfoHasColumn(const QSqlDatabase &database, const QString &column)
{
    const QList<QSqlRecord> columns =
        CDbStatement(database, QStringLiteral("PRAGMA table_info(UserUIDInfo)")).records();
    for (const QSqlRecord &record : columns) {
        if (record.value(QStringLiteral("name")).toString().compare(column, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// A missing text is stored as an empty one, as the old inserts did.
QVariant allUserInfoText(const QString &value)
{
    // A null QString would bind as SQL NULL; with '' a new row reads back as empty text, and both
    // fail the <> '' tests in save alike.
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

} // namespace

QString CAllUserInfoDB::filePath()
{
    return QFileInfo(CProductPaths::getLogFolderRoot() + QStringLiteral("/UserInfo.db")).absoluteFilePath();
}

bool CAllUserInfoDB::initDataBase()
{
    // Any open connection of this name is closed and removed before a new one is added under it.
    closeDataBase();
    QSqlDatabase &connection = allUserInfoConnection();
    // Assigning into the static object keeps its address, so the pointer handed to the global data
    // stays the same across re-initialisation.
    connection = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), allUserInfoConnectionName);
    if (CGlobalData *global = CommonFun::getGlobalData())
        global->setUserInfoDatabase(&connection);

    const QString path = filePath();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    // An empty file is created when none exists; SQLite treats a zero-length file as a new
    // database.
    if (!QFileInfo::exists(path) && !QFile(path).open(QIODevice::WriteOnly))
        return false;
    connection.setDatabaseName(path);
    connection.setConnectOptions(allUserInfoOptions);
    if (!connection.open())
        return false;
    // A false result here leaves the connection open.
    return createTable(connection);
}

bool CAllUserInfoDB::createTable(QSqlDatabase database)
{
    // CreatedTime takes the local time on insert, and save resets it on each update, which gives
    // getAllUserInfo its order.
    if (!CDbStatement(database, QStringLiteral("CREATE TABLE IF NOT EXISTS UserUIDInfo(Uid VARCHAR(20) PRIMARY KEY, "
                                               "Enterprise VARCHAR(20), Account VARCHAR(20), PhoneNum VARCHAR(20), "
                                               "CreatedTime TimeStamp NOT NULL DEFAULT (datetime('now','localtime')), "
                                               "LoginType INTEGER)"))
             .exec())
        return false;
    // Files from before the login type lack the column.
    if (!allUserInfoHasColumn(database, QStringLiteral("LoginType")))
        CDbStatement(database, QStringLiteral("ALTER TABLE UserUIDInfo ADD LoginType INTEGER")).exec();
    return true;
}

void CAllUserInfoDB::closeDataBase()
{
    QSqlDatabase &connection = allUserInfoConnection();
    if (!connection.isOpen())
        return;
    connection.close();
    // The handle is dropped before removeDatabase, which warns about a connection still in use;
    // until the next initDataBase, getDataBase returns this invalid handle.
    connection = QSqlDatabase();
    QSqlDatabase::removeDatabase(allUserInfoConnectionName);
}

QSqlDatabase CAllUserInfoDB::getDataBase()
{
    CGlobalData *global = CommonFun::getGlobalData();
    // Without global data or a published connection an invalid handle is returned.
    QSqlDatabase *connection = global ? global->getUserInfoDatabase() : nullptr;
    return connection ? *connection : QSqlDatabase();
}

QList<UserUIDInfoData> CAllUserInfoDB::getAllUserInfo()
{
    // Rows are read by position, so the indexes below follow this column list.
    return CDbStatement(getDataBase(), QStringLiteral("SELECT Uid, Enterprise, Account, PhoneNum, LoginType "
                                                      "FROM UserUIDInfo ORDER BY CreatedTime ASC"))
        .rows<UserUIDInfoData>([](const QSqlRecord &row) {
            UserUIDInfoData info;
            info.setUid(row.value(0).toString());
            info.setEnterprise(row.value(1).toString());
            info.setAccount(row.value(2).toString());
            info.setPhoneNum(row.value(3).toString());
            info.setLoginType(row.value(4).toInt());
            return info;
        });
}

QString CAllUserInfoDB::getAccountByUid(const QString &uid)
{
    return CDbStatement(getDataBase(), QStringLiteral("SELECT Account FROM UserUIDInfo WHERE Uid = ?"), {uid})
        .value(QString())
        .toString();
}

bool CAllUserInfoDB::saveUserInfo(const UserUIDInfoData &info)
{
    return save(info, false);
}

bool CAllUserInfoDB::saveUserInfoWithLoginType(const UserUIDInfoData &info)
{
    return save(info, true);
}

// One statement: a new uid is inserted whole; a stored one is updated under
// the pair/phone rule, and not at all when neither is given.
bool CAllUserInfoDB::save(const UserUIDInfoData &info, bool withLoginType)
{
    // Example: stored (u1, E, A, P1, 1). Saving (u1, '', B, '', 2) has an incomplete pair and no
    // phone, so the WHERE fails, no row changes and the result is false. Saving (u1, '', '', P2,
    // 2) with the login type keeps E and A, sets the phone to P2, LoginType to 2 and CreatedTime
    // to now.
    const QString statement = QStringLiteral(
        "INSERT INTO UserUIDInfo (Uid, Enterprise, Account, PhoneNum, LoginType) VALUES (?, ?, ?, ?, ?) "
        "ON CONFLICT(Uid) DO UPDATE SET "
        "Enterprise = CASE WHEN excluded.Enterprise <> '' AND excluded.Account <> '' "
        "THEN excluded.Enterprise ELSE Enterprise END, "
        "Account = CASE WHEN excluded.Enterprise <> '' AND excluded.Account <> '' "
        "THEN excluded.Account ELSE Account END, "
        "PhoneNum = CASE WHEN excluded.PhoneNum <> '' THEN excluded.PhoneNum ELSE PhoneNum END, "
        "LoginType = %1, "
        "CreatedTime = datetime('now','localtime') "
        "WHERE (excluded.Enterprise <> '' AND excluded.Account <> '') OR excluded.PhoneNum <> ''");
    CDbStatement upsert(getDataBase(),
                        statement.arg(withLoginType ? QStringLiteral("excluded.LoginType") : QStringLiteral("LoginType")),
                        {allUserInfoText(info.Uid), allUserInfoText(info.Enterprise), allUserInfoText(info.Account),
                         allUserInfoText(info.PhoneNum), withLoginType ? QVariant(info.LoginType) : QVariant()});
    // A statement that ran but changed nothing counts as false, so callers can tell a skipped
    // update from a written one.
    return upsert.exec() && upsert.query().numRowsAffected() > 0;
}

bool CAllUserInfoDB::deleteByPhoneNum(const QString &uid, const QString &phoneNum)
{
    // An empty phoneNum binds as '' and so also matches every other uid's row stored without a
    // phone number.
    return CDbStatement(getDataBase(), QStringLiteral("DELETE FROM UserUIDInfo WHERE PhoneNum = ? AND Uid != ?"),
                        {allUserInfoText(phoneNum), allUserInfoText(uid)})
        .exec();
}

bool CAllUserInfoDB::deleteByUid(const QString &uid)
{
    // Succeeds when the statement runs, even if no row had that uid.
    return CDbStatement(getDataBase(), QStringLiteral("DELETE FROM UserUIDInfo WHERE Uid = ?"), {allUserInfoText(uid)})
        .exec();
}
