#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

// A process-wide registry in which plug-ins file lists of texts under a
// category and a numeric key, through the bus. Only registered categories
// take data; categories compare exactly. GUI thread only; never saved.
class PLuginData : public QObject
{
    Q_OBJECT

public:
    PLuginData() = delete;

    static void registerCategory(const QString &category);
    static bool isCategoryRegistered(const QString &category);

    // False for an unregistered category; otherwise true, and the value is
    // in the key's list once.
    static bool addData(const QString &category, int key, const QString &value);
    // False for an unregistered category; otherwise true, and the value is
    // no longer in the key's list (the key stays).
    static bool removeData(const QString &category, int key, const QString &value);
    // The key's list; empty when nothing is filed there.
    static QStringList getData(const QString &category, int key);
};
