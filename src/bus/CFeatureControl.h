#pragma once

#include <QMap>
#include <QObject>
#include <QString>

#include <functional>

class CFeatureListRequest;

// The server's feature switches as the bus answers them. The switches live
// in the global data's feature store; this object only forwards to it and
// announces newly stored server lists. The request itself belongs to the
// HTTP client above the bus, which start-up plugs in as the request factory.
class CFeatureControl : public QObject
{
    Q_OBJECT

public:
    // Makes one request, a child of the given parent.
    using RequestFactory = std::function<CFeatureListRequest *(QObject *parent)>;

    explicit CFeatureControl(QObject *parent = nullptr);

    // Without global data nothing has been stored yet: every switch is on.
    bool isFeatureEnabled(int featureId) const;
    QString getFeatureValue(int featureId) const;
    // Stores a complete list from a plug-in; announces nothing.
    void setFeatureList(const QMap<QString, QString> &features);

    // Null puts back the request that asks nobody.
    void setRequestFactory(RequestFactory factory);
    // Starts a fresh request each time, so requests in flight stay
    // independent; no reference to it is kept.
    void requestFeatureList();

signals:
    void signal_GetFeatureFinished();

public slots:
    // A failed or empty answer keeps whatever the store held.
    void slot_getFeatureListDone(bool bSuccess, const QMap<QString, QString> &listFeatureList);

private:
    RequestFactory m_requestFactory;
};
