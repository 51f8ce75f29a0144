/*
 * Checks the JSON helpers that records use: the lenient member reads of CJsonField, the parse and
 * write functions of CJsonText, the CJsonCompactWriter quick path and the CJsonLite plain reader,
 * mostly against jsoncpp's own output. The helpers in the anonymous namespace give the shared
 * fixtures: a parsed sample object, jsoncpp's compact text and parser as reference results, and a
 * converter that turns the plain reader's tree into a Json::Value so the two can be compared with
 * ==. Most checks are data-driven: each _data slot fills named columns row by row, and its paired
 * slot fetches one row per run.
 */
#include "CBodyJson.h"
#include "CJsonCompactWriter.h"
#include "CJsonField.h"
#include "CJsonLite.h"
#include "CJsonText.h"
#include "CTestRunner.h"

#include <QtTest>

#include <json/reader.h>
#include <json/writer.h>

#include <cmath>
#include <memory>

// Lets Json::Value serve as a QTest data column, which the compactEqualsJsoncpp rows need.
Q_DECLARE_METATYPE(Json::Value)

// The lenient reads and the two written shapes every record relies on.
class TstJsontext : public QObject
{
    Q_OBJECT

private slots:
    void readsNeverThrow_data();
    void readsNeverThrow();
    void memberOfNonObject();
    void textList();
    void parseRejectsIncompleteText_data();
    void parseRejectsIncompleteText();
    void compactShape();
    void styledShape();
    void styledTextsAsRead_data();
    void styledTextsAsRead();
    void compactEqualsJsoncpp_data();
    void compactEqualsJsoncpp();
    void writtenTextsEqualJsoncpp_data();
    void writtenTextsEqualJsoncpp();
    void utf8EqualsQt();
    void plainReaderEqualsJsoncpp_data();
    void plainReaderEqualsJsoncpp();
    void plainReaderLeavesTheRestToJsoncpp_data();
    void plainReaderLeavesTheRestToJsoncpp();
};

namespace {

// Holds one member of each JSON kind, keyed by the names the readsNeverThrow rows look up; the
// parse result is not checked, so the rows rely on this text staying valid.
Json::Value sample()
{
    Json::Value value;
    CJsonText::parse(QStringLiteral(
                         R"({"s":"text","n":"12","i":42,"neg":-7,"big":5000000000,)"
                         R"("r":2.75,"b":true,"f":false,"o":{"k":1},"a":[1,"x",true],"z":null})"),
                     value);
    return value;
}

// jsoncpp's own compact text, the shape writeCompact() keeps.
QString jsoncppCompact(const Json::Value &value)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    return QString::fromStdString(Json::writeString(builder, value));
}

bool jsoncppParse(const QByteArray &text, Json::Value &value)
{
    Json::CharReaderBuilder builder;
    // Comments in the input are skipped instead of being attached to the parsed values.
    builder["collectComments"] = false;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    // Returns false on any syntax error; the error text is not used.
    return reader->parse(text.constData(), text.constData() + text.size(), &value, &errors);
}

// The values a plain read produced, as jsoncpp's types.
Json::Value toJsonValue(const CJsonLiteValue &value)
{
    // Scalars convert directly; only arrays and objects need the recursive walk below.
    if (!value.isArray() && !value.isObject())
        return value.toScalarValue();
    // The plain reader's type is used as jsoncpp's value type, so an empty [] or {} stays an empty
    // container instead of becoming null.
    Json::Value container(value.type());
    value.forEachChild([&](const CJsonLiteValue &child) {
        if (value.isArray()) {
            container.append(toJsonValue(child));
        } else {
            // The name comes back as a pointer plus a length, and building the key with that
            // length keeps any NUL byte inside it.
            int length = 0;
            const char *name = child.name(&length);
            // Assigning by key means a later child with the same name replaces an earlier one,
            // which the "duplicate keys, the last wins" row compares against jsoncpp.
            container[std::string(name, std::size_t(length))] = toJsonValue(child);
        }
        return true;
    });
    return container;
}

} // namespace

