// Opens arbitrary bytes as a user's localDataNew.db, as a damaged file or one
// written by another client would be met: the health probe, the opening with
// its schema steps, and the reads and writes of every table family must each
// end with a result or their fallback, whatever the file holds.
#include "CGlobalData.h"
#include "CommonFun.h"
#include "DBAgentInfo.h"
#include "DBAppNumber.h"
#include "DBChannel.h"
#include "DBChatSummary.h"
#include "DBConnection.h"
#include "DBDingMsg.h"
#include "DBFavorite.h"
#include "DBFriend.h"
#include "DBHealthProbe.h"
#include "DBLastTime.h"
#include "DBLoginInfo.h"
#include "DBMuc.h"
#include "DBMucMember.h"
#include "DBQuickReply.h"
#include "DBServiceNumber.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <limits>

namespace {

const QString fuzzUserName = QStringLiteral("u1");
constexpr qint64 fuzzAnyCode = std::numeric_limits<qint64>::max();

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
    DBLastTime::getLastTime();
    DBServiceNumber::getAllServiceNumbers();
    DBServiceNumber::searchServiceNumbers(QStringLiteral("/"));
    QList<DingMsgData> messages;
    QList<DingSenderCountData> creators;
    for (int kind = 0; kind <= 7; ++kind)
        DBDingMsg::getDingMsgList(kind, QString(), 20, messages);
    DBDingMsg::searchDingMsg(1, 20, QStringLiteral("it's"), messages, creators);
    DBFavorite::getNextPageFavorite(fuzzAnyCode, 20);
    DBFavorite::getFavoriteCodeByRange(0, fuzzAnyCode);
    DBChannel::searchChannel(QStringLiteral("%"));
    DBChannel::getAllQuickReply();
    DBChatSummary::searchChatSum(QStringLiteral("_"));
    DBAgentInfo::getAgentInfo(QStringLiteral("a1"));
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
