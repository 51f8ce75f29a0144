/*
 * Drives CPresenceState through table-driven Qt tests: each _data slot lists rows, and the
 * matching slot fetches them and compares results. The rows use two scales: the status given to
 * applyLogin and relogin, and the shown value read back from statusNow, statusWanted and
 * statusChosen. Busy is 4 on the first scale and 3 on the second, and offline is 0 against 5. Each
 * row builds its own CPresenceState, so no state carries from one row to the next.
 */
#include "CPresenceState.h"
#include "CTestRunner.h"

#include <QtTest>

// The presence rules on their own: what a login, a choice and the connection
// leave in the four numbers.
class TstPresenceState : public QObject
{
    Q_OBJECT

private slots:
    void loginStatus_data();
    void loginStatus();
    void reloginRecordStatus_data();
    void reloginRecordStatus();
    void reconnectRestoresTheLastChoice_data();
    void reconnectRestoresTheLastChoice();
};

void TstPresenceState::loginStatus_data()
{
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("announced");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("code");

    QTest::newRow("first login online") << 1 << 0 << 1 << 1 << 1;
    QTest::newRow("first login away") << 2 << 0 << 2 << 2 << 2;
    QTest::newRow("status 3 reads as away") << 3 << 0 << 3 << 2 << 2;
    // The code is the one the plug-ins compare with: busy is 4, never 3.
    QTest::newRow("first login busy") << 4 << 0 << 4 << 3 << 4;
    QTest::newRow("first login offline") << 0 << 0 << 0 << 5 << 0;
    // 9 is not a known status: loginStatus passes it through unchanged, yet it shows and codes as
    // online.
    QTest::newRow("unknown status reads as online") << 9 << 0 << 9 << 1 << 1;
    // A login again keeps what was announced before it.
    QTest::newRow("again after online") << 4 << 1 << 1 << 1 << 1;
    QTest::newRow("again after away") << 1 << 2 << 2 << 2 << 2;
    QTest::newRow("again after busy") << 1 << 4 << 4 << 3 << 4;
    QTest::newRow("again after a raw busy") << 1 << 3 << 4 << 3 << 4;
    // An announced 5 is not kept: the result is online (1), not the requested 2. An announced 6,
    // by contrast, leaves the requested status in place.
    QTest::newRow("again after a raw offline") << 2 << 5 << 1 << 1 << 1;
    QTest::newRow("again after an unknown code") << 2 << 6 << 2 << 2 << 2;
}

void TstPresenceState::loginStatus()
{
    QFETCH(int, requested);
    QFETCH(int, announced);
    QFETCH(int, status);
    QFETCH(int, shown);
    QFETCH(int, code);

    // loginStatus only picks the status. applyLogin must then set all three shown values at once,
    // so a fresh state reads the same value from now, wanted and chosen.
    QCOMPARE(CPresenceState::loginStatus(requested, announced), status);
    CPresenceState state;
    state.applyLogin(status);
    QCOMPARE(state.statusNow(), shown);
    QCOMPARE(state.statusWanted(), shown);
    QCOMPARE(state.statusChosen(), shown);
    QCOMPARE(state.statusCode(), code);
}

void TstPresenceState::reloginRecordStatus_data()
{
    QTest::addColumn<int>("chosenBefore");
    QTest::addColumn<int>("choice");
    QTest::addColumn<bool>("socketError");
    QTest::addColumn<int>("recordStatus");
    QTest::addColumn<int>("chosenAfter");
    QTest::addColumn<int>("code");

    // After a take-over, online logs in online.
    QTest::newRow("taken over: online") << 3 << 1 << false << 1 << 3 << 1;
    // After a broken socket, online logs in with what the user chose before.
    QTest::newRow("socket: online after away") << 2 << 1 << true << 2 << 2 << 1;
    // change takes the shown scale, so busy is chosen as 3, and relogin maps it back to record
    // status 4.
    QTest::newRow("socket: online after busy") << 3 << 1 << true << 4 << 3 << 1;
    QTest::newRow("socket: online after online") << 1 << 1 << true << 1 << 1 << 1;
    // With no earlier choice, relogin returns the record's own status, here 7, unchanged.
    QTest::newRow("socket: online, nothing chosen") << 0 << 1 << true << 7 << 0 << 1;
    QTest::newRow("away") << 1 << 2 << false << 2 << 2 << 2;
    QTest::newRow("socket: busy") << 1 << 3 << true << 4 << 3 << 4;
}

void TstPresenceState::reloginRecordStatus()
{
    QFETCH(int, chosenBefore);
    QFETCH(int, choice);
    QFETCH(bool, socketError);
    QFETCH(int, recordStatus);
    QFETCH(int, chosenAfter);
    QFETCH(int, code);
    CPresenceState state;
    if (chosenBefore)
        state.change(chosenBefore);

    // routeOf(true) answers Relogin even on a fresh state, so the flag, not any stored status,
    // picks this route.
    QCOMPARE(state.routeOf(true), CPresenceState::Route::Relogin);
    // 7 stands for whatever status the record had.
    QCOMPARE(state.relogin(choice, socketError, 7), recordStatus);
    // Online after a take-over leaves statusChosen at the earlier choice while statusCode follows
    // the new one. Away and busy choices replace the chosen value.
    QCOMPARE(state.statusChosen(), chosenAfter);
    QCOMPARE(state.statusCode(), code);
}

void TstPresenceState::reconnectRestoresTheLastChoice_data()
{
    QTest::addColumn<int>("loginStatus");
    QTest::addColumn<int>("changedTo");
    QTest::addColumn<int>("wishedOffline");
    QTest::addColumn<int>("shownAfter");

    // Busy logged in as 4 comes back shown as 3, and offline logged in as 0 comes back as 5.
    QTest::newRow("login busy") << 4 << 0 << 0 << 3;
    QTest::newRow("changed to away while connected") << 1 << 2 << 0 << 2;
    QTest::newRow("wished busy while offline") << 1 << 0 << 3 << 3;
    QTest::newRow("changed, then wished") << 4 << 1 << 2 << 2;
    QTest::newRow("login offline") << 0 << 0 << 0 << 5;
}

// A dropped connection shows offline and comes back with the presence the
// user showed or wished last.
void TstPresenceState::reconnectRestoresTheLastChoice()
{
    QFETCH(int, loginStatus);
    QFETCH(int, changedTo);
    QFETCH(int, wishedOffline);
    QFETCH(int, shownAfter);
    CPresenceState state;
    state.applyLogin(loginStatus);
    if (changedTo) {
        // While connected, routeOf(false) answers Change. After disconnect it answers Wish.
        QCOMPARE(state.routeOf(false), CPresenceState::Route::Change);
        state.change(changedTo);
    }

    state.disconnect();
    QCOMPARE(state.statusNow(), int(CPresenceState::Offline));
    if (wishedOffline) {
        QCOMPARE(state.routeOf(false), CPresenceState::Route::Wish);
        // A wish is only stored: presence stays Offline until connect, which returns the wish over
        // any earlier change. In the 4, 1, 2 row, for example, the result is 2.
        state.wish(wishedOffline);
        QCOMPARE(state.statusNow(), int(CPresenceState::Offline));
    }

    QCOMPARE(state.connect(), shownAfter);
    QCOMPARE(state.statusNow(), shownAfter);
}

ORVANE_TEST_GUILESS_MAIN(TstPresenceState)
#include "tst_presencestate.moc"
