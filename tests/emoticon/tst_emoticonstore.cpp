/*
 * Checks the pieces that keep a user's own emoticon groups on disk. These are the XML list of a
 * group's pictures, the ini file naming the groups and their folders, the paths and folder names
 * derived from group keys, the check of a typed group name, the file names given to added pictures
 * and the tip shown when an add ends. File tests write under the root of a CTestEnvironment, which
 * initTestCase checks first. Tip and name tests depend on the translation installed there, so
 * built-in pack keys and tip texts compare in their Chinese form. Most tests call one static
 * helper and compare its return value or the file read back.
 */
#include "CEmoticonAddTips.h"
#include "CEmoticonGroupIni.h"
#include "CEmoticonGroupKeys.h"
#include "CEmoticonGroupName.h"
#include "CEmoticonImageName.h"
#include "CEmoticonXmlFile.h"
#include "CTestEnvironment.h"
#include "CTestRunner.h"
#include "CTestTranslation.h"
#include "CommonFun.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QtTest>

// Registers the enum with the meta-type system so a QTest data column can hold it.
Q_DECLARE_METATYPE(CEmoticonGroupName::Problem)

// The user's emoticon store: its XML lists and group ini as files, the keys
// and paths of the groups, the one check of a group's name, the names the
// pictures get and the tips that end an add.
class TstEmoticonStore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void xmlRoundTrip();
    void xmlReaderTakesTheLastOfARepeatedChild();
    void xmlChangesLeaveAnUnreadableFileAlone();
    void xmlRemoveTakesTheFirstMatchOnly();
    void iniReadingRules();
    void groupXmlPaths_data();
    void groupXmlPaths();
    void folderNames();
    void groupNames_data();
    void groupNames();
    void pictureSuffixes_data();
    void pictureSuffixes();
    void addTips_data();
    void addTips();
    void tipOfAnImportCutShort_data();
    void tipOfAnImportCutShort();

private:
    // Owns the folder the file tests write into; initTestCase requires it to be valid before
    // anything else runs.
    CTestEnvironment m_env;
    // Installed once in initTestCase and kept for every test, so tr() in the data functions
    // returns the same texts the tip builders produce.
    CTestTranslation m_translation;
};

void TstEmoticonStore::initTestCase()
{
    QVERIFY(m_env.isValid());
    // groupXmlPaths_data builds expected paths from QDir::currentPath(), which this makes the
    // program folder.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    // The pack keys of a Chinese user: "默认" for "default".
    QVERIFY(m_translation.install(QStringLiteral("zh_CN")));
}

void TstEmoticonStore::xmlRoundTrip()
{
    // Neither new/ nor new/folder/ exists yet; append is expected to create them along with the
    // file.
    const QString path = m_env.rootPath() + QStringLiteral("/new/folder/UserDefine.xml");
    QVERIFY(CEmoticonXmlFile::append(path, {EmoticonEntryData::forImage(QStringLiteral("A.png"), false),
                                            EmoticonEntryData::forImage(QStringLiteral("B.gif"), false)}));
    // prepend puts C.png ahead of the two appended entries. Its true argument gives C.png a
    // showimage equal to its image, while the false ones leave showimage empty, as the reads below
    // confirm.
    QVERIFY(CEmoticonXmlFile::prepend(path, EmoticonEntryData::forImage(QStringLiteral("C.png"), true)));
    const QByteArray text = CTestEnvironment::readFile(path);
    // The layout is fixed byte for byte: the UTF-8 declaration, four-space indentation, and
    // explain written before image even when empty.
    QVERIFY(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<emoticons>\n    <emoticon>\n"
                            "        <explain></explain>\n        <image>C.png</image>\n"));
    QList<EmoticonEntryData> entries;
    QVERIFY(CEmoticonXmlFile::read(path, &entries));
    QCOMPARE(entries.size(), 3);
    QCOMPARE(entries.at(0).image, QStringLiteral("C.png"));
    QCOMPARE(entries.at(0).showimage, QStringLiteral("C.png"));
    QCOMPARE(entries.at(1).image, QStringLiteral("A.png"));
    QCOMPARE(entries.at(1).showimage, QString());
    QCOMPARE(entries.at(2).image, QStringLiteral("B.gif"));
}

