#include "CJsonField.h"
#include "CJsonText.h"
#include "CTestRunner.h"

#include <QtTest>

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
};

namespace {

Json::Value sample()
{
    Json::Value value;
    CJsonText::parse(QStringLiteral(
                         R"({"s":"text","n":"12","i":42,"neg":-7,"big":5000000000,)"
                         R"("r":2.75,"b":true,"f":false,"o":{"k":1},"a":[1,"x",true],"z":null})"),
                     value);
    return value;
}

} // namespace

void TstJsontext::readsNeverThrow_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("number");
    QTest::addColumn<qint64>("number64");
    QTest::addColumn<bool>("flag");

    // A text is never taken for a number; numbers and flags give their text.
    QTest::newRow("string") << "s" << "text" << 0 << qint64(0) << false;
    QTest::newRow("digits in a string") << "n" << "12" << 0 << qint64(0) << false;
    QTest::newRow("int") << "i" << "42" << 42 << qint64(42) << true;
    QTest::newRow("negative") << "neg" << "-7" << -7 << qint64(-7) << true;
    QTest::newRow("beyond int") << "big" << "5000000000" << 0 << qint64(5000000000) << true;
    QTest::newRow("real") << "r" << "2.75" << 2 << qint64(2) << true;
    QTest::newRow("true") << "b" << "true" << 1 << qint64(1) << true;
    QTest::newRow("false") << "f" << "false" << 0 << qint64(0) << false;
    QTest::newRow("object") << "o" << "" << 0 << qint64(0) << false;
    QTest::newRow("array") << "a" << "" << 0 << qint64(0) << false;
    QTest::newRow("null") << "z" << "" << 0 << qint64(0) << false;
    QTest::newRow("missing") << "nothing" << "" << 0 << qint64(0) << false;
}

void TstJsontext::readsNeverThrow()
{
    QFETCH(QString, key);
    const Json::Value value = sample();
    const QByteArray name = key.toUtf8();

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
    QVERIFY(CJsonField::member(array, "k").isNull());
    QVERIFY(!CJsonField::has(Json::Value("text"), "k"));
    QCOMPARE(CJsonField::text(Json::Value(7), "k"), QString());
}

void TstJsontext::textList()
{
    const Json::Value value = sample();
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
    Json::Value value(42);
    QVERIFY(!CJsonText::parse(text, value));
    QVERIFY(value.isNull());
}

void TstJsontext::compactShape()
{
    Json::Value value;
    CJsonText::parse(QStringLiteral(R"({ "b" : "中文", "a" : [1, 2], "c" : {} })"), value);
    QCOMPARE(CJsonText::writeCompact(value), QStringLiteral(R"({"a":[1,2],"b":"中文","c":{}})"));

    Json::Value again;
    QVERIFY(CJsonText::parse(CJsonText::writeCompact(value), again));
    QCOMPARE(CJsonText::writeCompact(again), CJsonText::writeCompact(value));
}

void TstJsontext::styledShape()
{
    Json::Value value;
    CJsonText::parse(QStringLiteral(R"({"favoriteType":1,"content":{"t":"x"},"list":[1,2]})"),
                     value);
    QCOMPARE(CJsonText::writeStyled(value),
             QStringLiteral("{\n"
                            "   \"content\" : {\n"
                            "      \"t\" : \"x\"\n"
                            "   },\n"
                            "   \"favoriteType\" : 1,\n"
                            "   \"list\" : [ 1, 2 ]\n"
                            "}\n"));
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

ORVANE_TEST_GUILESS_MAIN(TstJsontext)
#include "tst_jsontext.moc"
