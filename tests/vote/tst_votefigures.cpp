/*
 * Checks the CVoteFigures helpers and CVoteExport's file writing without showing any widget, and
 * runs under the GUI-less main. Data-driven tests fix each helper's rules on edge input: how a
 * percentage text becomes a share clamped to 0..1, when a page ends a paged list, and how parts
 * are joined for Chinese and Latin text. The export tests follow a vote from exportLines through
 * writeResult to the UTF-8 bytes on disk, and check that a failed write reports an error and
 * leaves what was already at the path.
 */
#include "CTestRunner.h"
#include "CVoteExport.h"
#include "CVoteFigures.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// What the vote windows work out from a vote: shares, count texts, the
// end of a list and the exported result.
class TstVoteFigures : public QObject
{
    Q_OBJECT

private slots:
    void shareOf_data();
    void shareOf();
    void countText();
    void completesList_data();
    void completesList();
    void joined_data();
    void joined();
    void exportWritesUtf8Lines();
    void exportOfAVoteWithoutOptions();
    void exportFailureKeepsTheFileThere();
};

void TstVoteFigures::shareOf_data()
{
    QTest::addColumn<QString>("percentage");
    QTest::addColumn<double>("share");
    QTest::newRow("whole percent") << "25" << 0.25;
    // The text is read as a percent and divided by 100: "33.3" gives 0.333.
    QTest::newRow("decimal percent") << "33.3" << 0.333;
    QTest::newRow("37.5") << "37.5" << 0.375;
    QTest::newRow("all") << "100" << 1.0;
    QTest::newRow("none") << "0" << 0.0;
    // Empty text, text that is not a number, NaN and infinity all give a share of 0 instead of an
    // error.
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("no number") << "abc" << 0.0;
    // Values are clamped: -5 gives 0 and 150 gives 1, so a bar is never asked to paint outside its
    // width.
    QTest::newRow("negative") << "-5" << 0.0;
    QTest::newRow("above all") << "150" << 1.0;
    QTest::newRow("not a number") << "nan" << 0.0;
    QTest::newRow("infinite") << "inf" << 0.0;
    // Blanks around the number are ignored.
    QTest::newRow("blanks around") << " 50 " << 0.5;
}

void TstVoteFigures::shareOf()
{
    QFETCH(QString, percentage);
    QFETCH(double, share);
    // A tolerance is used because 33.3 / 100 is not exactly 0.333 in binary floating point.
    QVERIFY(qAbs(CVoteFigures::shareOf(percentage) - share) < 1e-9);
}

void TstVoteFigures::countText()
{
    // The format is selected/total(percent%), and the percent text is used as given, not worked
    // out again: 1 of 3 keeps "33.3".
    QCOMPARE(CVoteFigures::countText(3, 12, QStringLiteral("25")), QStringLiteral("3/12(25%)"));
    QCOMPARE(CVoteFigures::countText(1, 3, QStringLiteral("33.3")), QStringLiteral("1/3(33.3%)"));
}

void TstVoteFigures::completesList_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("pageSize");
    QTest::addColumn<int>("received");
    QTest::addColumn<int>("total");
    QTest::addColumn<bool>("complete");
    // With 45 items in pages of 20, page 2 covers items 21 to 40 and leaves 5, so it is not the
    // end; page 3 receives those 5 and reaches 45.
    QTest::newRow("45: page 2 of 20 is not the end") << 2 << 20 << 20 << 45 << false;
    QTest::newRow("45: page 3 brings the last 5") << 3 << 20 << 5 << 45 << true;
    QTest::newRow("40: page 2 is the end") << 2 << 20 << 20 << 40 << true;
    // An empty list is complete on its first page even though nothing arrived.
    QTest::newRow("0: the first page is the end") << 1 << 20 << 0 << 0 << true;
    // Page 21 with a page size of 1 reaches item 21 of 21, so a single refilled item closes the
    // list.
    QTest::newRow("a refill of one at the end") << 21 << 1 << 1 << 21 << true;
    // page * pageSize here is far beyond int; the product must not wrap into a value that reads as
    // an unfinished list.
    QTest::newRow("numbers beyond int do not wrap") << INT_MAX << INT_MAX << 0 << INT_MAX << true;
}