void TstJsontext::readsNeverThrow_data()
{
    // Each row gives the key to look up in sample() and what text(), toInt(), toInt64() and
    // toBool() must return for it.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("number");
    QTest::addColumn<qint64>("number64");
    QTest::addColumn<bool>("flag");

    // A text is never taken for a number; numbers and flags give their text.
    QTest::newRow("string") << "s" << "text" << 0 << qint64(0) << false;
    // "12" is a string in sample(), so the integer reads give 0 and the flag is false even though
    // the text looks numeric.
    QTest::newRow("digits in a string") << "n" << "12" << 0 << qint64(0) << false;
    QTest::newRow("int") << "i" << "42" << 42 << qint64(42) << true;
    QTest::newRow("negative") << "neg" << "-7" << -7 << qint64(-7) << true;
    // 5000000000 is above the 32-bit limit of 2147483647, so toInt gives 0 while toInt64 keeps the
    // full value.
    QTest::newRow("beyond int") << "big" << "5000000000" << 0 << qint64(5000000000) << true;
    // 2.75 is cut to 2 by both integer reads, while its text stays "2.75".
    QTest::newRow("real") << "r" << "2.75" << 2 << qint64(2) << true;
    QTest::newRow("true") << "b" << "true" << 1 << qint64(1) << true;
    QTest::newRow("false") << "f" << "false" << 0 << qint64(0) << false;
    // Objects, arrays, null and a missing key all give an empty text, zeros and false.
    QTest::newRow("object") << "o" << "" << 0 << qint64(0) << false;
    QTest::newRow("array") << "a" << "" << 0 << qint64(0) << false;
    QTest::newRow("null") << "z" << "" << 0 << qint64(0) << false;
    QTest::newRow("missing") << "nothing" << "" << 0 << qint64(0) << false;
}

void TstJsontext::readsNeverThrow()
{
    QFETCH(QString, key);
    const Json::Value value = sample();
    // The UTF-8 copy is kept in a local so that constData() stays valid across all four calls.
    const QByteArray name = key.toUtf8();

    // QTEST compares against the column of that name in the current row.
    QTEST(CJsonField::text(value, name.constData()), "text");
    QTEST(CJsonField::toInt(value, name.constData()), "number");
    QTEST(CJsonField::toInt64(value, name.constData()), "number64");
    QTEST(CJsonField::toBool(value, name.constData()), "flag");
}

void TstJsontext::memberOfNonObject()
{
    // Indexing a non-object with a key asserts inside jsoncpp.
    Json::Value array(Json::arrayValue);
    array.append(1);
    // A key lookup on an array, a string or a number must give null, false or an empty text rather
    // than reaching jsoncpp's assertion.
    QVERIFY(CJsonField::member(array, "k").isNull());
    QVERIFY(!CJsonField::has(Json::Value("text"), "k"));
    QCOMPARE(CJsonField::text(Json::Value(7), "k"), QString());
}

void TstJsontext::textList()
{
    const Json::Value value = sample();
    // Mixed elements each give their text, so 1 becomes "1" and true becomes "true"; a member that
    // is not an array gives an empty list.
    QCOMPARE(CJsonField::textList(value, "a"), QStringList({"1", "x", "true"}));
    QCOMPARE(CJsonField::textList(value, "o"), QStringList());
}

void TstJsontext::parseRejectsIncompleteText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("open object") << "{garbage";
    QTest::newRow("open array") << "[1,";
    QTest::newRow("bare word") << "hello";
    // The reader throws beyond its nesting limit.
    QTest::newRow("too deep") << QString(QString(2000, '[') + QString(2000, ']'));
}

void TstJsontext::parseRejectsIncompleteText()
{
    QFETCH(QString, text);
    // Starting from 42 checks that a failed parse leaves the value null instead of keeping what it
    // held before.
    Json::Value value(42);
    QVERIFY(!CJsonText::parse(text, value));
    QVERIFY(value.isNull());
}

void TstJsontext::compactShape()
{
    Json::Value value;
    CJsonText::parse(QStringLiteral(R"({ "b" : "中文", "a" : [1, 2], "c" : {} })"), value);
    // The compact form drops all spaces, writes keys in sorted order and keeps the Chinese text as
    // raw UTF-8.
    QCOMPARE(CJsonText::writeCompact(value), QStringLiteral(R"({"a":[1,2],"b":"中文","c":{}})"));

    Json::Value again;
    // Parsing the compact text and writing it again must give exactly the same text.
    QVERIFY(CJsonText::parse(CJsonText::writeCompact(value), again));
    QCOMPARE(CJsonText::writeCompact(again), CJsonText::writeCompact(value));
}

