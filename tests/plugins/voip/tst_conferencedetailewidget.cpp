/*
 * Tests for the conference detail page. init installs a fresh global data object, an account and a
 * friend-lookup hook, then builds the page. Each case feeds the page a ConfInfoData through
 * setConfInfo, and sometimes clearConfInfo as well. It then reads back the texts of named child
 * labels and counts the filled cells of the member table. cleanup undoes init in reverse order, so
 * the page goes first and the global pointer is cleared before the data it points to is freed.
 */
#include "CConferenceDetaileWidget.h"
#include "CGlobalData.h"
#include "CQuellinContactHooks.h"
#include "CTestRunner.h"
#include "CommonFun.h"
#include "ConfInfoData.h"
#include "DpiScale.h"
#include "FriendData.h"
#include "ProxyConfig.h"

#include <QLabel>
#include <QTableView>
#include <QtTest>

#include <memory>

namespace {

// The logged-in account's jid; a record whose creator equals it is treated as the user's own
// conference in creatorHeader.
const QString kMe = QStringLiteral("me@im");
const QString kOwnGlyph = QString(QChar(0xF730));
const QString kOthersGlyph = QString(QChar(0xF731));

// Builds a test record. The creation time's day digit comes from confId, so records "1" and "2"
// differ there, which nothingOfTheFirstRecordRemains checks. The record counts as connected unless
// callTime is exactly "0", so "abc" or "" still count as connected.
ConfInfoData record(const QString &confId, const QString &creator, const QString &callTime,
                    const QStringList &members)
{
    ConfInfoData info;
    info.setConfID(confId);
    info.setCreatUserID(creator);
    info.setCreatTime(QStringLiteral("2026-03-0%1 09:30:00").arg(confId));
    info.setCallTime(callTime);
    info.setMemberList(members);
    info.setIsConnect(callTime != QLatin1String("0"));
    return info;
}

} // namespace

class TstConferenceDetaileWidget : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void durationText_data();
    void durationText();
    void creatorHeader_data();
    void creatorHeader();
    void nothingOfTheFirstRecordRemains_data();
    void nothingOfTheFirstRecordRemains();

private:
    QString textOf(const char *labelName) const;
    int memberCount() const;

    // Owned here and handed to CommonFun as a raw pointer, so it must stay alive until that
    // pointer is cleared in cleanup.
    std::unique_ptr<CGlobalData> m_data;
    // setUserProfile receives this member's address, so it lives as long as the fixture rather
    // than inside init.
    ProxyConfig m_account;
    std::unique_ptr<CConferenceDetaileWidget> m_page;
};

void TstConferenceDetaileWidget::init()
{
    // Resets the DPI factor so each case starts from the same scale.
    dpiSetFactor(1.0);
    m_data = std::make_unique<CGlobalData>();
    m_account.jid = kMe;
    m_data->setUserProfile(&m_account);
    CommonFun::setGlobalData(m_data.get());
    // Lookup hook: the two known ids get a display name, and any other id gets an empty
    // FriendData, which the page is expected to show as an empty name.
    CQuellinContactHooks::instance().friendData = [](const QString &userId) {
        static const QMap<QString, QString> names{
            {kMe, QStringLiteral("Me")},
            {QStringLiteral("peer"), QStringLiteral("<b>Peer</b> & Co")},
        };
        if (!names.contains(userId))
            return FriendData();
        FriendData member(userId);
        member.setMySetName(names.value(userId));
        return member;
    };
    // Built last, after the hook and global data are in place; cleanup destroys it first.
    m_page = std::make_unique<CConferenceDetaileWidget>();
}

void TstConferenceDetaileWidget::cleanup()
{
    m_page.reset();
    // Assigning a default-constructed hooks object drops this test's friendData lambda, so no case
    // sees another's lookup.
    CQuellinContactHooks::instance() = CQuellinContactHooks();
    // Cleared before m_data is freed, so no dangling global pointer survives between cases.
    CommonFun::setGlobalData(nullptr);
    m_data.reset();
}

QString TstConferenceDetaileWidget::textOf(const char *labelName) const
{
    const auto *label = m_page->findChild<QLabel *>(QLatin1String(labelName));
    // A missing label yields a marker naming it instead of an empty string, so a renamed label
    // fails the comparisons against "" rather than passing them.
    return label ? label->text() : QStringLiteral("<no label %1>").arg(QLatin1String(labelName));
}

int TstConferenceDetaileWidget::memberCount() const
{
    // Counts every cell, not every row, whose UserRole + 90 text is non-empty, so unused cells in
    // a multi-column layout are not counted; seven members give 7 whatever the grid shape.
    const auto *table = m_page->findChild<QTableView *>(QStringLiteral("tableView"));
    int count = 0;
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        for (int column = 0; column < table->model()->columnCount(); ++column)
            count += !table->model()->index(row, column).data(Qt::UserRole + 90).toString().isEmpty();
    }
    return count;
}

