#pragma once

#include <QString>
#include <QStringList>

class CApplicationData;
class DingMsgData;
class DingReplyData;
class MessageData;
class MucData;
class ProxyConfig;
class QByteArray;
class QPoint;
class TrayNoticeData;

// The calls fakes of the main program's services receive, one line each in
// the order they came: the operation's name, then its arguments as text.
// Fakes of several services may share one journal, so the order across them shows.
class CCallJournal
{
public:
    template<typename... Args>
    void record(const char *operation, const Args &...args)
    {
        QStringList parts{QString::fromLatin1(operation)};
        (parts.append(text(args)), ...);
        lines.append(parts.join(QLatin1Char(' ')));
    }

    QStringList lines;

    // An empty text shows as "" so that a missing argument is seen.
    static QString text(const QString &value);
    static QString text(bool value);
    static QString text(int value);
    static QString text(const QStringList &values);
    static QString text(const QPoint &point);
    static QString text(const QByteArray &bytes);
    static QString text(const MessageData &message);
    static QString text(const MucData &group);
    static QString text(const ProxyConfig &account);
    static QString text(const TrayNoticeData &notice);
    static QString text(const DingMsgData &message);
    static QString text(const DingReplyData &reply);
    static QString text(const CApplicationData &application);
};
