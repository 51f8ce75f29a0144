#pragma once

#include <QString>
#include <QStringList>

// An application record and its tree as lines a test compares at a glance:
// "code t<groupType> L<pcLevel> p=<parentId>", then " tip" and " news" when
// the record shows a new-version mark.
template<class Record>
QString appRecordLine(const Record &record)
{
    return QStringLiteral("%1 t%2 L%3 p=%4%5%6")
        .arg(record.appCode)
        .arg(record.groupType)
        .arg(record.pcLevel)
        .arg(record.parentId, record.isTip ? QStringLiteral(" tip") : QString(),
             record.hasNewRemind ? QStringLiteral(" news") : QString());
}

// The record, then its descendants depth first.
template<class Record>
QStringList appTreeLines(const Record &record)
{
    QStringList lines{ appRecordLine(record) };
    for (const Record &descendant : record.allDescendants())
        lines << appRecordLine(descendant);
    return lines;
}

template<class Record>
QStringList appListLines(const QList<Record> &records)
{
    QStringList lines;
    for (const Record &record : records)
        lines << appTreeLines(record);
    return lines;
}
