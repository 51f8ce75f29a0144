/*
 * Tests the session-side records: SeqRange parsing and writing of sequence numbers and
 * comma-separated range lists, then the defaults and copying of SessionData, SessionSettingData,
 * PresenceData and ProxyConfig. The range cases are table-driven, each row giving text and the
 * begin and end it must yield, or the other way round, with unreadable input collapsing to the 0-0
 * range. The account cases fill members through fullAccount and check them through
 * compareAccounts, so a ProxyConfig member is covered only when both helpers name it.
 */
#include "CTestRunner.h"
#include "PresenceData.h"
#include "ProxyConfig.h"
#include "SeqRange.h"
#include "SessionData.h"
#include "SessionSettingData.h"

#include <QtTest>

#include <memory>

namespace {

using Ranges = QList<SeqRange>;

// Fills members in an order unrelated to getter order and gives the proxy a user and password, so
// a copy that loses any of them fails compareAccounts.
ProxyConfig fullAccount()
{
    ProxyConfig account;
    account.setPresence(2);
    account.setPresenceSecondText(QStringLiteral("second"));
    account.setPresenceFirstText(QStringLiteral("first"));
    account.setSpareInt2(9);
    account.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("proxy.example"), 3128,
                                   QStringLiteral("proxyUser"), QStringLiteral("proxyPassword")));
    account.setJid(QStringLiteral("10001"));
    account.setDomain(QStringLiteral("im.example"));
    account.setCompanyCode(QStringLiteral("C42"));
    account.setAccountText(QStringLiteral("note"));
    account.setIsAgent(true);
    account.setAccountText2(QStringLiteral("token"));
    account.setAccountFlag4(true);
    account.setSpareText13(QStringLiteral("last"));
    return account;
}

// The proxy is checked against the literals fullAccount uses, not against expected, so this helper
// only fits accounts built by fullAccount.
void compareAccounts(const ProxyConfig &actual, const ProxyConfig &expected)
{
    QCOMPARE(actual.getPresence(), expected.getPresence());
    QCOMPARE(actual.getPresenceSecondText(), expected.getPresenceSecondText());
    QCOMPARE(actual.getPresenceFirstText(), expected.getPresenceFirstText());
    QCOMPARE(actual.getSpareInt2(), expected.getSpareInt2());
    QCOMPARE(actual.getJid(), expected.getJid());
    QCOMPARE(actual.getDomain(), expected.getDomain());
    QCOMPARE(actual.getCompanyCode(), expected.getCompanyCode());
    QCOMPARE(actual.getAccountText(), expected.getAccountText());
    QCOMPARE(actual.getIsAgent(), expected.getIsAgent());
    QCOMPARE(actual.getAccountText2(), expected.getAccountText2());
    QCOMPARE(actual.getAccountFlag4(), expected.getAccountFlag4());
    QCOMPARE(actual.getSpareText13(), expected.getSpareText13());
    const QNetworkProxy proxy = actual.getProxy();
    QCOMPARE(proxy.type(), QNetworkProxy::HttpProxy);
    QCOMPARE(proxy.hostName(), QStringLiteral("proxy.example"));
    QCOMPARE(proxy.port(), quint16(3128));
    QCOMPARE(proxy.user(), QStringLiteral("proxyUser"));
    QCOMPARE(proxy.password(), QStringLiteral("proxyPassword"));
}

} // namespace

Q_DECLARE_METATYPE(Ranges)

// Readable failures for compared ranges.
char *toString(const SeqRange &range)
{
    // QTest deletes the returned buffer after printing it, so it must be a fresh heap copy.
    return qstrdup(qPrintable(range.toText()));
}

class TstSessionrecords : public QObject
{
    Q_OBJECT

private slots:
    void rangeFromText_data();
    void rangeFromText();
    void rangeToText_data();
    void rangeToText();
    void rangeIsEmpty_data();
    void rangeIsEmpty();
    void rangeEquality();
    void rangeLists_data();
    void rangeLists();

    void sessionDefaultsAndCopy();
    void sessionSettingDefaults();
    void presenceDefaults();

    void accountDefaults();
    void accountCopyKeepsEveryMember();
};

