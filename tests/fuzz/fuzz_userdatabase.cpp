// Opens arbitrary bytes as a user's localDataNew.db, as a damaged file or one
// written by another client would be met: the health probe, the opening with
// its schema steps, and the reads and writes of the contact, group, member,
// application and saved-login tables must each end with a result or their
// fallback, whatever the file holds.
#include "CGlobalData.h"
#include "CommonFun.h"
#include "DBAppNumber.h"
#include "DBConnection.h"
#include "DBFriend.h"
#include "DBHealthProbe.h"
#include "DBLoginInfo.h"
#include "DBMuc.h"
#include "DBMucMember.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

const QString fuzzUserName = QStringLiteral("u1");

void fuzzUseDatabase()
{
    DBFriend::getAllFriends();
    DBFriend::searchFriends(QStringLiteral("a%"));
    DBFriend::getFriendData(QStringLiteral("u2"));
    FriendData contact(QStringLiteral("u2"));
    contact.card.nickName = QStringLiteral("O'Brien");
    DBFriend::saveFriendData(contact);
    DBMuc::getLocalMucs(fuzzUserName);
    DBMuc::searchLocalMucs(QStringLiteral("_"));
    DBMucMember::getMucMembers(QStringLiteral("r1"));
    DBAppNumber::getAllAppNumber();
    DBLoginInfo::getAllLoginInfo();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static CGlobalData *global = [] {
        auto *published = new CGlobalData;
        CommonFun::setGlobalData(published);
        return published;
    }();
    (void)global;

    QTemporaryDir root;
    const QString folder = root.filePath(fuzzUserName);
    QDir().mkpath(folder);
    QFile file(DB::userDataBasePath(fuzzUserName, root.path()));
    if (!file.open(QIODevice::WriteOnly))
        return 0;
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    file.close();

    DB::checkLocalDataBase(folder, true);
    if (DB::initByUserName(fuzzUserName, root.path(), true))
        fuzzUseDatabase();
    DB::closeAllDataBase();
    return 0;
}
