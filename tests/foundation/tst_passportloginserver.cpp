#include "CPassportLoginServer.h"
#include "CTestLog.h"
#include "CTestRunner.h"

#include <QSignalSpy>
#include <QtTest>

class TstPassportLoginServer : public QObject
{
    Q_OBJECT

private slots:
    void traceCallsLogNoSecretAndChangeNothing();
};

// The log is uploaded with crash reports; the sign-on values would let
// anyone reading it act as the user.
void TstPassportLoginServer::traceCallsLogNoSecretAndChangeNothing()
{
    CTestLog log;
    CPassportLoginServer passport;
    passport.setImAuthId(QStringLiteral("auth-secret-1"));
    passport.setIMTGC(QStringLiteral("tgc-secret-2"));
    QSignalSpy overdue(&passport, &CPassportLoginServer::signal_UserOverdue);

    passport.ManualRefreshAuthID();
    passport.UserOverdue();

    QCOMPARE(passport.getImAuthId(), QStringLiteral("auth-secret-1"));
    QCOMPARE(passport.getIMTGC(), QStringLiteral("tgc-secret-2"));
    QVERIFY(passport.getImIdsRMe().isEmpty());
    // Telling the holder is not announcing the end: the session does that.
    QVERIFY(overdue.isEmpty());

    const QStringList lines = log.finishLines();
    QCOMPARE(lines.size(), 3);
    const QString text = lines.join(QLatin1Char('\n'));
    QVERIFY2(!text.contains(QLatin1String("secret")), qPrintable(text));
    QVERIFY2(lines.at(0).endsWith(QLatin1String("ManualRefreshAuthID authid =set, TGC = set,ids_r = unset")),
             qPrintable(lines.at(0)));
    QVERIFY(lines.at(1).endsWith(QLatin1String("CPassportLoginServer::ManualRefreshAuthID return direct.")));
    QVERIFY(lines.at(2).endsWith(QLatin1String("CPassportLoginServer::UserOverdue return direct.")));
    for (const QString &line : lines)
        QVERIFY2(line.contains(QLatin1String("[DEBUG]")), qPrintable(line));
}

ORVANE_TEST_GUILESS_MAIN(TstPassportLoginServer)
#include "tst_passportloginserver.moc"
