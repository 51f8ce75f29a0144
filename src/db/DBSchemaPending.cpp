/*
 * Gives createTables and updateOldDBData empty bodies, so they change nothing, and has
 * createLoginInfoTable create only the loginInfo table.
 */
#include "DBSchema.h"

#include <QSqlQuery>

// Stand-ins so the connection code links before the full schema lands.
namespace DB {

void createTables(QSqlDatabase)
{
}

void createLoginInfoTable(QSqlDatabase database)
{
    // This column text repeats loginInfo's entry in DBSchemaTables, so keep the two in step. The
    // exec result is discarded, so a failure is not reported.
    QSqlQuery(database).exec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS loginInfo (trueAccount VARCHAR(100) primary key, password VARCHAR(1000), "
        "showType INTEGER, isSavePassword INTEGER, isAutoLogin INTEGER, photoUrl VARCHAR(100), "
        "loginTime VARCHAR(100), password2 VARCHAR(1000), displayname VARCHAR(100), signature VARCHAR(100), "
        "empphonenum VARCHAR(100), RemCookie VARCHAR(100), PasswordLength VARCHAR(100), DeviceNo VARCHAR(100))"));
}

void updateOldDBData(QSqlDatabase)
{
}

} // namespace DB
