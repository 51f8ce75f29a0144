#pragma once

#include <QMap>
#include <QObject>
#include <QString>

#include <functional>

// The server's feature switches as the bus answers them. The switches live
// in the global data's feature store; this object only forwards to it and
// announces newly stored server lists. The request itself belongs to the
// HTTP client above the bus, which start-up plugs in as the list requester.
class CFeatureControl : public QObject
{
    Q_OBJECT

public:
    // Starts one request; its outcome comes back through slot_getFeatureListDone.
    using ListRequester = std::function<void(CFeatureControl *control)>;

    explicit CFeatureControl(QObject *parent = nullptr);

    // Without global data nothing has been stored yet: every switch is on.
    bool isFeatureEnabled(int featureId) const;
    QString getFeatureValue(int featureId) const;
    // Stores a complete list from a plug-in; announces nothing.
    void setFeatureList(const QMap<QString, QString> &features);

    void setListRequester(ListRequester requester);
    // Does nothing while no requester is plugged in.
    void requestFeatureList();

signals:
    void signal_GetFeatureFinished();

public slots:
    // A failed or empty answer keeps whatever the store held.
    void slot_getFeatureListDone(bool bSuccess, const QMap<QString, QString> &listFeatureList);

private:
    ListRequester m_requester;
};
