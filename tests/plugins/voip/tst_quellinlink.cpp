/*
 * Checks both directions of the engine link against fixed data. CQuellinLinkWriter's static
 * builders each return one command line, which must match expected bytes exactly and, for awkward
 * texts, parse back unchanged. CQuellinLinkReader works in two ways: readLine judges a single line
 * on its own, while feed keeps partial lines between calls and reports droppedLines and
 * pendingBytes along the way. Its static content readers (readConfContent, readCreatedConfId,
 * readFailedMembers) take the content text of a result that has already been read and return
 * defaults instead of failing. Every case is a QTest data row, and each test builds a fresh
 * reader.
 */
#include "CJsonField.h"
#include "CJsonText.h"
#include "CQuellinLinkReader.h"
#include "CQuellinLinkWriter.h"
#include "CTestRunner.h"

#include <QtTest>

#include <json/value.h>

namespace {

// Renders a result as "code|content", so code 18 with no content becomes "18|"; comparing such
// strings lets a failure message show both fields at once.
QString quellinLinkResultText(const QuellinLinkResultData &result)
{
    return QString::number(result.getCode()) + QLatin1Char('|') + result.getContent();
}

// Keeps the results in the order the reader returned them, so comparing the lists also checks the
// order within a single feed.
QStringList quellinLinkResultTexts(const QList<QuellinLinkResultData> &results)
{
    QStringList texts;
    for (const QuellinLinkResultData &result : results)
        texts << quellinLinkResultText(result);
    return texts;
}

} // namespace

// The two directions of the engine link: the command lines the plug-in
// writes, byte for byte as the engine expects them, and the result lines it
// reads, from well-formed ones to the malformed and the split.
class TstQuellinLink : public QObject
{
    Q_OBJECT

private slots:
    // Writer tests come first, then tests of line reading, then tests of the parsers for result
    // content.
    void commandLines_data();
    void commandLines();
    void awkwardTextsStayOneLine_data();
    void awkwardTextsStayOneLine();
    void conferenceControlWithNothingToSend();
    void logTextHidesTheRegistrationText();

    void resultLine_data();
    void resultLine();
    void linesAcrossReads_data();
    void linesAcrossReads();
    void overlongLinesAreDropped();
    void clearedReaderStartsAfresh();

    void conferenceContent_data();
    void conferenceContent();
    void createdConferenceId_data();
    void createdConferenceId();
    void failedMembers_data();
    void failedMembers();
};

