/*
 * Sets the head picture path from a photo name, falling back to the built-in default head.
 */
#include "SearchUserData.h"

#include "CHeadImageRule.h"

void SearchUserData::setHeadImage(const QString &photoName)
{
    headImagePath = CHeadImageRule::pathOr(photoName, CHeadImageRule::defaultHead());
}
