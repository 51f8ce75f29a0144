#pragma once

#include <QString>
#include <QStringList>

// A custom monitor event: time stamp, name, kind and typed fields. Each field
// is stored as key, ":", the percent-encoded value, ":" and a type letter
// ("S" text, "T" time text, "D" decimal number).
class CMonitorCustomData
{
public:
    CMonitorCustomData() = default;

    void setTimeStamp(const QString &timeStamp) { m_timeStamp = timeStamp; }
    void setName(const QString &name) { m_name = name; }
    void setKind(const QString &kind) { m_kind = kind; }
    QString getTimeStamp() const { return m_timeStamp; }
    QString getName() const { return m_name; }
    QString getKind() const { return m_kind; }

    // Key and type are taken as they are; only the value is encoded.
    void addField(const QString &key, const QString &value, const QString &type);
    void addNumberField(const QString &key, qint64 value, const QString &type);
    // Time stamp, name, kind and start stay.
    void clearFields() { m_fields.clear(); }
    QStringList getFields() const { return m_fields; }
    void setFields(const QStringList &fields) { m_fields = fields; }

    // Milliseconds since the epoch when the measured event began.
    void startClock();
    qint64 startMs() const { return m_startMs; }

    // A measured event: begin stamps the record and adds "SN" and
    // "BeginTime"; finish adds "EndTime" and "Length", hands a copy to the
    // monitor log and clears the fields. Reuse a record only after a new begin.
    static void begin(CMonitorCustomData &record, const QString &name, const QString &kind);
    static void finish(CMonitorCustomData &record);

    // Time stamp, name, kind and the fields joined with "#$#", all joined with "|".
    QString toText() const;

private:
    QString m_timeStamp;
    QString m_name;
    QString m_kind;
    QStringList m_fields;
    qint64 m_startMs = 0;
};