// Each row pairs a writer call with the exact bytes it must produce, key order, boolean literals
// and the closing line feed included, so the byte comparison fails on any reordering or added
// whitespace.
void TstQuellinLink::commandLines_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("register")
        << CQuellinLinkWriter::regeditUser(QStringLiteral("u1"), QStringLiteral("Ann"), QStringLiteral("tok"))
        << QByteArray(R"({"messagetype":"RegeditUser","param1":"u1","param2":"Ann","param3":"tok","param4":false})"
                      "\n");
    // The expected line holds the name as raw UTF-8, so the writer must not turn non-ASCII
    // characters into escape sequences.
    QTest::newRow("register, name in Chinese as UTF-8")
        << CQuellinLinkWriter::regeditUser(QStringLiteral("u1"), QStringLiteral("张三"), QString())
        << QByteArray(R"({"messagetype":"RegeditUser","param1":"u1","param2":"张三","param3":"","param4":false})"
                      "\n");
    QTest::newRow("unregister") << CQuellinLinkWriter::unReg(QStringLiteral("u1"))
                                << QByteArray(R"({"messagetype":"UnReg","param1":"u1"})" "\n");
    QTest::newRow("voice call") << CQuellinLinkWriter::callUser(QStringLiteral("u2"), false)
                                << QByteArray(R"({"messagetype":"CallUser","param1":"u2","param2":false})" "\n");
    QTest::newRow("video call") << CQuellinLinkWriter::callUser(QStringLiteral("u2"), true)
                                << QByteArray(R"({"messagetype":"CallUser","param1":"u2","param2":true})" "\n");
    // The single "me" argument fills both param2 and param3, param5 is always empty, and the two
    // lists go to param1 and param6 in the order they were passed.
    QTest::newRow("add to conference")
        << CQuellinLinkWriter::add2Conference({QStringLiteral("a"), QStringLiteral("b")}, QStringLiteral("me"), true,
                                              {QStringLiteral("c")})
        << QByteArray(R"({"messagetype":"Add2Conference","param1":["a","b"],"param2":"me","param3":"me",)"
                      R"("param4":true,"param5":"","param6":["c"]})" "\n");
    QTest::newRow("add to conference, empty lists")
        << CQuellinLinkWriter::add2Conference({}, QStringLiteral("me"), false, {})
        << QByteArray(R"({"messagetype":"Add2Conference","param1":[],"param2":"me","param3":"me",)"
                      R"("param4":false,"param5":"","param6":[]})" "\n");
    QTest::newRow("kick a member")
        << CQuellinLinkWriter::controlConf(CQuellinLinkWriter::ConfKick, false, QStringLiteral("u3"))
        << QByteArray(R"({"messagetype":"ControlConf","param1":"kick","param2":"u3"})" "\n");
    QTest::newRow("mute a member")
        << CQuellinLinkWriter::controlConf(CQuellinLinkWriter::ConfMute, false, QStringLiteral("u3"))
        << QByteArray(R"({"messagetype":"ControlConf","param1":"mute","param2":"u3"})" "\n");
    // When the all flag is set, the given member id is ignored and the target is written as
    // "non_moderator".
    QTest::newRow("mute all, a member id given")
        << CQuellinLinkWriter::controlConf(CQuellinLinkWriter::ConfMute, true, QStringLiteral("u3"))
        << QByteArray(R"({"messagetype":"ControlConf","param1":"mute","param2":"non_moderator"})" "\n");
    // With the all flag set, an empty member id still yields a command; compare the kick with no
    // member, which yields nothing.
    QTest::newRow("unmute all")
        << CQuellinLinkWriter::controlConf(CQuellinLinkWriter::ConfUnmute, true, QString())
        << QByteArray(R"({"messagetype":"ControlConf","param1":"unmute","param2":"non_moderator"})" "\n");
    QTest::newRow("accept call") << CQuellinLinkWriter::bare(CQuellinLinkWriter::AcceptCall)
                                 << QByteArray(R"({"messagetype":"AcceptCall"})" "\n");
    QTest::newRow("accept conference") << CQuellinLinkWriter::bare(CQuellinLinkWriter::AcceptConf)
                                       << QByteArray(R"({"messagetype":"AcceptConf"})" "\n");
    QTest::newRow("reject call") << CQuellinLinkWriter::bare(CQuellinLinkWriter::RejectCall)
                                 << QByteArray(R"({"messagetype":"RejectCall"})" "\n");
    QTest::newRow("reject conference") << CQuellinLinkWriter::bare(CQuellinLinkWriter::RejectConf)
                                       << QByteArray(R"({"messagetype":"RejectConf"})" "\n");
    QTest::newRow("hang up call") << CQuellinLinkWriter::bare(CQuellinLinkWriter::HangUpCall)
                                  << QByteArray(R"({"messagetype":"HangUpCall"})" "\n");
    QTest::newRow("leave conference") << CQuellinLinkWriter::bare(CQuellinLinkWriter::HangupConf)
                                      << QByteArray(R"({"messagetype":"HangupConf"})" "\n");
    QTest::newRow("microphone") << CQuellinLinkWriter::setMicEnable(true)
                                << QByteArray(R"({"messagetype":"SetMicEnable","param1":true})" "\n");
    // The message type is pinned exactly as written here, so changing its spelling in the writer
    // breaks this row.
    QTest::newRow("speaker, the engine's spelling")
        << CQuellinLinkWriter::setSpeakerEnable(false)
        << QByteArray(R"({"messagetype":"SetSpeakerEnble","param1":false})" "\n");
    // Quit is a bare word rather than a JSON object, but it still ends with a line feed.
    QTest::newRow("quit") << CQuellinLinkWriter::quit() << QByteArray("quit\n");
}

// The comparison is between QByteArrays, so a failing row prints both lines.
void TstQuellinLink::commandLines()
{
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, expected);
    QCOMPARE(line, expected);
}

// The backslash row holds a backslash followed by the letter n, not a line feed, so it checks that
// the backslash itself is escaped; the NUL row checks that a text is not cut off at its first zero
// character.
void TstQuellinLink::awkwardTextsStayOneLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("line feed") << QStringLiteral("a\nb");
    QTest::newRow("carriage return") << QStringLiteral("a\rb");
    QTest::newRow("quote and brace") << QStringLiteral("a\"}b");
    QTest::newRow("backslash") << QStringLiteral("a\\nb");
    QTest::newRow("emoji") << QStringLiteral("\U0001F600");
    QTest::newRow("NUL") << QString(QChar(0)) + QStringLiteral("x");
}

