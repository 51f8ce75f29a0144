#pragma once

#include "RecordMember.h"

#include <QString>

// A remote-control request as the tray shows it. The plug-in that raises the
// request fills the members named spare...; the tray reads only the kind,
// the contact and the name.
class TrayNoticeData
{
public:
    // 1 marks a pending request.
    RECORD_MEMBER(int, kind, Kind, 0)
    RECORD_MEMBER(int, spareNumber1, SpareNumber1, 0)
    RECORD_MEMBER(QString, spareText1, SpareText1)
    RECORD_MEMBER(bool, spareFlag1, SpareFlag1, false)
    RECORD_MEMBER(bool, spareFlag2, SpareFlag2, false)
    RECORD_MEMBER(QString, spareText2, SpareText2)
    // The contact who asks for remote control.
    RECORD_MEMBER(QString, contactJid, ContactJid)
    // The asking contact's name in a request, the user's own in its refusal.
    RECORD_MEMBER(QString, spareText3, SpareText3)
    RECORD_MEMBER(int, spareNumber2, SpareNumber2, 0)
    RECORD_MEMBER(bool, spareFlag3, SpareFlag3, false)
    RECORD_MEMBER(bool, spareFlag4, SpareFlag4, false)
    RECORD_MEMBER(QString, spareText4, SpareText4)
    RECORD_MEMBER(QString, spareText5, SpareText5)
    RECORD_MEMBER(int, spareNumber3, SpareNumber3, 0)
    RECORD_MEMBER(QString, spareText6, SpareText6)
    RECORD_MEMBER(QString, spareText7, SpareText7)
    RECORD_MEMBER(int, spareNumber4, SpareNumber4, 0)
    RECORD_MEMBER(int, spareNumber5, SpareNumber5, 0)
};
