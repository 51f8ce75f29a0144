#pragma once

#include "CHttpFunNew.h"

#include <QCryptographicHash>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

// One transfer worker's whole run as a test watches it: its results and
// progress, until the worker is gone.
class CHttpTransferRun
{
public:
    CHttpTransferRun()
        : worker(new CHttpFunNew)
        , results(worker, &CHttpFunNew::signal_httpRequestFinished)
        , progress(worker, &CHttpFunNew::signal_httpProgress)
    {
    }

    bool waitUntilGone() const
    {
        return QTest::qWaitFor([this] { return guard.isNull(); }, 20000);
    }
    HttpResponseData result() const { return results.at(0).at(0).value<HttpResponseData>(); }

    // The name the service knows a file by, without its suffix.
    static QByteArray hashOf(const QString &name)
    {
        return QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1).toHex().toUpper();
    }

    CHttpFunNew *worker;
    QPointer<CHttpFunNew> guard{ worker };
    QSignalSpy results;
    QSignalSpy progress;
};