void TstConferenceDetaileWidget::durationText_data()
{
    QTest::addColumn<QString>("callTime");
    QTest::addColumn<QString>("shown");

    // Seconds are split into hours, minutes and seconds with zero parts left out: 3605 is 1 h 0
    // min 5 s, shown as hours and seconds. A fraction is cut off, so 90.9 becomes 90, which is 1
    // min 30 s. Zero, non-numbers, empty text, negatives and values too large for any call show
    // nothing.
    QTest::newRow("hour, minute, second") << "3661" << "1小时1分1秒";
    QTest::newRow("seconds") << "59" << "59秒";
    QTest::newRow("whole hour") << "3600" << "1小时";
    QTest::newRow("hour and seconds") << "3605" << "1小时5秒";
    QTest::newRow("never connected") << "0" << "";
    QTest::newRow("fraction") << "90.9" << "1分30秒";
    QTest::newRow("not a number") << "abc" << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("negative") << "-5" << "";
    QTest::newRow("beyond any call") << "1e300" << "";
}

void TstConferenceDetaileWidget::durationText()
{
    QFETCH(QString, callTime);
    QFETCH(QString, shown);

    // The creator is the user and the member list is empty; only the duration label is checked.
    m_page->setConfInfo(record(QStringLiteral("1"), kMe, callTime, {}));
    QCOMPARE(textOf("lblCallTime"), shown);
}

// The header tells whose conference it was; a peer's name is shown as it is
// written, never read as markup.
void TstConferenceDetaileWidget::creatorHeader_data()
{
    QTest::addColumn<QString>("creator");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("glyph");

    // The glyph depends only on whether the creator is the user. An unknown creator gets an empty
    // name but still the others' glyph.
    QTest::newRow("own conference") << kMe << "Me" << kOwnGlyph;
    QTest::newRow("a peer's") << "peer" << "<b>Peer</b> & Co" << kOthersGlyph;
    QTest::newRow("unknown creator") << "gone" << "" << kOthersGlyph;
}

void TstConferenceDetaileWidget::creatorHeader()
{
    QFETCH(QString, creator);
    QFETCH(QString, name);
    QFETCH(QString, glyph);

    // The member list holds only the creator, with a fixed duration.
    m_page->setConfInfo(record(QStringLiteral("1"), creator, QStringLiteral("59"), {creator}));
    QCOMPARE(textOf("CreatName"), name);
    // The label must be plain text, so the peer's tags and ampersand appear literally instead of
    // being rendered.
    QCOMPARE(m_page->findChild<QLabel *>(QStringLiteral("CreatName"))->textFormat(), Qt::PlainText);
    QCOMPARE(textOf("isCreatorIcon"), glyph);
    // The creation label is a fixed prefix followed by the record's creation time, and the table
    // title is fixed text.
    QCOMPARE(textOf("lblCreateTime"), QStringLiteral("【语音会议】 2026-03-01 09:30:00"));
    QCOMPARE(textOf("lblTableViewTitle"), QStringLiteral("参与人员"));
}

// Opening one record after another, whether or not the page went back to
// the list in between, shows nothing of the first.
void TstConferenceDetaileWidget::nothingOfTheFirstRecordRemains_data()
{
    QTest::addColumn<bool>("backInBetween");

    QTest::newRow("back to the list first") << true;
    QTest::newRow("straight to the next") << false;
}

void TstConferenceDetaileWidget::nothingOfTheFirstRecordRemains()
{
    QFETCH(bool, backInBetween);

    QStringList seven;
    for (int n = 1; n <= 7; ++n)
        seven.append(QStringLiteral("m%1").arg(n));
    m_page->setConfInfo(record(QStringLiteral("1"), kMe, QStringLiteral("3661"), seven));
    QCOMPARE(memberCount(), 7);

    if (backInBetween) {
        // Going back to the list must empty every record-specific label and the table, while the
        // table title stays.
        m_page->clearConfInfo();
        for (const char *name : {"CreatName", "lblCallTime", "isCreatorIcon", "lblCreateTime"})
            QCOMPARE(textOf(name), QString());
        QCOMPARE(memberCount(), 0);
        QCOMPARE(textOf("lblTableViewTitle"), QStringLiteral("参与人员"));
    }
    // Every field of the second record differs from the first: an unknown creator, never
    // connected, other day, a single member. Any leftover from the first record would therefore
    // show in the checks below.
    m_page->setConfInfo(record(QStringLiteral("2"), QStringLiteral("gone"), QStringLiteral("0"),
                               {QStringLiteral("m9")}));

    QCOMPARE(textOf("CreatName"), QString());
    QCOMPARE(textOf("lblCallTime"), QString());
    QCOMPARE(textOf("isCreatorIcon"), kOthersGlyph);
    QCOMPARE(textOf("lblCreateTime"), QStringLiteral("【语音会议】 2026-03-02 09:30:00"));
    QCOMPARE(memberCount(), 1);
}

ORVANE_TEST_MAIN(TstConferenceDetaileWidget)
#include "tst_conferencedetailewidget.moc"