// Peer names and ids go into the line as JSON texts: whatever they hold,
// the command stays one line and reads back as given.
void TstQuellinLink::awkwardTextsStayOneLine()
{
    QFETCH(QString, text);
    // The same text goes into all three parameters, so every string field of the command passes
    // through the same escaping.
    const QByteArray line = CQuellinLinkWriter::regeditUser(text, text, text);

    // Exactly one line feed, at the end, proves that any line feed inside the text was escaped;
    // the parse then shows the rest is still valid JSON.
    QVERIFY(line.endsWith('\n'));
    QCOMPARE(line.count('\n'), 1);
    Json::Value command;
    QVERIFY(CJsonText::parse(line, command));
    // Reading each parameter back must give the input unchanged, so escaping loses nothing, not
    // even the emoji's surrogate pair or the NUL.
    for (const char *key : {"param1", "param2", "param3"})
        QCOMPARE(CJsonField::text(command, key), text);
}

// A control without an operation the engine knows, or without a member, is
// not a command at all.
void TstQuellinLink::conferenceControlWithNothingToSend()
{
    // An operation value outside the named ones gives an empty line, and a kick aimed at one
    // member with no member id gives one too.
    QVERIFY(CQuellinLinkWriter::controlConf(3, false, QStringLiteral("u3")).isEmpty());
    // Setting the all flag does not make an unknown operation into a command.
    QVERIFY(CQuellinLinkWriter::controlConf(-1, true, QString()).isEmpty());
    QVERIFY(CQuellinLinkWriter::controlConf(CQuellinLinkWriter::ConfKick, false, QString()).isEmpty());
}

// The log form of a registration must leave out the token in param3, keep the id and name, and
// drop the closing line feed.
void TstQuellinLink::logTextHidesTheRegistrationText()
{
    const QString logged = CQuellinLinkWriter::logText(
        CQuellinLinkWriter::regeditUser(QStringLiteral("u1"), QStringLiteral("Ann"), QStringLiteral("s3cret")));
    QVERIFY(!logged.contains(QLatin1String("s3cret")));
    QVERIFY(logged.contains(QLatin1String("\"param1\":\"u1\"")));
    QVERIFY(logged.contains(QLatin1String("\"param2\":\"Ann\"")));
    QVERIFY(!logged.endsWith(QLatin1Char('\n')));

    // Other commands are logged as written.
    QCOMPARE(CQuellinLinkWriter::logText(CQuellinLinkWriter::callUser(QStringLiteral("u2"), true)),
             QStringLiteral(R"({"messagetype":"CallUser","param1":"u2","param2":true})"));
    // Quit is logged as the bare word, again without its line feed.
    QCOMPARE(CQuellinLinkWriter::logText(CQuellinLinkWriter::quit()), QStringLiteral("quit"));
}

