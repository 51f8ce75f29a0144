/*
 * Registers the record and routes setHeadImage through the shared person-photo rule, which updates
 * both photo members.
 */
#include "SearchOutsideFriendData.h"

#include "CHeadImageRule.h"
#include "RecordMetaType.h"

REGISTER_RECORD_METATYPE("SearchOutsideFriendData", SearchOutsideFriendData)

void SearchOutsideFriendData::setHeadImage(const QString &name)
{
    CHeadImageRule::applyPersonPhoto(name, photoName, localHeadPath);
}
