#pragma once

#include "RecordMember.h"

#include <QString>

// One result line of the VoIP engine: what happened (the code) and the
// code's data, which may be a user id, a JSON text of its own or nothing.
class QuellinLinkResultData
{
public:
    RECORD_MEMBER(int, code, Code, -1)
    RECORD_MEMBER(QString, content, Content)
};
