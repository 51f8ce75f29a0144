#include "CDbStatement.h"
#include "CTempUserDb.h"
#include "CTestEnvironment.h"
#include "CTestLog.h"
#include "CTestRunner.h"
#include "DBConnection.h"

#include <QtTest>

namespace {

const QStringList statementSeedNames = {
    QStringLiteral("张三"), QStringLiteral("Zoë Martin"), QStringLiteral("O'Brien"), QStringLiteral("it's"),
    QStringLiteral("its"),  QStringLiteral("50%"),        QStringLiteral("500"),     QStringLiteral("a_b"),
    QStringLiteral("axb"),  QStringLiteral("a/b"),        QStringLiteral("ab"),
};

bool statementCreatePeople()
{
    return CDbStatement(DB::getDataBase(), QStringLiteral("CREATE TABLE people (name TEXT PRIMARY KEY)")).exec();
}

bool statementSavePerson(const QString &name)
{
    return CDbStatement(DB::getDataBase(), QStringLiteral("INSERT INTO people (name) VALUES (?)"), {name})
        .write(DB_FAILURE("DBTest::savePerson(),ERROR:保存失败.name="), name);
}

} // namespace

class TstDbStatement : public QObject
{
    Q_OBJECT

private slots:
    void boundValuesRoundTrip_data();
    void boundValuesRoundTrip();
    void likeKeywordsMatchLiterally_data();
    void likeKeywordsMatchLiterally();
    void readsFallBack();
    void failedWriteLogsOneLine();
    void batch_data();
    void batch();
    void reusedStatementsKeepTheirOwnValues();
    void reusedStatementsSurviveReopening();
    void halfReadStatementBlocksNoWriter();

private:
    CTestEnvironment m_env;
};

void TstDbStatement::boundValuesRoundTrip_data()
{
    QTest::addColumn<QString>("name");

    for (const QString &name : statementSeedNames)
        QTest::newRow(qPrintable(name)) << name;
    QTest::newRow("closing attempt") << "x'); DROP TABLE people; --";
    QTest::newRow("empty") << "";
}

// Whatever a value holds is stored and found as written, and never becomes
// part of the statement.
void TstDbStatement::boundValuesRoundTrip()
{
    QFETCH(QString, name);

    CTempUserDb db;
    QVERIFY(statementCreatePeople());
    QVERIFY(statementSavePerson(name));

    CDbStatement find(DB::getDataBase(), QStringLiteral("SELECT name FROM people WHERE name = ?"), {name});
    QCOMPARE(find.value().toString(), name);
    QCOMPARE(CTempUserDb::queryFile(db.filePath(), QStringLiteral("SELECT name FROM people")), QStringList{name});
}

void TstDbStatement::likeKeywordsMatchLiterally_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QStringList>("found");

    QTest::newRow("percent") << "50%" << QStringList{"50%"};
    QTest::newRow("lone percent") << "%" << QStringList{"50%"};
    QTest::newRow("underscore") << "a_b" << QStringList{"a_b"};
    QTest::newRow("lone underscore") << "_" << QStringList{"a_b"};
    QTest::newRow("escape character") << "a/b" << QStringList{"a/b"};
    QTest::newRow("escape before wildcard") << "/%" << QStringList();
    QTest::newRow("apostrophe") << "it's" << QStringList{"it's"};
    QTest::newRow("chinese") << QStringLiteral("张") << QStringList{QStringLiteral("张三")};
    QTest::newRow("plain part") << "Brien" << QStringList{"O'Brien"};
}

void TstDbStatement::likeKeywordsMatchLiterally()
{
    QFETCH(QString, keyword);
    QFETCH(QStringList, found);

    CTempUserDb db;
    QVERIFY(statementCreatePeople());
    for (const QString &name : statementSeedNames)
        QVERIFY(statementSavePerson(name));

    CDbStatement search(DB::getDataBase(),
                        QStringLiteral("SELECT name FROM people WHERE name LIKE ? ESCAPE '/' ORDER BY name"),
                        {CDbStatement::containsPattern(keyword)});
    const QStringList names = search.rows<QString>([](const QSqlRecord &row) { return row.value(0).toString(); });
    QCOMPARE(names, found);
}

void TstDbStatement::readsFallBack()
{
    CTempUserDb db;
    QVERIFY(statementCreatePeople());
    {
        const QSqlDatabase connection = DB::getDataBase();
        QCOMPARE(CDbStatement(connection, QStringLiteral("SELECT name FROM people")).value("-1"), QVariant("-1"));
        QCOMPARE(CDbStatement(connection, QStringLiteral("SELECT name FROM missing")).value("-1"), QVariant("-1"));
        QVERIFY(CDbStatement(connection, QStringLiteral("SELECT name FROM missing")).records().isEmpty());
        // More values than placeholders: the statement fails rather than
        // running with values out of place.
        QVERIFY(!CDbStatement(connection, QStringLiteral("INSERT INTO people VALUES (?)"), {"a", "b"}).exec());
    }

    DB::closeAllDataBase();
    const QSqlDatabase closed = DB::getDataBase();
    QCOMPARE(CDbStatement(closed, QStringLiteral("SELECT 1")).value(7), QVariant(7));
    QVERIFY(CDbStatement(closed, QStringLiteral("SELECT 1")).records().isEmpty());
}

