/*
 * Fills a group notice from one history message. The type is stored as decimal text in code, and
 * the switch then reads only that type's keys. Members that no case reads keep their values, and
 * an unlisted type, such as 103, sets only code.
 */
#include "GroupNoticeData.h"

#include "CJsonField.h"

namespace {

QList<NoticeMemberData> membersOf(const Json::Value &message, const char *key)
{
    // The list is parsed from whatever value sits under the key.
    return NoticeMemberData::parseList(CJsonField::member(message, key));
}

} // namespace

void GroupNoticeData::readNotice(int type, const Json::Value &message)
{
    code = QString::number(type);
    switch (type) {
    case 101:
        sys = CJsonField::toBool(message, "sys");
        members = membersOf(message, "invitee");
        in = CJsonField::toBool(message, "in");
        break;
    case 102:
        quitId = CJsonField::text(message, "quitId");
        quitNick = CJsonField::text(message, "quitNick");
        break;
    case 104:
        subject = CJsonField::text(message, "subject");
        break;
    case 105:
        trId = CJsonField::text(message, "trId");
        trNick = CJsonField::text(message, "trNick");
        break;
    case 106:
        members = membersOf(message, "invitee");
        shareId = CJsonField::text(message, "shareId");
        shareNick = CJsonField::text(message, "shareNick");
        break;
    case 107:
        qr = CJsonField::toBool(message, "qr");
        break;
    case 108:
        vld = CJsonField::toBool(message, "vld");
        break;
    case 109:
        wm = CJsonField::toBool(message, "wm");
        break;
    case 110:
        chd = CJsonField::toBool(message, "chd");
        break;
    case 111:
        // Types 111 and 112 both read "op", but 111 narrows it to qint16 in op while 112 keeps it
        // as an int in chatOp.
        op = static_cast<qint16>(CJsonField::toInt(message, "op"));
        members = membersOf(message, "so");
        break;
    case 112:
        chatOp = CJsonField::toInt(message, "op");
        cht = CJsonField::toInt(message, "cht");
        members = membersOf(message, "chs");
        break;
    default:
        break;
    }
}
