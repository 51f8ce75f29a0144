#pragma once

#include "RecordMember.h"
#include "ServiceItemData.h"

#include <QList>
#include <QString>

// The displayable content of a message that is not plain chat text: a
// service card with links and sub-items, a file notice, a request card, a
// virtual-team notice, or the service status of a history message.
class ServiceContentData
{
public:
    RECORD_MEMBER(QString, sc, Sc)
    RECORD_MEMBER(QString, title, Title)
    // "1" is plain text.
    RECORD_MEMBER(QString, type, Type)
    // Display HTML once a reader has filled it.
    RECORD_MEMBER(QString, content, Content)
    RECORD_MEMBER(QString, img, Img)
    RECORD_MEMBER(QString, label, Label)
    // Virtual-team notices keep a "^"-joined key here.
    RECORD_MEMBER(QString, hlink, Hlink)
    RECORD_MEMBER(QString, plink, Plink)
    RECORD_MEMBER(QString, mlink, Mlink)
    RECORD_MEMBER(QString, reqId, ReqId)
    // 0 means no service.
    RECORD_MEMBER(int, srvType, SrvType)
    RECORD_MEMBER(QString, businessCode, BusinessCode)
    RECORD_MEMBER(int, status, Status)
    RECORD_MEMBER(bool, fd, Fd)
    RECORD_MEMBER(bool, se, Se)
    // Kept at 0; present for the plug-ins that share the layout.
    RECORD_MEMBER(int, spareNumber, SpareNumber)
    RECORD_MEMBER(QString, at, At)
    RECORD_MEMBER(QString, fileName, FileName)
    RECORD_MEMBER(QString, objectId, ObjectId)
    RECORD_MEMBER(int, duration, Duration)
    RECORD_MEMBER(QString, rId, RId)
    RECORD_MEMBER(QString, ak, Ak)
    RECORD_MEMBER(QString, s, S)
    RECORD_MEMBER(QString, r, R)
    RECORD_MEMBER(QList<ServiceItemData>, items, Items)
    // Virtual-team notices: the user, the team and the team's creator.
    RECORD_MEMBER(QString, uid, Uid)
    RECORD_MEMBER(QString, nn, Nn)
    RECORD_MEMBER(QString, cc, Cc)
    RECORD_MEMBER(QString, cn, Cn)
    RECORD_MEMBER(QString, vti, Vti)
    RECORD_MEMBER(QString, vtn, Vtn)
    RECORD_MEMBER(QString, cuid, Cuid)
    RECORD_MEMBER(QString, cec, Cec)
    RECORD_MEMBER(QString, cr, Cr)
    RECORD_MEMBER(QString, ccc, Ccc)
    RECORD_MEMBER(QString, ccn, Ccn)
    RECORD_MEMBER(int, au, Au)

public:
    int itemCount() const { return items.size(); }
    void appendItem(const ServiceItemData &item) { items.append(item); }

    // The card itself (n = 0) or its n-th sub-item (from 1) as a card of its
    // own; beyond the last item only the service code is kept.
    static ServiceContentData copyCard(const ServiceContentData &source, int n);
    QString toSummaryJson() const;

    // A message body: JSON when it starts with "{", service XML otherwise.
    // Fields the body does not name keep their values; sub-items are
    // appended.
    void readDisplayBody(const QString &body);
    void readJsonBody(const QString &body);
    void readServiceXml(const QString &body);

    QString toServiceStatusJson() const;
    void readServiceStatus(const QString &json);
    static QString statusWord(const QString &number);

private:
    // Shows text that did not parse as it stands.
    void setPlainText(const QString &body);
    void makeContentDisplayable();
};