void TstEmoticonStore::xmlReaderTakesTheLastOfARepeatedChild()
{
    QList<EmoticonEntryData> entries;
    // The second image overwrites the first. An unknown child and stray text between elements are
    // passed over, and the entry still counts once.
    QVERIFY(CEmoticonXmlFile::parse("<emoticons><emoticon><image>a.png</image><other>x</other>"
                                    "<image>b.png</image><shortcut>/:s</shortcut></emoticon>text</emoticons>",
                                    &entries));
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.first().image, QStringLiteral("b.png"));
    QCOMPARE(entries.first().shortcut, QStringLiteral("/:s"));
    // An unclosed document and an empty buffer both make parse return false.
    QVERIFY(!CEmoticonXmlFile::parse("<emoticons><emoticon>", &entries));
    QVERIFY(!CEmoticonXmlFile::parse(QByteArray(), &entries));
}

void TstEmoticonStore::xmlChangesLeaveAnUnreadableFileAlone()
{
    // The file is cut off mid-tag, so it cannot be parsed. Each change below must refuse it and
    // leave its bytes exactly as written.
    const QString path = m_env.writeFile(QStringLiteral("broken/UserDefine.xml"), "<emoticons><emo");
    QVERIFY(!CEmoticonXmlFile::append(path, {EmoticonEntryData::forImage(QStringLiteral("A.png"), false)}));
    QVERIFY(!CEmoticonXmlFile::prepend(path, EmoticonEntryData::forImage(QStringLiteral("A.png"), true)));
    QVERIFY(!CEmoticonXmlFile::remove(path, QStringLiteral("A.png")));
    QCOMPARE(CTestEnvironment::readFile(path), QByteArray("<emoticons><emo"));
    // A missing file has nothing to remove.
    bool removed = true;
    // remove reports success on a missing file and uses the optional out-flag to say nothing was
    // taken. The flag starts true, so a call that never writes it would be caught.
    QVERIFY(CEmoticonXmlFile::remove(m_env.rootPath() + QStringLiteral("/none.xml"), QStringLiteral("A"), &removed));
    QVERIFY(!removed);
}

void TstEmoticonStore::xmlRemoveTakesTheFirstMatchOnly()
{
    const QString path = m_env.rootPath() + QStringLiteral("/twice/UserDefine.xml");
    // Two entries share the image A.png. Only the third, written with true, has a showimage, which
    // lets the read-back tell which of the two survived.
    QVERIFY(CEmoticonXmlFile::append(path, {EmoticonEntryData::forImage(QStringLiteral("A.png"), false),
                                            EmoticonEntryData::forImage(QStringLiteral("B.png"), false),
                                            EmoticonEntryData::forImage(QStringLiteral("A.png"), true)}));
    bool removed = false;
    // Afterwards B.png is first and the entry with showimage A.png second, so the earlier A.png
    // without a showimage is the one taken out.
    QVERIFY(CEmoticonXmlFile::remove(path, QStringLiteral("A.png"), &removed));
    QVERIFY(removed);
    QList<EmoticonEntryData> entries;
    QVERIFY(CEmoticonXmlFile::read(path, &entries));
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries.at(0).image, QStringLiteral("B.png"));
    QCOMPARE(entries.at(1).showimage, QStringLiteral("A.png"));
}

void TstEmoticonStore::iniReadingRules()
{
    const QString path = m_env.rootPath() + QStringLiteral("/ini/UserAddGroup.ini");
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QSettings ini(path, QSettings::IniFormat);
        ini.setIniCodec("UTF-8");
        ini.setValue(QStringLiteral("GroupList/groupList"),
                     QStringList{"猫", "", "dogs", "猫", "默认", "dragonBall", "a/b", "no folder"});
        ini.setValue(QStringLiteral("GroupFolder/猫"), "UserAdd2401011200123");
        ini.setValue(QStringLiteral("GroupFolder/dogs"), "UserAdd2401011200124");
    }
    QStringList names;
    QMap<QString, QString> folders;
    CEmoticonGroupIni::read(path, &names, &folders);
    // Empty and repeated names go, as do names of built-in packs, raw or
    // translated, and names with a separator.
    QCOMPARE(names, (QStringList{"猫", "dogs", "no folder"}));
    QCOMPARE(folders.value(QStringLiteral("猫")), QStringLiteral("UserAdd2401011200123"));
    // A name without a folder entry is still listed; its folder reads empty.
    QCOMPARE(folders.value(QStringLiteral("no folder")), QString());

    // Reading a missing file clears both outputs, which still hold the results of the first read
    // at this point.
    CEmoticonGroupIni::read(m_env.rootPath() + QStringLiteral("/missing.ini"), &names, &folders);
    QVERIFY(names.isEmpty());
    QVERIFY(folders.isEmpty());
}

