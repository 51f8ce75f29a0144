/*
 * Routes member lookups and contact-card requests through one process-wide hook set, falling back
 * to QuellinEventProcess for each hook left unset, and picks the path of a member's head picture.
 */
#include "CQuellinContactHooks.h"

#include "CommonFun.h"
#include "QuellinEventProcess.h"

namespace {
const QString CQuellinContactHooksDefaultHead = QStringLiteral("Resources/images/FriendDetail/defaultHead.png");
}

CQuellinContactHooks &CQuellinContactHooks::instance()
{
    // A function-local static is built on first use and shared by every caller, so hooks set by
    // tests stay in effect for all later calls.
    static CQuellinContactHooks hooks;
    return hooks;
}

FriendData CQuellinContactHooks::lookUp(const QString &userId)
{
    const CQuellinContactHooks &hooks = instance();
    if (hooks.friendData)
        return hooks.friendData(userId);
    return QuellinEventProcess::getFriendData(userId);
}

void CQuellinContactHooks::showCard(const QString &userId, int x, int y, int width, bool flag1, bool flag2)
{
    const CQuellinContactHooks &hooks = instance();
    if (hooks.showUserCard)
        hooks.showUserCard(userId, x, y, width, flag1, flag2);
    else
        QuellinEventProcess::showUserCard(userId, x, y, width, flag1, flag2);
}

void CQuellinContactHooks::hideCard()
{
    const CQuellinContactHooks &hooks = instance();
    if (hooks.hideUserCard)
        hooks.hideUserCard();
    else
        QuellinEventProcess::hideUserCard();
}

QString CQuellinContactHooks::headPicture(const FriendData &member)
{
    return headPicture(member.getVcardInfo());
}

QString CQuellinContactHooks::headPicture(const VcardInfo &card)
{
    const QString photo = card.getPhotoPath();
    // An empty photo path goes straight to the default; otherwise CommonFun::fixImageSuffix is
    // given the default as its fallback.
    return photo.isEmpty() ? CQuellinContactHooksDefaultHead : CommonFun::fixImageSuffix(photo, CQuellinContactHooksDefaultHead);
}
