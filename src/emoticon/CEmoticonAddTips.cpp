/*
 * Turns the counts of a finished add or import job into one translated tip. The text is chosen by
 * which counts are non-zero, and the counts are filled in with arg in a fixed order. buildAddTips
 * then wraps the result when the job stopped early.
 */
#include "CEmoticonAddTips.h"

#include <QObject>

namespace {

QString addTipsOfCounts(const EmoticonAddCountData &counts)
{
    const int f = counts.failed;
    const int e = counts.existing;
    const int a = counts.added;
    const int b = counts.tooBig;
    // A single picture gets a plain verdict without numbers, and a lone picture that was added
    // needs no tip at all.
    if (counts.total == 1) {
        if (f > 0)
            return QObject::tr("failToAddExpression");
        if (e > 0)
            return QObject::tr("expressionExist");
        if (b > 0)
            return QObject::tr("addExpressMore6MFail");
        return QString();
    }
    // Example: total 5 with added 3, existing 1, tooBig 1 and failed 0 gives addExpressSuccExist6M
    // filled with 3, 1, 1.
    if (a > 0 && b > 0) {
        if (e == 0 && f == 0)
            return QObject::tr("addExpressSucc6M").arg(a).arg(b);
        if (e > 0 && f == 0)
            return QObject::tr("addExpressSuccExist6M").arg(a).arg(e).arg(b);
        if (e > 0)
            return QObject::tr("addExpressSuccExistFail6M").arg(a).arg(e).arg(f).arg(b);
        return QObject::tr("addExpressSuccExist6MHasFailure").arg(a).arg(f).arg(b);
    }
    if (a > 0) {
        if (e == 0 && f > 0)
            return QObject::tr("successAndFailToAddExpression").arg(a).arg(f);
        if (e > 0 && f == 0)
            return QObject::tr("successaddAndExistofExpression").arg(a).arg(e);
        if (e > 0)
            return QObject::tr("expressAddSomeSuccessExsit").arg(a).arg(e).arg(f);
        // Every picture was added, so there is nothing to report.
        return QString();
    }
    if (b > 0)
        return e > 0 ? QObject::tr("addExpressFailExist6M").arg(e).arg(b) : QObject::tr("addExpressFail6M").arg(b);
    // Nothing was added and nothing was too big: the tip gives the existing count if there is one,
    // else a plain failure.
    return e > 0 ? QObject::tr("expressFailSomeExist").arg(e) : QObject::tr("failToAddExpression");
}

} // namespace

QString CEmoticonAddTips::buildAddTips(const EmoticonAddCountData &counts)
{
    const QString tip = addTipsOfCounts(counts);
    // The counts alone would not say that the rest of the package was
    // never looked at.
    return counts.cutShort ? QObject::tr("importPackageInPart").arg(tip) : tip;
}
