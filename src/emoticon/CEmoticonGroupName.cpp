/*
 * Cleans, checks and explains group names with fixed tests and no state. Callers clean the text
 * first, then check it, then show the tip for any problem.
 */
#include "CEmoticonGroupName.h"

#include "CEmoticonGroupKeys.h"

#include <QObject>

QString CEmoticonGroupName::clean(const QString &typed)
{
    QString name = typed;
    // Works on a copy: "a,b" becomes "ab", and "," alone becomes empty, which check then reports
    // as Empty.
    return name.remove(QLatin1Char(','));
}

CEmoticonGroupName::Problem CEmoticonGroupName::check(const QString &name, const QStringList &groups)
{
    // The tests run in this order, so an empty name is reported as Empty before any other test
    // runs.
    if (name.isEmpty())
        return Empty;
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return BadCharacter;
    if (groups.contains(name) || CEmoticonGroupKeys::isReservedName(name))
        return Taken;
    return NoProblem;
}

QString CEmoticonGroupName::tip(Problem problem)
{
    switch (problem) {
    case Empty:
        return QObject::tr("groupNameNoNull");
    case Taken:
        return QObject::tr("groupNameExisted");
    case BadCharacter:
        return QObject::tr("groupNameBadCharacter");
    case NoProblem:
        break;
    }
    return QString();
}
