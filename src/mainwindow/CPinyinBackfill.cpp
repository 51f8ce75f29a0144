/*
 * A fixed table, indexed by kind number, pairs each kind's test for names lacking pinyin with the
 * batch write for its table. kindsToFill polls the tests in table order, and write dispatches by
 * index. The table's order must match the Kind enum, since the numbers kindsToFill hands out are
 * the ones later given back to write.
 */
#include "CPinyinBackfill.h"

#include "DBChannel.h"
#include "DBFriend.h"
#include "DBMuc.h"
#include "DBMucMember.h"
#include "DBServiceNumber.h"

#include <iterator>

namespace {

// One kind: whether it has work and the batch write that takes its results.
struct PinyinBackfillKindData
{
    bool (*hasWork)();
    void (*write)(const QMap<QString, QString> &);
};

// Row i serves kind i, so reordering rows changes which table a kind number writes to. The lambdas
// wrap the update calls so that each fits the plain write signature.
const PinyinBackfillKindData kPinyinBackfillKinds[] = {
    {&DBFriend::hasFriendWithoutNamePY, [](const QMap<QString, QString> &map) { DBFriend::updateFriendNamePY(map); }},
    {&DBMuc::hasMucWithoutNamePY, [](const QMap<QString, QString> &map) { DBMuc::updateMucNamePY(map); }},
    {&DBServiceNumber::hasServiceWithoutNamePY,
     [](const QMap<QString, QString> &map) { DBServiceNumber::updateServiceNamePY(map); }},
    {&DBChannel::hasEmptyNamePY, [](const QMap<QString, QString> &map) { DBChannel::updateNamePY(map); }},
    {&DBFriend::hasFriendWithoutMySetNamePY,
     [](const QMap<QString, QString> &map) { DBFriend::updateMySetNamePY(map); }},
    {&DBMucMember::hasSignatureWithoutPY,
     [](const QMap<QString, QString> &map) { DBMucMember::updateMucSignaturePY(map); }},
};

constexpr int kPinyinBackfillKindCount = int(std::size(kPinyinBackfillKinds));

} // namespace

QList<int> CPinyinBackfill::kindsToFill()
{
    QList<int> kinds;
    for (int kind = 0; kind < kPinyinBackfillKindCount; ++kind) {
        if (kPinyinBackfillKinds[kind].hasWork())
            kinds << kind;
    }
    return kinds;
}

bool CPinyinBackfill::write(int kind, const QMap<QString, QString> &pinyins)
{
    // A negative or too-large kind writes nothing; for example, kind 6 returns false.
    if (kind < 0 || kind >= kPinyinBackfillKindCount)
        return false;
    kPinyinBackfillKinds[kind].write(pinyins);
    return true;
}
