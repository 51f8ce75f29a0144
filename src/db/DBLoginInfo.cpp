/*
 * Keeps the loginInfo table of the calling thread's connection. Reads map rows to LoginInfoData by
 * column position, and writes are single statements keyed by trueAccount. The listing and the
 * single-account read share the eight leading columns and their mapper; the single read appends
 * six more and reads them from index 8 on. PasswordLength is kept as decimal text on both the
 * write and the read side.
 */
#include "DBLoginInfo.h"

#include "CDbStatement.h"
#include "DBConnection.h"

#include <QSqlRecord>

namespace {

// Order matters: loginInfoListed reads these by index 0 to 7 and getLoginInfo's extra columns
// start at index 8, so inserting or moving a column here shifts both readers.
const QString loginInfoListColumns = QStringLiteral(
    "trueAccount, password, showType, isSavePassword, isAutoLogin, photoUrl, loginTime, password2");

bool loginInfoRun(const QString &text, const QVariantList &values)
{
    // Only whether the statement executed is reported; the number of changed rows is not looked
    // at.
    return CDbStatement(DB::getDataBase(), text, values).exec();
}

// The columns of the listing, in their order in loginInfoListColumns.
LoginInfoData loginInfoListed(const QSqlRecord &row)
{
    LoginInfoData info;
    info.setTrueAccount(row.value(0).toString());
    info.setPassword(row.value(1).toString());
    info.setShowType(row.value(2).toInt());
    info.setIsSavePassword(row.value(3).toInt());
    info.setIsAutoLogin(row.value(4).toInt());
    info.setPhotoUrl(row.value(5).toString());
    info.setLoginTime(row.value(6).toString());
    info.setPassword2(row.value(7).toString());
    return info;
}

} // namespace

namespace DBLoginInfo {

QVector<LoginInfoData> getAllLoginInfo()
{
    const QList<LoginInfoData> rows =
        CDbStatement(DB::getDataBase(),
                     QStringLiteral("SELECT ") + loginInfoListColumns + QStringLiteral(" FROM loginInfo ORDER BY loginTime DESC"))
            .rows<LoginInfoData>(loginInfoListed);
    // The conversion keeps the query's newest-first order.
    return QVector<LoginInfoData>(rows.begin(), rows.end());
}

LoginInfoData getLoginInfo(const QString &account)
{
    const QList<QSqlRecord> rows =
        CDbStatement(DB::getDataBase(),
                     QStringLiteral("SELECT ") + loginInfoListColumns +
                         QStringLiteral(", displayname, signature, empphonenum, RemCookie, PasswordLength, DeviceNo "
                                        "FROM loginInfo WHERE trueAccount = ?"),
                     {account})
            .records();
    if (rows.isEmpty())
        return LoginInfoData();
    const QSqlRecord &row = rows.first();
    LoginInfoData info = loginInfoListed(row);
    // Indices 8 to 13 follow the order of the six columns appended to the select: displayname,
    // signature, empphonenum, RemCookie, PasswordLength, DeviceNo.
    info.setDisplayname(row.value(8).toString());
    info.setSignature(row.value(9).toString());
    info.setEmpphonenum(row.value(10).toString());
    info.setRemCookie(row.value(11).toString());
    // Stored as text; anything that is not a decimal number reads as 0.
    info.setPasswordLength(row.value(12).toString().toInt());
    info.setDeviceNo(row.value(13).toString());
    return info;
}

QString getPhotoUrl(const QString &account)
{
    return CDbStatement(DB::getDataBase(), QStringLiteral("SELECT photoUrl FROM loginInfo WHERE trueAccount = ?"),
                        {account})
        .value(QString())
        .toString();
}

// The picture and the profile texts belong to the profile, not to the
// sign-in: a stored account keeps them.
bool saveLoginInfo(const LoginInfoData &info)
{
    // photoUrl goes in only when the row is new; the DO UPDATE list leaves it, the display name,
    // signature and phone as stored. PasswordLength is bound as text, e.g. 12 becomes "12", which
    // getLoginInfo turns back into 12.
    return loginInfoRun(
        QStringLiteral("INSERT INTO loginInfo (trueAccount, password, showType, isSavePassword, isAutoLogin, "
                       "photoUrl, loginTime, password2, RemCookie, PasswordLength, DeviceNo) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                       "ON CONFLICT(trueAccount) DO UPDATE SET password = excluded.password, "
                       "showType = excluded.showType, isSavePassword = excluded.isSavePassword, "
                       "isAutoLogin = excluded.isAutoLogin, loginTime = excluded.loginTime, "
                       "password2 = excluded.password2, RemCookie = excluded.RemCookie, "
                       "PasswordLength = excluded.PasswordLength, DeviceNo = excluded.DeviceNo"),
        {info.trueAccount, info.password, info.showType, info.isSavePassword, info.isAutoLogin, info.photoUrl,
         info.loginTime, info.password2, info.RemCookie, QString::number(info.PasswordLength), info.DeviceNo});
}

bool deleteLoginInfo(const QString &account)
{
    // An account without a row deletes nothing, yet the call reports success when the statement
    // runs.
    return loginInfoRun(QStringLiteral("DELETE FROM loginInfo WHERE trueAccount = ?"), {account});
}

// A forgotten password leaves nothing behind that could sign in again.
bool resetSavedLogin(const QString &account)
{
    // The length is cleared to the text "0", matching how saveLoginInfo stores it, and both flags
    // are set to 0.
    return loginInfoRun(QStringLiteral("UPDATE loginInfo SET password = ?, password2 = ?, RemCookie = ?, "
                                       "PasswordLength = ?, isSavePassword = ?, isAutoLogin = ? WHERE trueAccount = ?"),
                        {QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral("0"), 0, 0,
                         account});
}

bool updateAutoLogin(const QString &account, int isAutoLogin)
{
    return loginInfoRun(QStringLiteral("UPDATE loginInfo SET isAutoLogin = ? WHERE trueAccount = ?"),
                        {isAutoLogin, account});
}

bool updatePhotoUrl(const QString &account, const QString &photoUrl)
{
    return loginInfoRun(QStringLiteral("UPDATE loginInfo SET photoUrl = ? WHERE trueAccount = ?"), {photoUrl, account});
}

bool updatePassword(const QString &account, const QString &password)
{
    return loginInfoRun(QStringLiteral("UPDATE loginInfo SET password = ? WHERE trueAccount = ?"), {password, account});
}

} // namespace DBLoginInfo