void TstEmoticonStore::groupXmlPaths_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("folderName");
    QTest::addColumn<QString>("expected");

    // Expected paths are rebuilt from the current folder and the interface language. Built-in
    // packs resolve to a language-specific XML beside the program; for example, classic gives
    // <program>/Resources/Emotion/classic/ClassicEmotcion_<language>.xml.
    const QString program = QDir::currentPath();
    const QString language = CommonFun::getLanguage();
    QTest::newRow("default") << "默认" << "" << program + "/Resources/Emotion/Emotcion_" + language + ".xml";
    QTest::newRow("classic") << "经典" << "" << program + "/Resources/Emotion/classic/ClassicEmotcion_" + language + ".xml";
    QTest::newRow("dragonBall") << "龙珠" << "" << program + "/Resources/Emotion/dragonball/DragonBallEmotcion_" + language + ".xml";
    QTest::newRow("smallLion") << "小狮子" << "" << program + "/Resources/Emotion/zqlion/LionEmotcion_" + language + ".xml";
    QTest::newRow("mascot") << "Gravelin" << "" << program + "/Resources/Emotion/grvl/GrvlEmotcion_" + language + ".xml";
    // The emoji pack has no XML file and maps to an empty path.
    QTest::newRow("emoji has no file") << "表情符号" << "" << "";
    // The self-defined group's list sits directly in the user folder passed in, here /u.
    QTest::newRow("selfDefine") << "自定义" << "" << "/u/UserDefine.xml";
    QTest::newRow("user group") << "猫" << "UserAdd2401011200123" << "/u/UserAdd2401011200123/UserDefine.xml";
    // A user group needs a folder name in the UserAdd form. An empty name, one that climbs out of
    // /u, and one of another name each give an empty path.
    QTest::newRow("user group without folder") << "猫" << "" << "";
    QTest::newRow("folder out of the user folder") << "猫" << "../../etc" << "";
    QTest::newRow("folder of another name") << "猫" << "Other" << "";
}

void TstEmoticonStore::groupXmlPaths()
{
    QFETCH(QString, group);
    QFETCH(QString, folderName);
    QFETCH(QString, expected);
    QCOMPARE(CEmoticonGroupKeys::groupXmlPath(group, QStringLiteral("/u"), folderName), expected);
}

void TstEmoticonStore::folderNames()
{
    // Worked example: 2024-03-07 09:05:41.007 becomes UserAdd + 2403070905 (year, month, day, hour
    // and minute, two digits each) + 007 (milliseconds, three digits). The seconds do not appear
    // in the name.
    const QDateTime time(QDate(2024, 3, 7), QTime(9, 5, 41, 7));
    QCOMPARE(CEmoticonGroupKeys::newGroupFolderName(time), QStringLiteral("UserAdd2403070905007"));
    QVERIFY(CEmoticonGroupKeys::isGroupFolderName(QStringLiteral("UserAdd2403070905007")));
    // Rejected: nothing, the prefix alone, a non-digit tail, path parts before or after, and a
    // lowercase prefix.
    for (const char *name : {"", "UserAdd", "UserAdd12a", "../UserAdd1", "UserAdd1/..", "useradd1"})
        QVERIFY2(!CEmoticonGroupKeys::isGroupFolderName(QLatin1String(name)), name);
}

void TstEmoticonStore::groupNames_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name");
    QTest::addColumn<CEmoticonGroupName::Problem>("problem");

    using P = CEmoticonGroupName;
    // clean drops every comma before check runs, so ",,," becomes empty and is reported as Empty.
    QTest::newRow("plain") << "猫猫" << "猫猫" << P::NoProblem;
    QTest::newRow("commas dropped") << "a,b," << "ab" << P::NoProblem;
    QTest::newRow("only commas") << ",,," << "" << P::Empty;
    QTest::newRow("empty") << "" << "" << P::Empty;
    QTest::newRow("taken") << "dogs" << "dogs" << P::Taken;
    // Taken compares exactly against the list passed to check, so "Dogs" is free while "dogs" is
    // not.
    QTest::newRow("taken is case-sensitive") << "Dogs" << "Dogs" << P::NoProblem;
    QTest::newRow("selfDefine translated") << "自定义" << "自定义" << P::Taken;
    QTest::newRow("selfDefine raw") << "selfDefine" << "selfDefine" << P::Taken;
    // Built-in pack names are taken whether typed as the raw id or as the translated key.
    QTest::newRow("default translated") << "默认" << "默认" << P::Taken;
    QTest::newRow("dragonBall translated") << "龙珠" << "龙珠" << P::Taken;
    QTest::newRow("classic raw") << "classic" << "classic" << P::Taken;
    QTest::newRow("smallLion translated") << "小狮子" << "小狮子" << P::Taken;
    QTest::newRow("emoji raw") << "emoji" << "emoji" << P::Taken;
    QTest::newRow("slash") << "a/b" << "a/b" << P::BadCharacter;
    QTest::newRow("backslash") << "a\\b" << "a\\b" << P::BadCharacter;
}

