#include "SearchOutsideFriendData.h"

#include "CHeadImageRule.h"

void SearchOutsideFriendData::setHeadImage(const QString &name)
{
    CHeadImageRule::applyPersonPhoto(name, photoName, localHeadPath);
}
