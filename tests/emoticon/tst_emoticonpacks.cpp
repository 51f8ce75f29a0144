/*
 * Reads each of the six built-in emoticon packs the way the loader reads them and checks the
 * result against known figures: entry counts, first and last entries, still-picture names, the
 * lookup tables, the emoji code-point maps, and that every listed picture exists and loads. The
 * pack helper turns an id into a pack key, gets the pack text and folder from LoadEmotionThread,
 * and hands them to CEmoticonPackReader::read. Because of that, every test depends on initTestCase
 * having already moved the current folder. The last test gives the reader broken texts directly
 * and fixes what it keeps and whether it reports the text as parsed.
 */
#include "CEmoticonGroupKeys.h"
#include "CEmoticonPackReader.h"
#include "CTestRunner.h"
#include "LoadEmotionThread.h"
#include "ProgramConstants.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QSet>
#include <QtTest>

// The six built-in packs as the loader reads them: every entry present with
// its code exactly as peers send it, its pictures beside the program, and
// the reader's answer to pack texts that are not what they should be.
class TstEmoticonPacks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void packsAreComplete_data();
    void packsAreComplete();
    void shortcutsAreUniqueAcrossPacks();
    void emojiCodesAsPeersSendThem();
    void everyPictureLiesBesideTheProgram();
    void readerKeepsWhatItCanOfABadText_data();
    void readerKeepsWhatItCanOfABadText();

private:
    static EmoticonPackData pack(const char *id);
};

// QtTest calls this before the first test function, so every pack() call below sees the changed
// current folder.
void TstEmoticonPacks::initTestCase()
{
    // The pack folders are found from the program folder, where the build
    // puts Resources/.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
}

// Only the emoji pack is read with the emoji flag and with "emotion" as the fourth argument. The
// emoji row of packsAreComplete_data expects that same text as its first explain. The other packs
// get an empty string here.
EmoticonPackData TstEmoticonPacks::pack(const char *id)
{
    const QString key = CEmoticonGroupKeys::key(id);
    const bool emoji = qstrcmp(id, CEmoticonGroupKeys::EmojiId) == 0;
    return CEmoticonPackReader::read(LoadEmotionThread::getSysEmoJson(key), LoadEmotionThread::getSysEmoFolder(key),
                                     emoji, emoji ? QStringLiteral("emotion") : QString());
}

void TstEmoticonPacks::packsAreComplete_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("firstShortcut");
    QTest::addColumn<QString>("firstImage");
    QTest::addColumn<QString>("firstExplain");
    QTest::addColumn<QString>("lastShortcut");
    QTest::addColumn<QString>("lastImage");

    // Each row gives the pack id, its entry count and its folder relative to the program folder.
    // Then come the first entry's shortcut, picture file and explain, and the last entry's
    // shortcut and picture.
    QTest::newRow("default") << "default" << 67 << "Resources/Emotion" << "/:wx" << "zelk_small_a001_smile.gif"
                             << "微笑" << "/:lw" << "zelk_small_C016_gift.gif";
    QTest::newRow("classic") << "classic" << 140 << "Resources/Emotion/classic" << "/:qwx" << "0_weixiao.gif"
                             << "微笑" << "/:qingw" << "139_qingwa.gif";
    QTest::newRow("dragonBall") << "dragonBall" << 27 << "Resources/Emotion/dragonball" << "/:lzwasai"
                                << "1woow.gif" << "哇塞" << "/:lzquick" << "27quick.gif";
    QTest::newRow("smallLion") << "smallLion" << 43 << "Resources/Emotion/zqlion" << "/:zqsmile" << "1zqsmile.gif"
                               << "微笑示好" << "/:zqfade" << "43zqfade.gif";
    QTest::newRow("emotiongrvl") << "emotiongrvl" << 28 << "Resources/Emotion/grvl" << "/:grvlaini"
                                 << "grvl_aini.gif" << "爱你" << "/:grvlyao" << "grvl_yao.gif";
    QTest::newRow("emoji") << "emoji" << 84 << "Resources/Emotion/emoji" << "/:ej1f620:" << "Angry-Face.png"
                           << "emotion" << "/:ej1f44d:" << "Thumbs-Up-Sign.png";
}

void TstEmoticonPacks::packsAreComplete()
{
    QFETCH(QString, id);
    QFETCH(int, count);
    QFETCH(QString, folder);
    QFETCH(QString, firstShortcut);
    QFETCH(QString, firstImage);
    QFETCH(QString, firstExplain);
    QFETCH(QString, lastShortcut);
    QFETCH(QString, lastImage);

    // The id goes through Latin-1 because pack() takes a C string; every id in the rows is plain
    // ASCII.
    const EmoticonPackData data = pack(id.toLatin1().constData());
    QVERIFY(data.parsed);
    QCOMPARE(data.items.size(), count);
    QCOMPARE(data.codes.size(), count);
    // Joining the relative folder onto the program folder gives the expected form of imagePath.
    // For example, the first classic entry is <program>/Resources/Emotion/classic/0_weixiao.gif.
    const QString packFolder = QDir::current().absoluteFilePath(folder);
    const EmoticonItem &first = data.items.first();
    QCOMPARE(first.shortcut, firstShortcut);
    QCOMPARE(first.imagePath, packFolder + QLatin1Char('/') + firstImage);
    QCOMPARE(first.explain, firstExplain);
    QCOMPARE(data.items.last().shortcut, lastShortcut);
    QCOMPARE(data.items.last().imagePath, packFolder + QLatin1Char('/') + lastImage);
    // The still picture is the animated one's name as a PNG (the same file
    // for emoji).
    for (const EmoticonItem &item : data.items) {
        QCOMPARE(QFileInfo(item.showImagePath).completeBaseName(), QFileInfo(item.imagePath).completeBaseName());
        QCOMPARE(QFileInfo(item.showImagePath).suffix(), QStringLiteral("png"));
        // codes and explains are looked up by shortcut, so each shortcut must lead back to its own
        // entry's picture and explain.
        QCOMPARE(data.codes.value(item.shortcut), item.imagePath);
        QCOMPARE(data.explains.value(item.shortcut), item.explain);
    }
}

