/*
 * Copies a user base record, filling cardSign and cardUserId from the source's card.
 */
#include "UserBaseData.h"

// spareText is not in the list, so a copy starts with it empty.
UserBaseData::UserBaseData(const UserBaseData &other)
    : cardSign(other.card.getSign()),
      card(other.card),
      jid(other.jid),
      cardUserId(other.card.getUserId()),
      mysetname(other.mysetname),
      extension2(other.extension2)
{
}
