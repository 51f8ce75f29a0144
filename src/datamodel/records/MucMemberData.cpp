/*
 * Registers the group-member meta-types and picks the names that member lists show. getShowName
 * and getShowNamePY walk parallel candidate lists through firstNonEmpty, and both end with the
 * member jid.
 */
#include "MucMemberData.h"

#include "CHeadImageRule.h"
#include "RecordMetaType.h"

#include <initializer_list>

REGISTER_RECORD_METATYPE("QList<MucMemberData>", QList<MucMemberData>)
REGISTER_RECORD_METATYPE("MucMemberData", MucMemberData)

namespace {

// Returns the first non-empty candidate in order, and the fallback only when every candidate is
// empty.
QString firstNonEmpty(std::initializer_list<QString> candidates, const QString &fallback)
{
    for (const QString &candidate : candidates) {
        if (!candidate.isEmpty())
            return candidate;
    }
    return fallback;
}

} // namespace

MucMemberData::MucMemberData(const QString &jid)
    : memberJid(jid)
{
}

void MucMemberData::setMemberHead(const QString &pictureName)
{
    CHeadImageRule::applyPersonPhoto(pictureName, memberHead, memberHeadPath);
}

QString MucMemberData::getShowName(bool preferCard) const
{
    // With mysetname empty, preferCard false and name "Li", the result is "Li" even when a group
    // card is set.
    return firstNonEmpty({mysetname, preferCard ? mucsignature : QString(), name, accountNo}, memberJid);
}

QString MucMemberData::getShowNamePY(bool preferCard) const
{
    return firstNonEmpty({extension2, preferCard ? mucsignaturePY : QString(), namePY, accountNo}, memberJid);
}
