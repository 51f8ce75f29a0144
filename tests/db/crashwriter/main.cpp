// Usage: orvane_crashwriter <data root> <user> <first transaction id>
//
// Opens the user's database and commits transactions with the ids from the
// first one on, until it is killed. Each transaction's id is printed (and
// flushed) only after its commit has returned, so every printed id is one
// the file must keep. The transactions cycle through three kinds:
//   id % 3 == 0: two contacts "cw<id>_a", "cw<id>_b" and the group time
//                stamp <id>, in one batch;
//   id % 3 == 1: three members "m0".."m2" of the group "cwroom<id>";
//   id % 3 == 2: one contact "cw<id>_a" and the session-setting time <id>,
//                in one batch.

#include "CDbStatement.h"
#include "CGlobalData.h"
#include "CommonFun.h"
#include "DBConnection.h"
#include "DBFriend.h"
#include "DBLastTime.h"
#include "DBMucMember.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {

// Long enough that a transaction spans several pages of the file.
const QString crashWriterFiller = QString(600, QLatin1Char('x'));

bool crashWriterContact(const QString &jid)
{
    FriendData contact(jid);
    contact.mysetname = QStringLiteral("张三 O'Brien ") + jid;
    contact.card.setSign(crashWriterFiller);
    return DBFriend::saveFriendData(contact);
}

bool crashWriterBatch(qint64 id, const std::function<bool()> &marks)
{
    const QString prefix = QStringLiteral("cw%1_").arg(id);
    return CDbStatement::runBatch(
        DB::getDataBase(),
        [&] { return crashWriterContact(prefix + QLatin1Char('a')) && (id % 3 == 2 || crashWriterContact(prefix + QLatin1Char('b'))) && marks(); },
        DB_FAILURE("crashwriter,ERROR:batch failed.id="), QString::number(id));
}

bool crashWriterMembers(qint64 id)
{
    QList<MucMemberData> members;
    for (int i = 0; i < 3; ++i) {
        MucMemberData member(QStringLiteral("m%1").arg(i));
        member.name = crashWriterFiller;
        members << member;
    }
    return DBMucMember::saveMucMembers(QStringLiteral("cwroom%1").arg(id), members);
}

bool crashWriterTransaction(qint64 id)
{
    const QString mark = QString::number(id);
    switch (id % 3) {
    case 0:
        return crashWriterBatch(id, [&] { return DBLastTime::saveGroupTimestamp(mark); });
    case 1:
        return crashWriterMembers(id);
    default:
        return crashWriterBatch(id, [&] { return DBLastTime::saveSessionSetTime(mark); });
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 4) {
        std::fprintf(stderr, "usage: orvane_crashwriter <data root> <user> <first id>\n");
        return 2;
    }
    CGlobalData global;
    CommonFun::setGlobalData(&global);
    if (!DB::initByUserName(arguments.at(2), arguments.at(1), true)) {
        std::fprintf(stderr, "cannot open the user's database\n");
        return 1;
    }
    const qint64 first = arguments.at(3).toLongLong();
    // Ends by itself after a while should nobody kill it.
    for (qint64 id = first; id < first + 100000; ++id) {
        if (!crashWriterTransaction(id)) {
            std::fprintf(stderr, "transaction %lld failed\n", static_cast<long long>(id));
            return 1;
        }
        std::printf("%lld\n", static_cast<long long>(id));
        std::fflush(stdout);
    }
    DB::closeAllDataBase();
    CommonFun::setGlobalData(nullptr);
    return 0;
}