// When read is false, readLine must return false, and the test then ignores code and content.
void TstQuellinLink::resultLine_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("read");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("content");

    QTest::newRow("caller id") << QByteArray(R"({"resultCode":0,"content":"u1"})") << true << 0 << "u1";
    QTest::newRow("keys in any order") << QByteArray(R"({"content":"log","resultCode":999})") << true << 999
                                       << "log";
    QTest::newRow("with its line feed") << QByteArray(R"({"resultCode":1,"content":"u1"})" "\n") << true << 1
                                        << "u1";
    // A carriage return left behind after a CRLF line is split at its line feed is still accepted.
    QTest::newRow("carriage return before the line feed") << QByteArray(R"({"resultCode":4})" "\r") << true << 4
                                                          << "";
    QTest::newRow("no content") << QByteArray(R"({"resultCode":18})") << true << 18 << "";
    // A null content is treated like a missing one and gives an empty text.
    QTest::newRow("null content") << QByteArray(R"({"resultCode":18,"content":null})") << true << 18 << "";
    QTest::newRow("content in Chinese") << QByteArray(R"({"resultCode":5,"content":"张三"})") << true << 5
                                        << QStringLiteral("张三");
    // Content that is itself JSON text is returned verbatim and not parsed; the content readers
    // further down take that job.
    QTest::newRow("content carrying JSON")
        << QByteArray(R"({"resultCode":20,"content":"{\"result\":{\"confId\":\"c1\"}}"})") << true << 20
        << R"({"result":{"confId":"c1"}})";

    QTest::newRow("not JSON") << QByteArray("hello") << false << 0 << "";
    QTest::newRow("cut short") << QByteArray(R"({"resultCode":1,)") << false << 0 << "";
    QTest::newRow("empty") << QByteArray() << false << 0 << "";
    QTest::newRow("array") << QByteArray("[0,\"u1\"]") << false << 0 << "";
    QTest::newRow("bare number") << QByteArray("5") << false << 0 << "";
    // The code must be a non-negative integer, so a negative code rejects the whole line.
    QTest::newRow("negative code") << QByteArray(R"({"resultCode":-1,"content":"u1"})") << false << 0 << "";
    // Read as 0 these would ring as an incoming call from "u1".
    QTest::newRow("no code") << QByteArray(R"({"content":"u1"})") << false << 0 << "";
    // A code given as text, bool, null or a fraction is refused rather than coerced to a number.
    QTest::newRow("code as text") << QByteArray(R"({"resultCode":"0","content":"u1"})") << false << 0 << "";
    QTest::newRow("code as bool") << QByteArray(R"({"resultCode":false,"content":"u1"})") << false << 0 << "";
    QTest::newRow("code null") << QByteArray(R"({"resultCode":null,"content":"u1"})") << false << 0 << "";
    QTest::newRow("code with a fraction") << QByteArray(R"({"resultCode":2.5})") << false << 0 << "";
    // 4294967296 is 2^32, above the int range, so it is refused instead of wrapping round.
    QTest::newRow("code beyond int") << QByteArray(R"({"resultCode":4294967296})") << false << 0 << "";
    // Content must be a string, null or absent; an object, number or array rejects the whole line.
    QTest::newRow("content as object") << QByteArray(R"({"resultCode":2,"content":{"confId":"c1"}})") << false
                                       << 0 << "";
    QTest::newRow("content as number") << QByteArray(R"({"resultCode":0,"content":12345})") << false << 0 << "";
    QTest::newRow("content as array") << QByteArray(R"({"resultCode":25,"content":["u1"]})") << false << 0 << "";
}

// readLine is static and fills the result through the pointer; what it leaves there on failure is
// not checked.
void TstQuellinLink::resultLine()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, read);
    QFETCH(int, code);
    QFETCH(QString, content);

    QuellinLinkResultData result;
    QCOMPARE(CQuellinLinkReader::readLine(line, &result), read);
    if (!read)
        return;
    QCOMPARE(result.getCode(), code);
    QCOMPARE(result.getContent(), content);
}

// The reads are successive chunks fed to one reader, results are shown as code|content, dropped
// counts lines that failed to parse, and pending is the number of bytes held while waiting for a
// line feed.
void TstQuellinLink::linesAcrossReads_data()
{
    QTest::addColumn<QByteArrayList>("reads");
    QTest::addColumn<QStringList>("results");
    QTest::addColumn<int>("dropped");
    QTest::addColumn<int>("pending");

    const QByteArray ring = R"({"resultCode":0,"content":"u1"})" "\n";
    const QByteArray connected = R"({"resultCode":18})" "\n";
    const QByteArray name = QStringLiteral(R"({"resultCode":5,"content":"张三"})" "\n").toUtf8();
    // The split falls one byte past the start of the multi-byte sequence, so the reader has to
    // hold raw bytes and decode only once the line is complete.
    const int nameSplit = name.indexOf("\xe5\xbc\xa0") + 1; // inside the first character

    QTest::newRow("two identical lines in one read")
        << QByteArrayList{ring + ring} << QStringList{"0|u1", "0|u1"} << 0 << 0;
    QTest::newRow("two lines in one read, in order")
        << QByteArrayList{connected + ring} << QStringList{"18|", "0|u1"} << 0 << 0;
    QTest::newRow("a line split across reads")
        << QByteArrayList{ring.left(10), ring.mid(10)} << QStringList{"0|u1"} << 0 << 0;
    QTest::newRow("a character split across reads")
        << QByteArrayList{name.left(nameSplit), name.mid(nameSplit)} << QStringList{QStringLiteral("5|张三")} << 0
        << 0;
    QTest::newRow("the line feed alone in the next read")
        << QByteArrayList{ring.chopped(1), "\n"} << QStringList{"0|u1"} << 0 << 0;
    // The five bytes of the unfinished second line stay pending after the first line is returned.
    QTest::newRow("a line ending a read, the next begun")
        << QByteArrayList{ring + connected.left(5)} << QStringList{"0|u1"} << 0 << 5;
    // With no line feed yet, every byte but the missing line feed is held and nothing is returned.
    QTest::newRow("an unfinished line waits")
        << QByteArrayList{ring.chopped(1)} << QStringList() << 0 << ring.size() - 1;
    // The line "oops" is not JSON and -3 is a negative code; both count as dropped, while the good
    // lines on either side still come back in order.
    QTest::newRow("a bad line between good ones")
        << QByteArrayList{ring + "oops\n" + R"({"resultCode":-3})" "\n" + connected} << QStringList{"0|u1", "18|"}
        << 2 << 0;
    // Empty reads return nothing and leave the buffer untouched.
    QTest::newRow("empty reads") << QByteArrayList{QByteArray(), ring, QByteArray()} << QStringList{"0|u1"} << 0
                                 << 0;

    // Feeding one byte at a time splits every boundary at once, including those inside the
    // multi-byte character.
    QByteArrayList bytes;
    for (char byte : name)
        bytes << QByteArray(1, byte);
    QTest::newRow("a byte at a time") << bytes << QStringList{QStringLiteral("5|张三")} << 0 << 0;
}

