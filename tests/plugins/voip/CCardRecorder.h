#pragma once

#include "CQuellinContactHooks.h"

#include <QAbstractItemView>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QtTest>

// Takes the contact-card requests of the conference views in place of the
// card plug-in: each shown card and each withdrawal.
class CCardRecorder
{
public:
    struct Call
    {
        QString userId;
        QPoint at;
        int width = 0;
        bool flag1 = false;
        bool flag2 = false;
    };

    QList<Call> shown;
    int hidden = 0;

    void install()
    {
        shown.clear();
        hidden = 0;
        CQuellinContactHooks &hooks = CQuellinContactHooks::instance();
        hooks.showUserCard = [this](const QString &userId, int x, int y, int width, bool flag1, bool flag2) {
            shown.append({userId, QPoint(x, y), width, flag1, flag2});
        };
        hooks.hideUserCard = [this] { ++hidden; };
    }

    // After a hover over a head ended: either one card for userId at the
    // head's row, beside the whole view, or one withdrawal and no card.
    void verifyHoverOutcome(bool cardShown, const QAbstractItemView *view, const QRect &head,
                            const QString &userId) const
    {
        QCOMPARE(hidden, cardShown ? 0 : 1);
        QCOMPARE(shown.count(), cardShown ? 1 : 0);
        if (!cardShown)
            return;
        const Call &call = shown.first();
        QCOMPARE(call.userId, userId);
        const QPoint viewportOrigin = view->viewport()->mapToGlobal(QPoint(0, 0));
        QCOMPARE(call.at, QPoint(viewportOrigin.x() + 2, viewportOrigin.y() + head.top()));
        QCOMPARE(call.width, view->width());
    }
};