void TstVoteFigures::completesList()
{
    QFETCH(int, page);
    QFETCH(int, pageSize);
    QFETCH(int, received);
    QFETCH(int, total);
    QFETCH(bool, complete);
    QCOMPARE(CVoteFigures::completesList(page, pageSize, received, total), complete);
}

void TstVoteFigures::joined_data()
{
    QTest::addColumn<QStringList>("parts");
    QTest::addColumn<QString>("text");
    // Chinese parts are joined with no blank, and a number between Chinese parts stays unspaced.
    QTest::newRow("Chinese runs on") << QStringList{ "发起", "投票" } << "发起投票";
    // Latin words get one blank between them, and the full-width colon becomes an ASCII colon with
    // no blank before it.
    QTest::newRow("Latin words get a blank") << QStringList{ "Vote", "title", "：" } << "Vote title:";
    QTest::newRow("a number between words") << QStringList{ "Up to", "3", "choices" } << "Up to 3 choices";
    QTest::newRow("Chinese with a number") << QStringList{ "最多选", "3", "项" } << "最多选3项";
    // Empty parts add neither text nor blanks.
    QTest::newRow("empty parts add nothing") << QStringList{ "", "Vote", "" } << "Vote";
    QTest::newRow("a Latin text starts with a capital") << QStringList{ "started", "Vote" } << "Started Vote";
}

void TstVoteFigures::joined()
{
    QFETCH(QStringList, parts);
    QFETCH(QString, text);
    QCOMPARE(CVoteFigures::joined(parts), text);
}

void TstVoteFigures::exportWritesUtf8Lines()
{
    VoteInfoData vote;
    vote.voteTitle = QStringLiteral("午饭吃什么");
    // Each option line is the title, four blanks and the count text against voteNum: 3 of 10 with
    // "30" gives "面条    3/10(30%)". Every line ends in \n and the file is UTF-8.
    vote.voteNum = 10;
    VoteOptionData noodles;
    noodles.title = QStringLiteral("面条");
    noodles.selectNum = 3;
    noodles.totalPercentage = QStringLiteral("30");
    VoteOptionData rice;
    rice.title = QStringLiteral("米饭");
    rice.selectNum = 7;
    rice.totalPercentage = QStringLiteral("70");
    vote.sublist = { noodles, rice };

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("result.txt"));
    QVERIFY(CVoteExport::writeResult(path, vote));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(file.readAll()),
             QStringLiteral("午饭吃什么\n面条    3/10(30%)\n米饭    7/10(70%)\n"));
}

void TstVoteFigures::exportOfAVoteWithoutOptions()
{
    VoteInfoData vote;
    vote.voteTitle = QStringLiteral("Lunch");
    // With no options only the title line is left.
    QCOMPARE(CVoteFigures::exportLines(vote), QStringList{ QStringLiteral("Lunch") });
}

void TstVoteFigures::exportFailureKeepsTheFileThere()
{
    QTemporaryDir folder;
    VoteInfoData vote;
    vote.voteTitle = QStringLiteral("Lunch");
    // writeResult takes an optional error text and must fill it when the write fails.
    QString error;
    // A folder of that name cannot be written over.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("taken")));
    QVERIFY(!CVoteExport::writeResult(folder.filePath(QStringLiteral("taken")), vote, &error));
    QVERIFY(!error.isEmpty());
    // A path inside a folder that does not exist must fail as well.
    QVERIFY(!CVoteExport::writeResult(folder.filePath(QStringLiteral("missing/result.txt")), vote, &error));
    // The failed write must neither remove nor replace the folder at the target path.
    QVERIFY(QFileInfo(folder.filePath(QStringLiteral("taken"))).isDir());
}

ORVANE_TEST_GUILESS_MAIN(TstVoteFigures)
#include "tst_votefigures.moc"