void TstQuellinLink::linesAcrossReads()
{
    QFETCH(QByteArrayList, reads);
    QFETCH(QStringList, results);
    QFETCH(int, dropped);
    QFETCH(int, pending);

    // A new reader for every row means the dropped and pending counts start at zero.
    CQuellinLinkReader reader;
    QStringList read;
    for (const QByteArray &bytes : reads)
        read += quellinLinkResultTexts(reader.feed(bytes));
    QCOMPARE(read, results);
    QCOMPARE(reader.droppedLines(), dropped);
    QCOMPARE(reader.pendingBytes(), pending);
}

// An engine that never ends its line does not make the reader hold all it
// sends: the line is dropped at the limit, and reading goes on with the
// next line.
void TstQuellinLink::overlongLinesAreDropped()
{
    const QByteArray atLimit = R"({"resultCode":7})";
    // The limit equals the length of atLimit, so a line exactly that long is still read, while the
    // code 17 line, one byte longer, is dropped.
    CQuellinLinkReader reader(atLimit.size());

    // Forty bytes with no line feed are more than the limit, yet the reader holds no more than the
    // limit.
    QVERIFY(reader.feed(QByteArray(40, 'x')).isEmpty());
    QVERIFY(reader.pendingBytes() <= atLimit.size());
    QVERIFY(reader.feed(QByteArray(40, 'y')).isEmpty());
    // Once the line is over the limit, it is thrown away and bytes are skipped until the next line
    // feed, so nothing is pending.
    QCOMPARE(reader.pendingBytes(), 0);

    const QByteArray longer = R"({"resultCode":17})";
    // "tail\n" ends the overlong line, which is the first drop; the code 17 line goes over the
    // limit, which is the second; only the line at the limit, code 7, is returned.
    QCOMPARE(quellinLinkResultTexts(reader.feed("tail\n" + longer + '\n' + atLimit + '\n')), QStringList{"7|"});
    QCOMPARE(reader.droppedLines(), 2);
}

// Half a line from a lost connection must not prefix the first line of the
// next one.
void TstQuellinLink::clearedReaderStartsAfresh()
{
    CQuellinLinkReader reader;
    QVERIFY(reader.feed("{\"resultCode\":0,\"con").isEmpty());
    // Clearing throws away the held bytes without counting them as a dropped line, so droppedLines
    // stays at zero.
    reader.clear();
    QCOMPARE(reader.pendingBytes(), 0);
    QCOMPARE(quellinLinkResultTexts(reader.feed(R"({"resultCode":18})" "\n")), QStringList{"18|"});
    QCOMPARE(reader.droppedLines(), 0);
}