void TstJsontext::styledShape()
{
    Json::Value value;
    CJsonText::parse(QStringLiteral(R"({"favoriteType":1,"content":{"t":"x"},"list":[1,2]})"),
                     value);
    // The styled form indents by three spaces, separates with " : ", sorts keys, keeps a short
    // array of scalars on one line and ends with a newline.
    QCOMPARE(CJsonText::writeStyled(value),
             QStringLiteral("{\n"
                            "   \"content\" : {\n"
                            "      \"t\" : \"x\"\n"
                            "   },\n"
                            "   \"favoriteType\" : 1,\n"
                            "   \"list\" : [ 1, 2 ]\n"
                            "}\n"));
    // A null root is written as the word null followed by a newline.
    QCOMPARE(CJsonText::writeStyled(Json::Value()), QStringLiteral("null\n"));
}

// A styled text reads back to the texts the readers took from the parsed
// value, whatever the bytes it was parsed from.
void TstJsontext::styledTextsAsRead_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("written");

    // The writer's own decoding would swallow the "e".
    QTest::newRow("broken UTF-8") << QByteArray("{\"n\xce\":\"\xce" "ews\"}")
                                  << QStringLiteral("{\n   \"n\\ufffd\" : \"\\ufffdews\"\n}\n");
    // The writer would cut the key at the NUL and write a second "a".
    QTest::newRow("NUL in a key") << QByteArray(R"({"a\u0000b":1,"a":2})")
                                  << QStringLiteral("{\n   \"a\" : 2\n}\n");
    QTest::newRow("NUL in a text") << QByteArray(R"({"a":"x\u0000y"})")
                                   << QStringLiteral("{\n   \"a\" : \"x\\u0000y\"\n}\n");
}

void TstJsontext::styledTextsAsRead()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, written);

    Json::Value value;
    QVERIFY(CJsonText::parse(json, value));
    QCOMPARE(CJsonText::writeStyled(value), written);
}


void TstJsontext::compactEqualsJsoncpp_data()
{
    QTest::addColumn<Json::Value>("value");

    // Bytes 1 to 255; byte 0 has a row of its own.
    std::string allBytes;
    for (int byte = 1; byte < 256; ++byte)
        allBytes += char(byte);
    QTest::newRow("every byte in a text") << Json::Value(allBytes);
    QTest::newRow("NUL in a text") << Json::Value(std::string("a\0b", 3));
    // A lead byte followed by a quote and then 0xff, which is not a valid UTF-8 sequence.
    QTest::newRow("broken UTF-8") << Json::Value("\xce\x22\xff");
    QTest::newRow("backslashes and nothing else to escape") << Json::Value("C:\\temp\\a.png");
    // Keys with a NUL, a quote and newline, every byte, and the empty key must be escaped the same
    // way jsoncpp escapes them.
    Json::Value keys(Json::objectValue);
    keys[std::string("a\0b", 3)] = 1;
    keys["\"q\"\n"] = 2;
    keys[allBytes] = 3;
    keys[""] = 4;
    QTest::newRow("keys that need escapes") << keys;
    Json::Value numbers(Json::arrayValue);
    // The integer extremes, the largest unsigned value, negative zero, the smallest subnormal, NaN
    // and both infinities must all be written byte for byte as jsoncpp writes them.
    for (const Json::Value &number :
         { Json::Value(0), Json::Value(Json::Value::minLargestInt), Json::Value(Json::Value::maxLargestInt),
           Json::Value(Json::Value::maxLargestUInt), Json::Value(-1), Json::Value(0.1), Json::Value(1.0),
           Json::Value(-0.0), Json::Value(1e300), Json::Value(5e-324), Json::Value(123456789.125),
           Json::Value(std::nan("")), Json::Value(HUGE_VAL), Json::Value(-HUGE_VAL) })
        numbers.append(number);
    QTest::newRow("numbers") << numbers;
    Json::Value nested(Json::objectValue);
    nested["empty array"] = Json::Value(Json::arrayValue);
    nested["empty object"] = Json::Value(Json::objectValue);
    nested["null"] = Json::Value();
    nested["flags"].append(true);
    nested["flags"].append(false);
    // Chained operator[] creates the nested objects, and append() makes "deepest" an array that
    // holds one empty object.
    nested["deep"]["deeper"]["deepest"].append(Json::Value(Json::objectValue));
    QTest::newRow("nesting") << nested;
    Json::Value sparse(Json::arrayValue);
    // Assigning index 3 grows the array to four elements, with nulls at indexes 0 to 2.
    sparse[3] = "last";
    QTest::newRow("sparse array") << sparse;
    Json::Value commented(Json::objectValue);
    commented["a"] = 1;
    // The attached comment must be handled in the compact text exactly as jsoncpp's own compact
    // writer handles it.
    commented["a"].setComment(std::string("// kept"), Json::commentAfterOnSameLine);
    QTest::newRow("comments") << commented;
    QTest::newRow("null root") << Json::Value();
}

