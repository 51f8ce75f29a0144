/*
 * Holds one sub-item's title, content, image and three links; ServiceContentData keeps a list of
 * these.
 */
#pragma once

#include "RecordMember.h"

#include <QString>

// One sub-item of a service card.
class ServiceItemData
{
public:
    RECORD_MEMBER(QString, title, Title)
    RECORD_MEMBER(QString, content, Content)
    RECORD_MEMBER(QString, img, Img)
    RECORD_MEMBER(QString, hlink, Hlink)
    RECORD_MEMBER(QString, plink, Plink)
    RECORD_MEMBER(QString, mlink, Mlink)
};