// Each field of the conference content is read on its own: a field with the wrong type or out of
// range keeps its default, while the other fields are still read, as in the rows with confId c7.
void TstQuellinLink::conferenceContent_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QStringList>("conventioneer");
    QTest::addColumn<QString>("confId");
    QTest::addColumn<qint64>("createTime");

    QTest::newRow("all keys")
        << R"({"from":"u1","conventioneer":["u1","u2"],"confId":"c7","createTime":1700000000123})"
        << "u1" << QStringList{"u1", "u2"} << "c7" << qint64(1700000000123);
    // A whole-valued double such as 1.7e12 is converted to the integer 1700000000000.
    QTest::newRow("time as a fraction") << R"({"confId":"c7","createTime":1.7e12})" << "" << QStringList() << "c7"
                                        << qint64(1700000000000);
    QTest::newRow("missing keys") << "{}" << "" << QStringList() << "" << qint64(0);
    QTest::newRow("empty content") << "" << "" << QStringList() << "" << qint64(0);
    QTest::newRow("not JSON") << "{\"confId\":" << "" << QStringList() << "" << qint64(0);
    QTest::newRow("array") << R"(["u1","c7"])" << "" << QStringList() << "" << qint64(0);
    QTest::newRow("wrong types")
        << R"({"from":12,"conventioneer":"u1","confId":["c7"],"createTime":"1700000000123"})" << ""
        << QStringList() << "" << qint64(0);
    // Only non-empty texts are kept from the member list, in their original order, so u1 and u4
    // survive.
    QTest::newRow("members other than texts skipped")
        << R"({"conventioneer":["u1",2,"",null,{"id":"u3"},"u4"],"confId":"c7"})" << "" << QStringList{"u1", "u4"}
        << "c7" << qint64(0);
    // A time beyond the qint64 range gives 0 rather than a clamped value.
    QTest::newRow("time beyond 64 bits") << R"({"confId":"c7","createTime":1e30})" << "" << QStringList() << "c7"
                                         << qint64(0);
    // A bool time is not taken as 1 but gives 0.
    QTest::newRow("time as bool") << R"({"confId":"c7","createTime":true})" << "" << QStringList() << "c7"
                                  << qint64(0);
}

void TstQuellinLink::conferenceContent()
{
    QFETCH(QString, content);

    // readConfContent has no failure result: empty or broken content gives an object with every
    // field at its default.
    const QuellinConfContentData conference = CQuellinLinkReader::readConfContent(content);
    QTEST(conference.getFrom(), "from");
    QTEST(conference.getConventioneer(), "conventioneer");
    QTEST(conference.getConfId(), "confId");
    QTEST(conference.getCreateTime(), "createTime");
}

// The id is found only inside the "result" object, and it must be a text.
void TstQuellinLink::createdConferenceId_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("confId");

    QTest::newRow("reported") << R"({"result":{"confId":"c9"}})" << "c9";
    QTest::newRow("at the top, not in result") << R"({"confId":"c9"})" << "";
    QTest::newRow("result not an object") << R"({"result":"c9"})" << "";
    QTest::newRow("id not a text") << R"({"result":{"confId":9}})" << "";
    QTest::newRow("not JSON") << "c9" << "";
    QTest::newRow("empty") << "" << "";
}

void TstQuellinLink::createdConferenceId()
{
    QFETCH(QString, content);
    QTEST(CQuellinLinkReader::readCreatedConfId(content), "confId");
}

// The failed ids are read from result.failedNums, and status is not consulted, as the row without
// status shows.
void TstQuellinLink::failedMembers_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QStringList>("failed");

    QTest::newRow("reported") << R"({"status":1,"result":{"failedNums":["u2","u3"]}})" << QStringList{"u2", "u3"};
    QTest::newRow("without status") << R"({"result":{"failedNums":["u2"]}})" << QStringList{"u2"};
    QTest::newRow("none failed") << R"({"status":0,"result":{"failedNums":[]}})" << QStringList();
    QTest::newRow("no result") << R"({"status":1})" << QStringList();
    QTest::newRow("list not an array") << R"({"result":{"failedNums":"u2"}})" << QStringList();
    // Numbers, nested arrays and the empty text are skipped, leaving only u2.
    QTest::newRow("ids other than texts skipped") << R"({"result":{"failedNums":["u2",3,"",["u4"]]}})"
                                                  << QStringList{"u2"};
    QTest::newRow("not JSON") << "u2,u3" << QStringList();
}

void TstQuellinLink::failedMembers()
{
    QFETCH(QString, content);
    QTEST(CQuellinLinkReader::readFailedMembers(content), "failed");
}

ORVANE_TEST_APPLESS_MAIN(TstQuellinLink)
#include "tst_quellinlink.moc"