void TstSessionrecords::rangeFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("begin");
    QTest::addColumn<qint64>("end");

    QTest::newRow("single number") << "8" << qint64(8) << qint64(8);
    QTest::newRow("range") << "1-5" << qint64(1) << qint64(5);
    QTest::newRow("spaces around the parts") << "7 - 9" << qint64(7) << qint64(9);
    // Parsing does not reorder a backwards range; rangeIsEmpty reports it as empty instead.
    QTest::newRow("backwards range kept") << "5-3" << qint64(5) << qint64(3);
    QTest::newRow("largest 64-bit") << "9223372036854775807" << qint64(9223372036854775807LL)
                                    << qint64(9223372036854775807LL);
    // Each of these rows yields the default 0-0 range rather than a partial one: a leading minus
    // is not a negative number, and values beyond qint64 or written in hex are rejected.
    QTest::newRow("leading minus") << "-5" << qint64(0) << qint64(0);
    QTest::newRow("word part") << "x-4" << qint64(0) << qint64(0);
    QTest::newRow("one part unreadable") << "4-x" << qint64(0) << qint64(0);
    QTest::newRow("open end") << "3-" << qint64(0) << qint64(0);
    QTest::newRow("three parts") << "1-2-3" << qint64(0) << qint64(0);
    QTest::newRow("empty") << "" << qint64(0) << qint64(0);
    QTest::newRow("too large") << "99999999999999999999" << qint64(0) << qint64(0);
    QTest::newRow("hexadecimal") << "0x10" << qint64(0) << qint64(0);
}

void TstSessionrecords::rangeFromText()
{
    QFETCH(QString, text);
    QFETCH(qint64, begin);
    QFETCH(qint64, end);

    const SeqRange range = SeqRange::fromText(text);
    QCOMPARE(range.getBegin(), begin);
    QCOMPARE(range.getEnd(), end);
}

void TstSessionrecords::rangeToText_data()
{
    QTest::addColumn<qint64>("begin");
    QTest::addColumn<qint64>("end");
    QTest::addColumn<QString>("text");

    QTest::newRow("single") << qint64(8) << qint64(8) << "8";
    QTest::newRow("range") << qint64(10) << qint64(12) << "10-12";
    // The default range writes in single form, since begin equals end.
    QTest::newRow("default") << qint64(0) << qint64(0) << "0";
    QTest::newRow("backwards") << qint64(5) << qint64(3) << "5-3";
    QTest::newRow("beyond 32 bits") << qint64(4294967296LL) << qint64(4294967300LL) << "4294967296-4294967300";
}

void TstSessionrecords::rangeToText()
{
    QFETCH(qint64, begin);
    QFETCH(qint64, end);
    QFETCH(QString, text);

    QCOMPARE(SeqRange(begin, end).toText(), text);
    // Each row must also parse back to the same range, so written text round-trips.
    QCOMPARE(SeqRange::fromText(text), SeqRange(begin, end));
}

void TstSessionrecords::rangeIsEmpty_data()
{
    QTest::addColumn<qint64>("begin");
    QTest::addColumn<qint64>("end");
    QTest::addColumn<bool>("empty");

    // A range is empty for 0-0 or when end is before begin, yet 0-7 and 3-3 are not empty.
    QTest::newRow("default") << qint64(0) << qint64(0) << true;
    QTest::newRow("backwards") << qint64(5) << qint64(3) << true;
    QTest::newRow("from zero") << qint64(0) << qint64(7) << false;
    QTest::newRow("single") << qint64(3) << qint64(3) << false;
}

void TstSessionrecords::rangeIsEmpty()
{
    QFETCH(qint64, begin);
    QFETCH(qint64, end);
    QFETCH(bool, empty);

    QCOMPARE(SeqRange(begin, end).isEmpty(), empty);
}

void TstSessionrecords::rangeEquality()
{
    QVERIFY(SeqRange(5) == SeqRange(5, 5));
    QVERIFY(SeqRange(5, 6) != SeqRange(5, 5));
    QVERIFY(SeqRange(4, 5) != SeqRange(5, 5));
    QVERIFY(SeqRange() == SeqRange(0, 0));
    // List comparison depends on length as well as on elements.
    QVERIFY((Ranges {SeqRange(1, 2)}) != (Ranges {SeqRange(1, 2), SeqRange(3)}));
}