void TstEmoticonStore::groupNames()
{
    QFETCH(QString, typed);
    QFETCH(QString, name);
    QFETCH(CEmoticonGroupName::Problem, problem);
    const QString cleaned = CEmoticonGroupName::clean(typed);
    QCOMPARE(cleaned, name);
    // Only 自定义 and dogs are passed as existing names, so every other Taken row comes from the
    // built-in keys.
    QCOMPARE(CEmoticonGroupName::check(cleaned, {QStringLiteral("自定义"), QStringLiteral("dogs")}), problem);
    // Every problem has a tip, and NoProblem has none.
    QCOMPARE(CEmoticonGroupName::tip(problem).isEmpty(), problem == CEmoticonGroupName::NoProblem);
}

void TstEmoticonStore::pictureSuffixes_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("expected");

    // png is the eight-byte PNG file signature, and jpeg starts with the JPEG start-of-image
    // marker.
    const QByteArray png("\x89PNG\r\n\x1a\n", 8);
    const QByteArray jpeg("\xFF\xD8\xFF\xE0\0\x10JF", 8);
    // Recognised content overrides the typed suffix, so a PNG named .jpg is filed as png. The JPEG
    // rows fix how a typed jpeg-family suffix is spelled in the result.
    QTest::newRow("png as png") << png << "png" << "png";
    QTest::newRow("png named jpg") << png << "jpg" << "png";
    QTest::newRow("png in capitals") << png << "PNG" << "png";
    QTest::newRow("jpeg named jpeg") << jpeg << "jpeg" << "jpeg";
    QTest::newRow("jpeg named JPEG") << jpeg << "JPEG" << "JPEG";
    QTest::newRow("jpeg named JPG") << jpeg << "JPG" << "jpg";
    QTest::newRow("gif named png") << QByteArray("GIF89a..") << "png" << "gif";
    // Content that is not recognised keeps the suffix it came with. With no suffix there is no
    // name at all.
    QTest::newRow("unknown keeps its own") << QByteArray("\0\0\1\0\1\0", 6) << "ico" << "ico";
    QTest::newRow("unknown without suffix") << QByteArray("hello") << "" << "";
}

void TstEmoticonStore::pictureSuffixes()
{
    QFETCH(QByteArray, head);
    QFETCH(QString, suffix);
    QFETCH(QString, expected);
    QCOMPARE(CEmoticonImageName::suffixFor(head, suffix), expected);
    const QString name = CEmoticonImageName::nameOfBytes(head, suffix);
    QCOMPARE(name.isEmpty(), expected.isEmpty());
    // A name is the upper-case hex MD5 of the bytes plus the chosen suffix, so the same bytes
    // always get the same name.
    if (!name.isEmpty())
        QCOMPARE(name, QString::fromLatin1(QCryptographicHash::hash(head, QCryptographicHash::Md5).toHex().toUpper())
                           + QLatin1Char('.') + expected);
}

