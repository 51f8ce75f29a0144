#pragma once

#include <QString>
#include <QStringList>

// A performance sample of six texts whose meaning the reporting caller defines.
class CMonitorPerfData
{
public:
    static constexpr int TextCount = 6;

    CMonitorPerfData();
    // Missing texts stay empty, surplus ones are dropped.
    explicit CMonitorPerfData(const QStringList &texts);

    // index 0 to 5; others are ignored or read as empty.
    void setText(int index, const QString &text);
    QString getText(int index) const;

    // The six texts joined with "|".
    QString toText() const;

private:
    QStringList m_texts;
};
