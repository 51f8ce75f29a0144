/*
 * Registers the group meta-types and implements MucData's comparisons and its database flag texts.
 * sameContent compares the tuples that shownContent builds, so a newly shown member must be added
 * there too.
 */
#include "MucData.h"

#include "MucTopicInfoData.h"
#include "RecordMetaType.h"

#include <tuple>

REGISTER_RECORD_METATYPE("MucData", MucData)
REGISTER_RECORD_METATYPE("MucTopicInfoData", MucTopicInfoData)
REGISTER_RECORD_METATYPE("QList<MucData>", QList<MucData>)

namespace {

// What sameContent compares, in one place.
auto shownContent(const MucData &muc)
{
    // The manager comes in through getManagerJid, so an empty manager compares equal to one that
    // names the owner.
    return std::make_tuple(muc.roomName, muc.getManagerJid(), muc.classify, muc.memberCount, muc.headImage,
                           muc.createTime, muc.ownerJid, muc.headImageExtra, muc.isOpenBarCode,
                           muc.isOpenJoinValidate, muc.isAutoRelease, muc.isOpenWaterMark, muc.isInnerMuc,
                           muc.maxUsers, muc.isChatDisable, muc.subOwners);
}

} // namespace

MucData::MucData(const QString &jid)
    : roomJid(jid)
{
}

QString MucData::getManagerJid() const
{
    return managerJid.isEmpty() ? ownerJid : managerJid;
}

bool MucData::sameGroup(const MucData &other) const
{
    return roomJid == other.roomJid;
}

bool MucData::sameContent(const MucData &other) const
{
    return shownContent(*this) == shownContent(other);
}

bool MucData::textToFlag(const QString &text)
{
    // Any other text, such as "t", "F" or an empty one, reads as false.
    return text == QLatin1String("T");
}

QString MucData::flagToText(bool flag)
{
    return flag ? QStringLiteral("T") : QStringLiteral("F");
}