void TstSessionrecords::rangeLists_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Ranges>("ranges");
    QTest::addColumn<QString>("written");

    QTest::newRow("mixed") << "1-5,8,10-12" << Ranges {SeqRange(1, 5), SeqRange(8), SeqRange(10, 12)}
                           << "1-5,8,10-12";
    // An empty or unreadable part stays in the list as a default range, keeping positions, and
    // writes back as 0.
    QTest::newRow("unreadable parts kept") << "3,,x-4" << Ranges {SeqRange(3), SeqRange(), SeqRange()}
                                           << "3,0,0";
    // Empty text gives no ranges, while a lone comma gives two default ones.
    QTest::newRow("empty text") << "" << Ranges() << "";
    QTest::newRow("lone comma") << "," << Ranges {SeqRange(), SeqRange()} << "0,0";
    QTest::newRow("spaces") << " 1 - 2 , 4 " << Ranges {SeqRange(1, 2), SeqRange(4)} << "1-2,4";
}

void TstSessionrecords::rangeLists()
{
    QFETCH(QString, text);
    QFETCH(Ranges, ranges);
    QFETCH(QString, written);

    QCOMPARE(SeqRange::rangesFromText(text), ranges);
    QCOMPARE(SeqRange::rangesToText(ranges), written);
}

void TstSessionrecords::sessionDefaultsAndCopy()
{
    SessionData session;
    QVERIFY(session.getSessionId().isEmpty());
    QVERIFY(session.getLocalRead().isEmpty());
    QCOMPARE(session.getMaxSeq(), qint64(0));
    QCOMPARE(session.getArchSeq(), qint64(0));

    session.setSessionId(QStringLiteral("a_b"));
    session.setServerRead(SeqRange::rangesFromText(QStringLiteral("1-5,8")));
    // 8589934592 needs more than 32 bits.
    session.setEndSeq(8589934592LL);
    const SessionData copy(session);
    // Clearing the source after copying shows the copy keeps its own server-read list.
    session.setServerRead({});
    QCOMPARE(copy.getSessionId(), QStringLiteral("a_b"));
    QCOMPARE(SeqRange::rangesToText(copy.getServerRead()), QStringLiteral("1-5,8"));
    QCOMPARE(copy.getEndSeq(), 8589934592LL);
}

void TstSessionrecords::sessionSettingDefaults()
{
    const SessionSettingData setting;
    QVERIFY(setting.getSessionJid().isEmpty());
    QVERIFY(!setting.getIsTop());
    QVERIFY(!setting.getIsNotHint());
}

void TstSessionrecords::presenceDefaults()
{
    const PresenceData presence;
    // PcShow defaults to 0, below the first named value, PcShowOnline at 1.
    QCOMPARE(int(presence.getPcShow()), 0);
    // spareFlag defaults to true, unlike the other flags checked here.
    QVERIFY(presence.getSpareFlag());
    QCOMPARE(presence.getMobilePlatform(), 0);
    QCOMPARE(presence.getPresenceValue(), 0);
    QVERIFY(presence.getUserId().isEmpty());

    QCOMPARE(int(PresenceData::PcShowOnline), 1);
    QCOMPARE(int(PresenceData::PcShowAway), 2);
    QCOMPARE(int(PresenceData::PcShowExtendedAway), 3);
    QCOMPARE(int(PresenceData::PcShowDoNotDisturb), 4);
    QCOMPARE(int(PresenceData::PcShowChat), 5);
}

void TstSessionrecords::accountDefaults()
{
    const ProxyConfig account;
    QCOMPARE(account.getPresence(), 0);
    QVERIFY(!account.getIsAgent());
    QCOMPARE(account.getSpareInt2(), 0);
    // A default account uses the DefaultProxy type rather than NoProxy.
    QCOMPARE(account.getProxy().type(), QNetworkProxy::DefaultProxy);
    QVERIFY(account.getProxy().password().isEmpty());
    QVERIFY(account.getJid().isEmpty());
}

void TstSessionrecords::accountCopyKeepsEveryMember()
{
    // The account query copies the service's record onto the heap, and the
    // caller keeps that copy after the service has let go of its own.
    auto source = std::make_unique<ProxyConfig>(fullAccount());
    const auto copy = std::make_unique<ProxyConfig>(*source);
    // Destroying the source before comparing catches a copy that still depends on the source's
    // storage.
    source.reset();
    compareAccounts(*copy, fullAccount());

    ProxyConfig assigned;
    // Copy assignment from a temporary is checked separately from copy construction.
    assigned = fullAccount();
    compareAccounts(assigned, fullAccount());
}

ORVANE_TEST_GUILESS_MAIN(TstSessionrecords)
#include "tst_sessionrecords.moc"
