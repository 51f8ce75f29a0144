#pragma once

#include <QList>
#include <QPair>
#include <QString>

// A form-encoded request body, built pair by pair in the order an operation
// lists its fields. Every value is percent-encoded over its UTF-8 bytes, only
// the unreserved characters staying as they are, so an identifier or a
// number goes out unchanged and no value can break into the next field.
class CHttpFormBody
{
public:
    CHttpFormBody &add(const QString &name, const QString &value);
    CHttpFormBody &add(const QString &name, qint64 value);
    CHttpFormBody &addBool(const QString &name, bool value);

    bool isEmpty() const { return m_pairs.isEmpty(); }
    // "name=value&name=value".
    QString toString() const;
    // The same with the value of every credential field (passwords and the
    // like) hidden, for monitor records and logs.
    QString toMonitorText() const;

private:
    static QString encode(const QString &text);

    QList<QPair<QString, QString>> m_pairs;
};
