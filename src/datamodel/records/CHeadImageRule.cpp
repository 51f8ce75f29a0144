/*
 * Turns a head-image name into a display path: an empty name, or one equal to the built-in path,
 * maps to that built-in resource, and any other name goes through CRecordServices::headImagePath.
 */
#include "CHeadImageRule.h"

#include "CRecordServices.h"

namespace {

const QString kDefaultHead = QStringLiteral("Resources/images/FriendDetail/defaultHead.png");

} // namespace

QString CHeadImageRule::defaultHead()
{
    return kDefaultHead;
}

QString CHeadImageRule::pathOr(const QString &name, const QString &builtInPath)
{
    // Example: pathOr("", p) and pathOr(p, p) both return p unchanged.
    if (name.isEmpty() || name == builtInPath)
        return builtInPath;
    return CRecordServices::headImagePath(name);
}

void CHeadImageRule::applyPersonPhoto(const QString &name, QString &photoName, QString &localHeadPath)
{
    photoName = name.isEmpty() ? kDefaultHead : name;
    localHeadPath = pathOr(name, kDefaultHead);
}
