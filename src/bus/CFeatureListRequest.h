#pragma once

#include <QMap>
#include <QObject>
#include <QString>

// One request for the server's feature list, as CFeatureControl starts it.
// The HTTP client derives its request from this class; until one is plugged
// in, this base asks nobody: it reports no outcome, so the store keeps what
// it holds, and it releases itself as a finished request does.
//
// A request reports at most one outcome, through signal_getFeatureListDone
// from the event loop; a failed one carries false and an empty map. It
// releases itself after reporting (deleteLater). Where the sign-on has
// expired it reports nothing; the control copes with a request that then
// stays as well as with one that goes.
class CFeatureListRequest : public QObject
{
    Q_OBJECT

public:
    explicit CFeatureListRequest(QObject *parent = nullptr);

    virtual void getFeatureList();

signals:
    void signal_getFeatureListDone(bool bSuccess, const QMap<QString, QString> &listFeature);
};