// Stored bodies and peers hold jsoncpp's compact text; the writer must give
// exactly those bytes for any value.
void TstJsontext::compactEqualsJsoncpp()
{
    QFETCH(Json::Value, value);
    QCOMPARE(CJsonText::writeCompact(value), jsoncppCompact(value));
}

void TstJsontext::writtenTextsEqualJsoncpp_data()
{
    QTest::addColumn<QString>("text");
    // A text is first copied as it is and written again only when a byte
    // needs an escape; each row has one kind of such byte and nothing else.
    QTest::newRow("a file path") << QStringLiteral(R"(C:\temp\a.png)");
    QTest::newRow("one backslash") << QStringLiteral(R"(\)");
    QTest::newRow("a share, ending in a backslash") << QStringLiteral(R"(\\server\share\)");
    QTest::newRow("backslashes among Chinese") << QStringLiteral(R"(图片\表情\微笑.png)");
    // The backslashes here are literal characters, not escapes, so each one must be written as a
    // double backslash.
    QTest::newRow("an escape written out") << QStringLiteral(R"(\u4e2d\n)");
    QTest::newRow("a quote") << QStringLiteral(R"(say "hi")");
    QTest::newRow("a control character") << QStringLiteral("bell\a");
    QTest::newRow("nothing to escape") << QStringLiteral(u"C:/temp/表情 ok");
    // An empty text must come out as two quote marks.
    QTest::newRow("empty") << QString();
}

// The writer's quick path for texts, alone and as a record's member, gives
// jsoncpp's bytes.
void TstJsontext::writtenTextsEqualJsoncpp()
{
    QFETCH(QString, text);
    // The expected value is built from the same QString, so both sides start from identical UTF-8
    // bytes.
    const Json::Value expected = CJsonText::toValue(text);
    CJsonCompactWriter alone;
    alone.writeText(text);
    QCOMPARE(alone.toString(), jsoncppCompact(expected));

    CJsonCompactWriter record;
    record.beginObject();
    // The member is written through the record path to check that the quick path gives the same
    // bytes inside an object as it does alone.
    CBodyJson::writeMember(record, "t", 0, text);
    record.endObject();
    Json::Value object(Json::objectValue);
    object["t"] = expected;
    QCOMPARE(record.toString(), jsoncppCompact(object));
}

void TstJsontext::utf8EqualsQt()
{
    // Every code unit alone, then each high surrogate before each kind of
    // follower, and a pair at the very end.
    for (int unit = 0; unit <= 0xffff; ++unit) {
        const QString text { QChar(char16_t(unit)) };
        std::string utf8;
        CJsonText::appendUtf8(utf8, text);
        QCOMPARE(QByteArray::fromStdString(utf8), text.toUtf8());
    }
    // Holds a valid surrogate pair, a lone high surrogate before a letter, a lone low surrogate,
    // the pair for the highest code point, and a lone high surrogate as the very last unit.
    const QString mixed = QStringLiteral(u"a\u00e9\u4e2d") + QChar(0xd83d) + QChar(0xde00) + QChar(0xd800)
                          + QLatin1Char('x') + QChar(0xdc00) + QChar(0xdbff) + QChar(0xdfff) + QChar(0xd83d);
    // Starting from non-empty bytes checks that appendUtf8 appends to the string rather than
    // replacing its content.
    std::string utf8 = "kept";
    CJsonText::appendUtf8(utf8, mixed);
    QCOMPARE(QByteArray::fromStdString(utf8), QByteArray("kept") + mixed.toUtf8());
}