void TstEmoticonPacks::shortcutsAreUniqueAcrossPacks()
{
    // seen spans all packs, so a shortcut used by two packs fails at its second sighting, and the
    // message names it.
    QSet<QString> seen;
    int total = 0;
    for (const QString &id : CEmoticonGroupKeys::builtInPackIds()) {
        for (const EmoticonItem &item : pack(id.toLatin1().constData()).items) {
            QVERIFY2(!seen.contains(item.shortcut), qPrintable(item.shortcut));
            seen.insert(item.shortcut);
            ++total;
        }
    }
    // 389 is the sum of the per-pack counts in packsAreComplete_data: 67 + 140 + 27 + 43 + 28 +
    // 84.
    QCOMPARE(total, 389);
    // A few of the irregular ones, exactly as listed.
    for (const char *shortcut : {"/:criy", "/:qingw", "/:quoy", "/:zqok", "/:zqyeah", "/:grvlshuang11"})
        QVERIFY2(seen.contains(QLatin1String(shortcut)), shortcut);
}

void TstEmoticonPacks::emojiCodesAsPeersSendThem()
{
    // emojiCodes holds one entry per emoji, 84, the same as the emoji row's count.
    const EmoticonPackData emoji = pack(CEmoticonGroupKeys::EmojiId);
    QCOMPARE(emoji.emojiCodes.size(), 84);
    // emojiCodePoints answers for a shortcut spelled with capital hex digits and for one without
    // the closing colon. emojiCodes maps a code point back to the lowercase form with both colons.
    QCOMPARE(emoji.emojiCodePoints.value(QStringLiteral("/:ej1F627:")), 0x1F627);
    QCOMPARE(emoji.emojiCodePoints.value(QStringLiteral("/:ej1f64f")), 0x1F64F);
    // One entry writes its code point "1F44d".
    QCOMPARE(emoji.emojiCodes.value(0x1F44D), QStringLiteral("/:ej1f44d:"));
    QCOMPARE(emoji.emojiCodes.value(0x263A), QStringLiteral("/:ej263a:"));
    QVERIFY(emoji.codes.value(QStringLiteral("/:ej1f602:")).endsWith(QLatin1String("/Face-With-Tears-of-Joy.png")));
}

void TstEmoticonPacks::everyPictureLiesBesideTheProgram()
{
    for (const QString &id : CEmoticonGroupKeys::builtInPackIds()) {
        for (const EmoticonItem &item : pack(id.toLatin1().constData()).items) {
            // isFile fails both for a missing file and for a folder of that name. Only the still
            // picture must also decode as a QImage.
            QVERIFY2(QFileInfo(item.imagePath).isFile(), qPrintable(item.imagePath));
            QVERIFY2(QFileInfo(item.showImagePath).isFile(), qPrintable(item.showImagePath));
            QVERIFY2(!QImage(item.showImagePath).isNull(), qPrintable(item.showImagePath));
        }
    }
}

void TstEmoticonPacks::readerKeepsWhatItCanOfABadText_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<bool>("parsed");
    QTest::addColumn<QStringList>("shortcuts");

    // A text that fails JSON parsing, or whose top level is not an object, sets parsed to false.
    // Valid JSON of the wrong shape still counts as parsed but yields no items.
    QTest::newRow("not JSON") << "{\"emoticons\":[" << false << QStringList();
    QTest::newRow("not an object") << "[1,2]" << false << QStringList();
    QTest::newRow("no list") << "{\"other\":1}" << true << QStringList();
    QTest::newRow("list is an object") << "{\"emoticons\":{\"a\":1}}" << true << QStringList();
    // A non-string member keeps its entry, with an empty shortcut. An entry that is not an object
    // is skipped entirely.
    QTest::newRow("member of the wrong kind reads empty")
        << R"({"emoticons":[{"shortcut":5,"image":"a.gif"},{"shortcut":"/:b","image":"b.gif"}]})" << true
        << QStringList{QString(), "/:b"};
    QTest::newRow("entry that is no object") << R"({"emoticons":[7,{"shortcut":"/:b","image":"b.gif"}]})" << true
                                             << QStringList{"/:b"};
    // An image or showimage name holding a path separator drops its whole entry, so only "/:c"
    // survives.
    QTest::newRow("picture name with a separator")
        << R"({"emoticons":[{"shortcut":"/:a","image":"../a.gif"},{"shortcut":"/:b","image":"b.gif","showimage":"x/b.png"},{"shortcut":"/:c","image":"c.gif"}]})"
        << true << QStringList{"/:c"};
}

void TstEmoticonPacks::readerKeepsWhatItCanOfABadText()
{
    QFETCH(QString, json);
    QFETCH(bool, parsed);
    QFETCH(QStringList, shortcuts);

    // Every row is read with the emoji flag set, so the final check covers the emoji table too.
    const EmoticonPackData data = CEmoticonPackReader::read(json, QStringLiteral("/packs"), true);
    QCOMPARE(data.parsed, parsed);
    QStringList read;
    for (const EmoticonItem &item : data.items)
        read << item.shortcut;
    QCOMPARE(read, shortcuts);
    // No code point, no emoji table entry.
    QVERIFY(data.emojiCodes.isEmpty());
}

ORVANE_TEST_MAIN(TstEmoticonPacks)
#include "tst_emoticonpacks.moc"