void TstDbStatement::failedWriteLogsOneLine()
{
    CTestLog log;
    {
        CTempUserDb db;
        QVERIFY(statementCreatePeople());
        QVERIFY(statementSavePerson(QStringLiteral("O'Brien")));
        QVERIFY(!statementSavePerson(QStringLiteral("O'Brien")));
        DB::closeAllDataBase();
        QVERIFY(!statementSavePerson(QStringLiteral("张三")));
    }

    const QStringList lines = log.finishLines();
    QCOMPARE(lines.size(), 2);
    // The source is the operation's own call site, not the helper's.
    QVERIFY2(lines.at(0).contains(QStringLiteral("[ERROR][tst_dbstatement.cpp:")), qPrintable(lines.at(0)));
    QVERIFY2(lines.at(0).contains(QStringLiteral("]: DBTest::savePerson(),ERROR:保存失败.name=O'Brien，数据库错误:")),
             qPrintable(lines.at(0)));
    QVERIFY2(lines.at(0).contains(QStringLiteral("UNIQUE")), qPrintable(lines.at(0)));
    QVERIFY2(lines.at(1).contains(QStringLiteral("ERROR:保存失败.name=张三，数据库错误:")), qPrintable(lines.at(1)));
}

void TstDbStatement::batch_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("stored");

    QTest::newRow("all saved") << QStringList{"a", "b", "c"} << true << QStringList{"a", "b", "c", "z"};
    QTest::newRow("last fails") << QStringList{"a", "b", "z"} << false << QStringList{"z"};
    QTest::newRow("first fails") << QStringList{"z", "a"} << false << QStringList{"z"};
}

// A batch is all or nothing: a failing row takes back the rows before it and
// leaves what was stored earlier.
void TstDbStatement::batch()
{
    QFETCH(QStringList, names);
    QFETCH(bool, ok);
    QFETCH(QStringList, stored);

    CTempUserDb db;
    QVERIFY(statementCreatePeople());
    QVERIFY(statementSavePerson(QStringLiteral("z")));

    const bool result = CDbStatement::runBatch(
        DB::getDataBase(),
        [&] {
            for (const QString &name : names) {
                if (!statementSavePerson(name))
                    return false;
            }
            return true;
        },
        DB_FAILURE("DBTest::savePeople(),ERROR:批量保存失败.count="), QString::number(names.size()));
    QCOMPARE(result, ok);
    QCOMPARE(CTempUserDb::queryFile(db.filePath(), QStringLiteral("SELECT name FROM people ORDER BY name")), stored);

    // The connection is usable again afterwards, outside any transaction.
    QVERIFY(statementSavePerson(QStringLiteral("after")));
    QCOMPARE(CTempUserDb::queryFile(db.filePath(), QStringLiteral("SELECT COUNT(*) FROM people")),
             QStringList{QString::number(stored.size() + 1)});
}

// The same text run again, also while an earlier one is still reading and
// with fewer values than it has places, never mixes up values or cursors.
void TstDbStatement::reusedStatementsKeepTheirOwnValues()
{
    CTempUserDb db;
    QVERIFY(statementCreatePeople());
    for (const QString &name : {QStringLiteral("a"), QStringLiteral("b")})
        QVERIFY(statementSavePerson(name));

    const QString select = QStringLiteral("SELECT name FROM people ORDER BY name");
    CDbStatement outer(DB::getDataBase(), select);
    QVERIFY(outer.exec());
    QStringList pairs;
    while (outer.query().next()) {
        const QStringList inner = CDbStatement(DB::getDataBase(), select).rows<QString>(
            [](const QSqlRecord &row) { return row.value(0).toString(); });
        pairs << outer.query().value(0).toString() + QLatin1Char(':') + inner.join(QLatin1Char(','));
    }
    QCOMPARE(pairs, (QStringList{"a:a,b", "b:a,b"}));

    const QString insertTwo = QStringLiteral("INSERT INTO people (name) VALUES (? || ?)");
    QVERIFY(CDbStatement(DB::getDataBase(), insertTwo, {"c", "d"}).exec());
    // Not "ed" from the value the kept statement held in its second place.
    QVERIFY(!CDbStatement(DB::getDataBase(), insertTwo, {"e"}).exec());
    QCOMPARE(CTempUserDb::queryFile(db.filePath(), select), (QStringList{"a", "b", "cd"}));
}

// Statements kept on a connection are not run on the next one of the same
// name, nor after the connection object was closed and opened again.
void TstDbStatement::reusedStatementsSurviveReopening()
{
    CTempUserDb db;
    QVERIFY(statementCreatePeople());
    QVERIFY(statementSavePerson(QStringLiteral("before")));

    QVERIFY(db.open());
    QVERIFY(statementSavePerson(QStringLiteral("reopened")));

    QSqlDatabase connection = DB::getDataBase();
    connection.close();
    QVERIFY(connection.open());
    QVERIFY(statementSavePerson(QStringLiteral("same object")));
    QCOMPARE(CTempUserDb::queryFile(db.filePath(), QStringLiteral("SELECT name FROM people ORDER BY name")),
             (QStringList{"before", "reopened", "same object"}));
}

// A read stopped after its first row holds no lock once its statement is
// gone, so another thread's write does not wait for it.
void TstDbStatement::halfReadStatementBlocksNoWriter()
{
    CTempUserDb db;
    QVERIFY(statementCreatePeople());
    for (const QString &name : statementSeedNames)
        QVERIFY(statementSavePerson(name));
    QVERIFY(CDbStatement(DB::getDataBase(), QStringLiteral("SELECT name FROM people")).value().isValid());

    // A lock still held would make the writer give up after the busy
    // time-out.
    bool saved = false;
    CTempUserDb::runOnThread([&] { saved = statementSavePerson(QStringLiteral("from a worker")); });
    QVERIFY(saved);
}

ORVANE_TEST_GUILESS_MAIN(TstDbStatement)
#include "tst_dbstatement.moc"