void TstJsontext::plainReaderEqualsJsoncpp_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("message body") << QByteArray(R"({"cl":"#333333","ff":"\u5fae\u8f6f","t":"a\"b\\c\/d\n"})");
    QTest::newRow("spaces everywhere") << QByteArray(" \t\r\n{ \"a\" : [ 1 , -2 , 0 ] , \"b\" : { } } \n");
    QTest::newRow("duplicate keys, the last wins") << QByteArray(R"({"a":1,"b":2,"a":{"c":[true,false,null]}})");
    QTest::newRow("escapes of every kind") << QByteArray(R"(["\b\f\n\r\t\u0000\u001f\u007f\u0080\u07FF\u0800\uFFFF"])");
    QTest::newRow("raw UTF-8 and broken bytes") << QByteArray("{\"\xe4\xb8\xad\":\"\xce\xff\"}");
    // Eighteen digits are accepted here, while the 19-digit row below must be refused.
    QTest::newRow("18 digits") << QByteArray("[999999999999999999,-999999999999999999]");
    QTest::newRow("scalar roots") << QByteArray("\"text\"");
    QTest::newRow("empty containers") << QByteArray("[[],{},[[]]]");
}

// Whatever the plain reader takes, jsoncpp reads to the same values.
void TstJsontext::plainReaderEqualsJsoncpp()
{
    QFETCH(QByteArray, json);
    CJsonLite plain;
    QVERIFY(plain.parse(json.constData(), json.constData() + json.size()));
    Json::Value expected;
    QVERIFY(jsoncppParse(json, expected));
    // On a mismatch, the message shows the plain reader's result as compact text.
    QVERIFY2(toJsonValue(plain.root()) == expected, qPrintable(jsoncppCompact(toJsonValue(plain.root()))));
}

void TstJsontext::plainReaderLeavesTheRestToJsoncpp_data()
{
    QTest::addColumn<QByteArray>("json");
    // What jsoncpp reads in its own way, or refuses.
    QTest::newRow("comment") << QByteArray("{\"a\":1} // note");
    QTest::newRow("trailing comma") << QByteArray("[1,]");
    QTest::newRow("text after the value") << QByteArray("{} x");
    QTest::newRow("fraction") << QByteArray("[1.5]");
    QTest::newRow("exponent") << QByteArray("[1e3]");
    QTest::newRow("minus zero") << QByteArray("[-0]");
    QTest::newRow("leading zero") << QByteArray("[012]");
    // 10^18 fits in 64 bits but has nineteen digits, one more than the plain reader accepts.
    QTest::newRow("19 digits") << QByteArray("[1000000000000000000]");
    QTest::newRow("digits past a 64-bit number") << QByteArray("[-99999999999999999999999999,1]");
    QTest::newRow("surrogate escape") << QByteArray(R"(["\ud83d\ude00"])");
    QTest::newRow("control character") << QByteArray("[\"a\tb\"]");
    QTest::newRow("byte-order mark") << QByteArray("\xef\xbb\xbf{}");
    QTest::newRow("word run on") << QByteArray("[truex]");
    QTest::newRow("bad escape") << QByteArray(R"(["\x"])");
    QTest::newRow("unclosed") << QByteArray(R"({"a":1)");
    QTest::newRow("empty") << QByteArray();
    // One hundred nested arrays are refused, while the shallow nesting in the rows above is
    // accepted.
    QTest::newRow("deep") << QByteArray(QByteArray(100, '[') + QByteArray(100, ']'));
}

void TstJsontext::plainReaderLeavesTheRestToJsoncpp()
{
    QFETCH(QByteArray, json);
    CJsonLite plain;
    QVERIFY(!plain.parse(json.constData(), json.constData() + json.size()));
}

ORVANE_TEST_GUILESS_MAIN(TstJsontext)
#include "tst_jsontext.moc"