void TstEmoticonStore::addTips_data()
{
    QTest::addColumn<int>("failed");
    QTest::addColumn<int>("existing");
    QTest::addColumn<int>("added");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("tooBig");
    QTest::addColumn<QString>("tip");

    // Expected tips go through the same translation as the code under test, so each row pins both
    // which text key is chosen and the order of its arguments.
    auto tr = [](const char *key) { return QObject::tr(key); };
    // Columns are the failed, existing, added, total and too-big counts. A single picture maps to
    // one plain key per outcome, and a fully successful add yields no tip.
    QTest::newRow("one failed") << 1 << 0 << 0 << 1 << 0 << tr("failToAddExpression");
    QTest::newRow("one there") << 0 << 1 << 0 << 1 << 0 << tr("expressionExist");
    QTest::newRow("one too big") << 0 << 0 << 0 << 1 << 1 << tr("addExpressMore6MFail");
    QTest::newRow("one added") << 0 << 0 << 1 << 1 << 0 << QString();
    // Arguments follow the counts named in the key, with added first. For example, 2 added and 1
    // too big give addExpressSucc6M with %1=2 and %2=1.
    QTest::newRow("added, too big") << 0 << 0 << 2 << 3 << 1 << tr("addExpressSucc6M").arg(2).arg(1);
    QTest::newRow("added, there, too big") << 0 << 1 << 2 << 4 << 1 << tr("addExpressSuccExist6M").arg(2).arg(1).arg(1);
    QTest::newRow("all four") << 3 << 1 << 2 << 7 << 1 << tr("addExpressSuccExistFail6M").arg(2).arg(1).arg(3).arg(1);
    QTest::newRow("added, failed, too big")
        << 3 << 0 << 2 << 6 << 1 << tr("addExpressSuccExist6MHasFailure").arg(2).arg(3).arg(1);
    QTest::newRow("added, failed") << 1 << 0 << 2 << 3 << 0 << tr("successAndFailToAddExpression").arg(2).arg(1);
    QTest::newRow("added, there") << 0 << 1 << 2 << 3 << 0 << tr("successaddAndExistofExpression").arg(2).arg(1);
    QTest::newRow("added, there, failed")
        << 1 << 1 << 2 << 4 << 0 << tr("expressAddSomeSuccessExsit").arg(2).arg(1).arg(1);
    QTest::newRow("all added") << 0 << 0 << 3 << 3 << 0 << QString();
    // When nothing was added, the failed count and the total stay out of the text; only the
    // existing and too-big counts are shown.
    QTest::newRow("none: there, too big") << 5 << 2 << 0 << 8 << 1 << tr("addExpressFailExist6M").arg(2).arg(1);
    QTest::newRow("none: too big") << 5 << 0 << 0 << 8 << 3 << tr("addExpressFail6M").arg(3);
    QTest::newRow("none: there") << 5 << 2 << 0 << 8 << 0 << tr("expressFailSomeExist").arg(2);
    // An empty package, with every count zero, reads as a failure rather than giving no tip.
    QTest::newRow("empty package") << 0 << 0 << 0 << 0 << 0 << tr("failToAddExpression");
}

void TstEmoticonStore::addTips()
{
    QFETCH(int, failed);
    QFETCH(int, existing);
    QFETCH(int, added);
    QFETCH(int, total);
    QFETCH(int, tooBig);
    QFETCH(QString, tip);
    // The braces fill EmoticonAddCountData in declaration order: failed, existing, added, total,
    // tooBig.
    QCOMPARE(CEmoticonAddTips::buildAddTips({failed, existing, added, total, tooBig}), tip);
}

void TstEmoticonStore::tipOfAnImportCutShort_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("Chinese") << "zh_CN";
    QTest::newRow("English") << "en";
}

void TstEmoticonStore::tipOfAnImportCutShort()
{
    QFETCH(QString, language);
    // The row's own language is installed here, so the cut-short tip is checked in both Chinese
    // and English.
    CTestTranslation translation;
    QVERIFY(translation.install(language));
    // Two failed and one added out of five give successAndFailToAddExpression with %1=1 added and
    // %2=2 failed.
    EmoticonAddCountData counts{2, 0, 1, 5, 0};
    const QString countsTip = QObject::tr("successAndFailToAddExpression").arg(1).arg(2);
    QCOMPARE(CEmoticonAddTips::buildAddTips(counts), countsTip);
    counts.cutShort = true;
    // The user reads that the package went in only in part, then the counts.
    const QString tip = CEmoticonAddTips::buildAddTips(counts);
    // The raw key must not appear in the tip. The more-than-ten extra characters show a real
    // prefix stands before the counts.
    QVERIFY2(!tip.contains(QLatin1String("importPackageInPart")), qPrintable(tip));
    QVERIFY2(tip.endsWith(countsTip) && tip.size() > countsTip.size() + 10, qPrintable(tip));
    // The cut-short text takes the counts tip as its one argument.
    QCOMPARE(tip, QObject::tr("importPackageInPart").arg(countsTip));
}

ORVANE_TEST_MAIN(TstEmoticonStore)
#include "tst_emoticonstore.moc"
