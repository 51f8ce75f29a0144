/*
 * Exercises the monitor-log client against a local HTTP test server: record text forms, form
 * payloads and their MD5 signs, secret masking, the single upload object, the batching logger, the
 * front end and the XML file that keeps failed uploads. Before each test, init resets the server's
 * replies and recorded requests and deletes the failed-upload folder, so request counts and file
 * contents belong to that test alone. initTestCase writes an allurl.ini that points every upload
 * endpoint at the server and leaves the sign key unset. To cause a failure, a test sets a 500 or
 * delayed reply on a path, then reads back what the server received or what the file kept.
 */
#include "CGlobalData.h"
#include "CMonitorBatch.h"
#include "CMonitorCrashData.h"
#include "CMonitorCustomBatch.h"
#include "CMonitorCustomData.h"
#include "CMonitorFailedUploadFile.h"
#include "CMonitorLogApi.h"
#include "CMonitorLogger.h"
#include "CMonitorPayload.h"
#include "CMonitorPerfData.h"
#include "CMonitorRunData.h"
#include "CMonitorSecretMask.h"
#include "CMonitorSystemProbe.h"
#include "CProcessStats.h"
#include "CTestEnvironment.h"
#include "CTestHttpServer.h"
#include "CTestRunner.h"
#include "CUrlInfo.h"
#include "HttpMonitorData.h"
#include "HttpMonitorLog.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDomDocument>
#include <QLockFile>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include <memory>

namespace {

using Reply = CTestHttpServer::Reply;

// The secret the client signs with unless allurl.ini names another.
const char DEFAULT_SECRET[] = "Qm7Lr2Vx9";

// Upload paths the client reads from allurl.ini; useSigningSecret binds each one to the test
// server, so requests can be counted per kind: system data, batches, crashes and custom records.
const QString SAMPLING_PATH = QStringLiteral("/httpSampling.gif");
const QString BATCH_PATH = QStringLiteral("/perfSDK.gif");
const QString CRASH_PATH = QStringLiteral("/crashSDK.gif");
const QString CUSTOM_PATH = QStringLiteral("/customSDK.gif");

// Lower-case hex MD5 of raw bytes, the form every sign is compared in.
QString md5(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

// Expected sign of data under the default secret: MD5 over the data's Latin-1 bytes with the
// secret appended. It only matches while allurl.ini names no key.
QString signatureOf(const QString &data)
{
    return md5(data.toLatin1() + DEFAULT_SECRET);
}

// Percent-encodes text the way payload values are expected to appear: unreserved characters stay,
// and everything else, '|' and '%' included, becomes %XX of its UTF-8 bytes.
QString encoded(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

// The decoded values of a form body by name.
QMap<QString, QString> formValues(const QByteArray &body)
{
    QMap<QString, QString> values;
    // Splitting on '&' works because values arrive percent-encoded, so a literal '&' in data shows
    // up as %26. A repeated name keeps its last value, since QMap::insert replaces it, and '+' is
    // not turned into a space.
    for (const QByteArray &pair : body.split('&')) {
        const int equals = pair.indexOf('=');
        values.insert(QString::fromLatin1(pair.left(equals)),
                      QUrl::fromPercentEncoding(pair.mid(equals + 1)));
    }
    return values;
}

// A complete HTTP record with fixed length, end time and reply size. Its begin time is the moment
// of construction, and the status decides whether the logger treats it as an error record.
HttpMonitorData httpRecord(const QString &url, const QString &status)
{
    HttpMonitorData record;
    record.setUrl(url);
    record.setStatusCode(status);
    record.setLength(QStringLiteral("12"));
    record.setEndTime(QStringLiteral("12"));
    record.setReplySize(5);
    return record;
}


// Collects every MonitorLog element under the root of the failed-upload file. A missing, empty or
// unparsable file gives an empty list, so "no entries" and "no usable file" read the same here.
QList<QDomElement> fileEntries(const QString &path)
{
    QDomDocument document;
    QList<QDomElement> found;
    if (!document.setContent(CTestEnvironment::readFile(path)))
        return found;
    for (QDomElement entry = document.documentElement().firstChildElement(QStringLiteral("MonitorLog"));
         !entry.isNull(); entry = entry.nextSiblingElement(QStringLiteral("MonitorLog")))
        found.append(entry);
    return found;
}

// Builds an item for CMonitorFailedUploadFile; asynchronous is left at the type's default, and
// failFileFormat sets it to false where it matters.
CMonitorUploadItem uploadItem(const QString &sign, const QString &body, const QString &url)
{
    CMonitorUploadItem item;
    item.sign = sign;
    item.body = body;
    item.url = url;
    return item;
}

// A failed-upload file of count entries "sign<i>", written as another run
// of the client left it.
QByteArray failFileContent(int count)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<MonitorLogs>\n";
    // Entries get the signs sign0 up to sign(count-1), so none of them matches the sign of an
    // upload the test itself adds; failFileEntryLimit relies on this to tell its own entry apart.
    for (int i = 0; i < count; ++i)
        xml += "    <MonitorLog sign=\"sign" + QByteArray::number(i) + "\" logData=\"body"
            + QByteArray::number(i) + "\" url=\"http://127.0.0.1:9/x\" Async=\"1\"/>\n";
    return xml + "</MonitorLogs>\n";
}

// Process-statistics backend with fixed figures, installed through CProcessStats::setBackend so a
// run record can be built without reading the real process. Each CPU query advances process time
// by 5,000,000 units of 100 ns (half a second), and each wall-clock query advances wall time by a
// full second.
class FixedProcessStats : public CProcessStats::Backend
{
public:
    bool processCpuTime(qint64, quint64 &cpuTime100ns) override
    {
        cpuTime100ns = m_cpu += 5000000;
        return true;
    }
    quint64 wallTime100ns() override { return m_wall += 10000000; }
    int processorCount() override { return 1; }
    // These memory figures come back unchanged as the run record's total and process memory fields
    // in runRecordFromProcessStats.
    quint64 totalPhysicalMemoryKb() override { return 8388608; }
    quint32 processMemoryKb() override { return 123456; }

private:
    // Running totals in 100 ns units. They start at zero and only grow, so two successive samples
    // always differ.
    quint64 m_cpu = 0;
    quint64 m_wall = 0;
};

} // namespace

// Qt Test fixture. The private slots run in declaration order, with init before each one and
// cleanup after it. Each _data slot supplies table rows to the slot of the same name without the
// suffix.
class TstMonitorlog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // Records and their text forms.
    void httpRecordStartsWithItsConstructionTime();
    void httpRecordText();
    void clearErrorKeepsTheRest();
    void customFieldEncoding_data();
    void customFieldEncoding();
    void customRecordText();
    void fixedShapeRecordTexts();
    void systemRecordOfFreshLogger();
    void localIpAddressRule_data();
    void localIpAddressRule();
    void runRecordFromProcessStats();

    // Payloads and signatures.
    void emptyBatchPayload();
    void batchLengthGrowsByEncodedRecord();
    void customPartIsEncodedTwice();
    void signatureCoversDataBeforeEncoding();
    void signingSecretComesFromSetting();
    void crashPayload();

    // Credentials never reach a record.
    void maskText_data();
    void maskText();
    void secretKeyNames_data();
    void secretKeyNames();
    void maskedCustomFields();
    void serverReceivesMaskedBodies();

    // The upload client.
    void uploadResult_data();
    void uploadResult();
    void timeoutIsReportedOnce();
    void synchronousUploadSignalsBeforeReturning();

    // The logger.
    void thirtiethRecordSendsTheBatch();
    void encodedLengthSendsTheBatch();
    void errorRecords_data();
    void errorRecords();
    void thirtiethErrorRecordMakesNoCustomRecord();
    void batchesSharingOneSignBothArrive();
    void failedUploadIsStoredAndResentAfterSuccess();
    void retryFailuresCountPerItem();
    void retriedUploadIsGivenUpAfterThreeFailures();
    void timedOutUploadIsStoredOnce();
    void switchedOffDropsRecordsButStillSends();
    void flushAllSendsBeforeReturning();
    void recordsArrivingDuringFlushAreKept();
    void crashAndSystemUploads();
    void frontEndKeepsItsFirstLogger();
    void frontEndTakesHttpRecordsFromAnyThread();

    // The failed-upload file.
    void failFileEntryLimit_data();
    void failFileEntryLimit();
    void failFileEmptyFileStartsAfresh();
    void failFileDuplicateSigns();
    void failFileFormat();
    void failFileWaitsForOtherProcessLock();

private:
    // Path of the shared failed-upload file, from a file object built with no argument;
    // failFileFormat pins this to FailMonitorLog/failMonitorLog.xml under the app-local data
    // folder.
    QString failFilePath() const { return CMonitorFailedUploadFile().filePath(); }
    // Writes raw bytes over the failed-upload file, creating its folder first, to stage what an
    // earlier run would have left behind.
    void writeFailFile(const QByteArray &content) const;
    // Rewrites allurl.ini with every endpoint on the test server. An empty secret leaves out the
    // sign key, so the default secret applies.
    void useSigningSecret(const QString &secret);
    // Runs until the logger has no upload on its way or waiting.
    bool waitUntilIdle(const CMonitorLogger &logger, int timeoutMs = 5000);

    // Test environment whose files, such as program/allurl.ini, are written with writeFile and
    // read back with readFile.
    CTestEnvironment m_env;
    // One server serves the whole run. init resets its replies and recorded requests, so each test
    // sees only its own traffic.
    CTestHttpServer m_server;
    // Path of the allurl.ini last written by useSigningSecret.
    QString m_allUrlPath;
};

void TstMonitorlog::initTestCase()
{
    // Both must succeed before anything else, because every upload test posts to this server at
    // the paths written into the ini file next.
    QVERIFY(m_env.isValid());
    QVERIFY(m_server.start());
    useSigningSecret(QString());
}

void TstMonitorlog::init()
{
    // Replies set by the previous test must not leak into this one. The default "ok" reply makes
    // uploads succeed unless a test sets another.
    m_server.clearReplies();
    m_server.clearRequests();
    m_server.setDefaultReply(Reply::text("ok"));
    // Deleting the folder drops uploads stored by earlier tests. Left in place, they would be
    // resent after a success and would change the file's entry counts.
    QDir(CMonitorFailedUploadFile().folderPath()).removeRecursively();
}

void TstMonitorlog::cleanup()
{
    // Let uploads of a finished test end before the next one counts requests.
    QTest::qWait(20);
}

void TstMonitorlog::useSigningSecret(const QString &secret)
{
    // These key names route each upload kind to its path on the server; a different key would send
    // that kind somewhere other than the path a test waits on.
    QByteArray ini = "[logupload]\n";
    ini += "monitorSmapling=" + m_server.url(SAMPLING_PATH).toLatin1() + "\n";
    ini += "monitorPerf=" + m_server.url(BATCH_PATH).toLatin1() + "\n";
    ini += "monitorCrash=" + m_server.url(CRASH_PATH).toLatin1() + "\n";
    ini += "motitorCustom=" + m_server.url(CUSTOM_PATH).toLatin1() + "\n";
    // With no key line the client falls back to DEFAULT_SECRET, and signingSecretComesFromSetting
    // checks both cases.
    if (!secret.isEmpty())
        ini += "monitorSignKey=" + secret.toLatin1() + "\n";
    m_allUrlPath = m_env.writeFile(QStringLiteral("program/allurl.ini"), ini);
    // Points the client at the new file. signingSecretComesFromSetting shows that a new key takes
    // effect on the very next signature.
    CUrlInfo::setFilePath(m_allUrlPath);
}

void TstMonitorlog::writeFailFile(const QByteArray &content) const
{
    QDir().mkpath(CMonitorFailedUploadFile().folderPath());
    QFile file(failFilePath());
    // On failure QVERIFY records it and returns from this void helper, while the calling test
    // carries on. Truncate drops earlier content, so the given bytes become the whole file.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

bool TstMonitorlog::waitUntilIdle(const CMonitorLogger &logger, int timeoutMs)
{
    // Polls while processing events, so queued and in-flight uploads can finish. Returns false if
    // either count is still non-zero once timeoutMs has passed, 5000 ms by default.
    return QTest::qWaitFor(
        [&] { return logger.getQueuedUploadCount() == 0 && logger.getUploadsInFlight() == 0; },
        timeoutMs);
}

// ---------------------------------------------------------------- records

void TstMonitorlog::httpRecordStartsWithItsConstructionTime()
{
    const QDateTime before = QDateTime::currentDateTime().addMSecs(-1);
    const HttpMonitorData record;
    const QDateTime stamped =
        QDateTime::fromString(record.getBeginTime(), QStringLiteral("yyyyMMddhhmmsszzz"));
    // yyyyMMddhhmmsszzz is 4+2+2+2+2+2+3 = 17 characters, so the size check confirms the whole
    // format, milliseconds included.
    QCOMPARE(record.getBeginTime().size(), 17);
    QVERIFY(stamped >= before && stamped <= QDateTime::currentDateTime());
    QVERIFY(record.getUrl().isEmpty());
    QVERIFY(record.getStatusCode().isEmpty());
    QVERIFY(record.getRequestBody().isEmpty());
    QVERIFY(record.getResCode().isEmpty());
}

void TstMonitorlog::httpRecordText()
{
    HttpMonitorData record;
    record.setBeginTime(QStringLiteral("20240102030405006"));
    // An untouched record still gives nine fields: the begin time, then eight empty ones, joined
    // by eight '|'.
    QCOMPARE(record.toText(), QStringLiteral("20240102030405006||||||||"));

    record.setUrl(QStringLiteral("http://h/p"));
    // The status is set from an int here and from a string elsewhere; either way it comes out as
    // the same text field.
    record.setStatusCode(500);
    record.setEndTime(QStringLiteral("40"));
    record.setLength(QStringLiteral("40"));
    record.setReplySize(17);
    record.setErrorString(QStringLiteral("boom"));
    record.setErrorCode(3);
    record.setRequestBody(QStringLiteral("a=1"));
    // The expected text has nine fields in this order: begin time, URL, an empty third field,
    // status, the two 40s of end time and length, reply size, error string and error code.
    record.setResCode(QStringLiteral("9"));
    // Request body and result code stay out of the text form.
    QCOMPARE(record.toText(), QStringLiteral("20240102030405006|http://h/p||500|40|40|17|boom|3"));
}

void TstMonitorlog::clearErrorKeepsTheRest()
{
    // A 404 with an error set, so clearError can be checked against fields on both sides of the
    // error pair.
    HttpMonitorData record = httpRecord(QStringLiteral("http://h/p"), QStringLiteral("404"));
    record.setErrorString(QStringLiteral("gone"));
    record.setErrorCode(QStringLiteral("203"));
    record.setResCode(QStringLiteral("17"));
    const QString begin = record.getBeginTime();
    record.clearError();
    QVERIFY(record.getErrorString().isEmpty());
    QVERIFY(record.getErrorCode().isEmpty());
    QCOMPARE(record.getStatusCode(), QStringLiteral("404"));
    QCOMPARE(record.getResCode(), QStringLiteral("17"));
    QCOMPARE(record.getBeginTime(), begin);
    QCOMPARE(record.getLength(), QStringLiteral("12"));
}

void TstMonitorlog::customFieldEncoding_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("field");

    // Each row gives key, value and type, which become key:value:type. Only the value is
    // percent-encoded, as the row "key as it is" shows by keeping its blank.
    QTest::newRow("blank") << "k" << "a b" << "S" << "k:a%20b:S";
    QTest::newRow("colon") << "k" << ":" << "S" << "k:%3A:S";
    QTest::newRow("empty value") << "SN" << "" << "S" << "SN::S";
    QTest::newRow("key as it is") << "a b" << "x" << "S" << "a b:x:S";
    // Every separator the record and payload formats use is encoded, '%' itself included as %25,
    // so a value holding them cannot split the field.
    QTest::newRow("separators") << "k" << "|#@$&=%" << "S" << "k:%7C%23%40%24%26%3D%25:S";
    QTest::newRow("unreserved") << "k" << "Az09-._~" << "S" << "k:Az09-._~:S";
    // A non-ASCII value is encoded from its UTF-8 bytes: this one character becomes three %XX
    // groups.
    QTest::newRow("utf-8") << "k" << QStringLiteral("中") << "S" << "k:%E4%B8%AD:S";
    QTest::newRow("time") << "BeginTime" << "20240102030405006" << "T"
                          << "BeginTime:20240102030405006:T";
}

void TstMonitorlog::customFieldEncoding()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, type);
    QFETCH(QString, field);
    CMonitorCustomData record;
    record.addField(key, value, type);
    // addField stores the already encoded text, so getFields shows the field exactly as it is
    // sent.
    QCOMPARE(record.getFields(), QStringList { field });
}

void TstMonitorlog::customRecordText()
{
    CMonitorCustomData record;
    record.setTimeStamp(QStringLiteral("T"));
    record.setName(QStringLiteral("biz"));
    record.setKind(QStringLiteral("HttpCustom"));
    // Time stamp, name and kind come first. With no fields, the record ends in a trailing '|'
    // before an empty fourth part.
    QCOMPARE(record.toText(), QStringLiteral("T|biz|HttpCustom|"));

    record.addField(QStringLiteral("SN"), QString(), QStringLiteral("S"));
    record.addField(QStringLiteral("Url"), QStringLiteral("x"), QStringLiteral("S"));
    // addNumberField writes the number as decimal text and keeps the minus sign. Fields are joined
    // by #$#, and an empty value still keeps both colons.
    record.addNumberField(QStringLiteral("Length"), -42, QStringLiteral("D"));
    QCOMPARE(record.toText(), QStringLiteral("T|biz|HttpCustom|SN::S#$#Url:x:S#$#Length:-42:D"));

    // startClock records a start time that clearFields leaves alone, so a record can be refilled
    // without losing its timing.
    record.startClock();
    const qint64 start = record.startMs();
    record.clearFields();
    QCOMPARE(record.toText(), QStringLiteral("T|biz|HttpCustom|"));
    QCOMPARE(record.startMs(), start);
}

void TstMonitorlog::fixedShapeRecordTexts()
{
    // Perf records always have six fields. With none given, five '|' join six empty ones, and
    // values beyond the sixth are dropped.
    QCOMPARE(CMonitorPerfData().toText(), QStringLiteral("|||||"));
    QCOMPARE(CMonitorPerfData({ "a", "b", "c", "d", "e", "f", "dropped" }).toText(),
             QStringLiteral("a|b|c|d|e|f"));
    // A crash record is its two parts joined by one '|'.
    QCOMPARE(CMonitorCrashData(QStringLiteral("a"), QStringLiteral("b")).toText(),
             QStringLiteral("a|b"));

    CMonitorRunData run;
    run.setSampleTime(QStringLiteral("t"));
    run.setSecondRunText(QStringLiteral("s"));
    run.setExitTime(QStringLiteral("x"));
    run.setCpuUsage(QStringLiteral("3"));
    run.setTotalMemoryKb(QStringLiteral("4"));
    run.setProcessMemoryKb(QStringLiteral("5"));
    // A run record has seven fields. The fourth has no setter here and stays empty, which
    // runRecordFromProcessStats also expects.
    QCOMPARE(run.toText(), QStringLiteral("t|s|x||3|4|5"));
}

void TstMonitorlog::systemRecordOfFreshLogger()
{
    // A fresh logger already has a system record of 23 '|'-separated fields, only some of them
    // filled.
    CMonitorLogger logger;
    QStringList texts = logger.getSystemData().toText().split(QLatin1Char('|'));
    QCOMPARE(texts.size(), 23);
    QCOMPARE(texts.at(0), QStringLiteral("OrvaneIM_PC"));
    QCOMPARE(texts.at(2), QStringLiteral("PC"));
    QCOMPARE(texts.at(3), QStringLiteral("制造商未知"));
    // Field 5 is filled from the machine, so only its presence can be checked.
    QVERIFY(!texts.at(4).isEmpty());
    QCOMPARE(texts.at(5), QStringLiteral("硬件设备类型未知"));
    QCOMPARE(texts.at(14), QStringLiteral("2016.07"));
    // Every other field must be empty; QVERIFY2 names a failing field by its 1-based number.
    for (int unused : { 1, 8, 9, 10, 11, 12, 13, 15, 16, 17, 18, 19, 20, 21, 22 })
        QVERIFY2(texts.at(unused).isEmpty(), qPrintable(QString::number(unused + 1)));

    // The SN lands in field 13 (index 12) and the time stamp in field 2 (index 1); the field count
    // stays 23.
    logger.setSN(QStringLiteral("sn-1"));
    logger.setTimeStamp(QStringLiteral("20240102030405006"));
    texts = logger.getSystemData().toText().split(QLatin1Char('|'));
    QCOMPARE(texts.size(), 23);
    QCOMPARE(texts.at(12), QStringLiteral("sn-1"));
    QCOMPARE(texts.at(1), QStringLiteral("20240102030405006"));
    QCOMPARE(logger.getSN(), QStringLiteral("sn-1"));
}

void TstMonitorlog::localIpAddressRule_data()
{
    QTest::addColumn<bool>("hasLanAdapter");
    QTest::addColumn<QStringList>("addresses");
    QTest::addColumn<QString>("expected");

    const QStringList mixed { "", "::1", "127.0.0.1", "fe80::1", "10.1.2.3", "192.168.0.9" };
    QTest::newRow("first usable IPv4") << true << mixed << "10.1.2.3";
    // Without a local-area adapter no address is picked, whatever the list holds.
    QTest::newRow("no local-area adapter") << false << mixed << "";
    QTest::newRow("only loopback and IPv6") << true << QStringList { "127.0.0.1", "::1" } << "";
}

void TstMonitorlog::localIpAddressRule()
{
    QFETCH(bool, hasLanAdapter);
    QFETCH(QStringList, addresses);
    QFETCH(QString, expected);
    QList<QHostAddress> hostAddresses;
    for (const QString &address : addresses)
        hostAddresses.append(QHostAddress(address));
    QCOMPARE(CMonitorSystemProbe::pickLocalIpAddress(hasLanAdapter, hostAddresses), expected);

    // Adapter names are matched by their text: the two connection names above count, while Wi-Fi
    // and Ethernet do not.
    QVERIFY(CMonitorSystemProbe::isLanAdapterName(QStringLiteral("本地连接")));
    QVERIFY(CMonitorSystemProbe::isLanAdapterName(QStringLiteral("Local Area Connection")));
    QVERIFY(!CMonitorSystemProbe::isLanAdapterName(QStringLiteral("Wi-Fi")));
    QVERIFY(!CMonitorSystemProbe::isLanAdapterName(QStringLiteral("Ethernet")));
}

void TstMonitorlog::runRecordFromProcessStats()
{
    FixedProcessStats stats;
    // The stub is in place only while makeRunRecord runs, and setBackend(nullptr) removes it
    // before any later test.
    CProcessStats::setBackend(&stats);
    CProcessStats::resetSamples();
    const CMonitorRunData run =
        CMonitorSystemProbe::makeRunRecord(QStringLiteral("second"), QStringLiteral("exit"));
    CProcessStats::setBackend(nullptr);

    const QStringList texts = run.toText().split(QLatin1Char('|'));
    QCOMPARE(texts.size(), 7);
    // Field 1 is the 17-character time stamp of the sample, and field 4 stays empty. Field 5, the
    // CPU usage, is only checked to be a number, because its value depends on how the samples are
    // taken.
    QCOMPARE(texts.at(0).size(), 17);
    QCOMPARE(texts.at(1), QStringLiteral("second"));
    QCOMPARE(texts.at(2), QStringLiteral("exit"));
    QVERIFY(texts.at(3).isEmpty());
    bool isNumber = false;
    texts.at(4).toInt(&isNumber);
    QVERIFY(isNumber);
    QCOMPARE(texts.at(5), QStringLiteral("8388608"));
    QCOMPARE(texts.at(6), QStringLiteral("123456"));
}

// ---------------------------------------------------------------- payloads

void TstMonitorlog::emptyBatchPayload()
{
    CMonitorBatch batch;
    // 69 is the length of the empty payload: "run_data=&http_data=&perf_data=&sign=" is 37
    // characters, and the hex MD5 sign adds 32.
    QCOMPARE(batch.length(), 69);
    // With no run records the signed text is empty, so the sign is the MD5 of the secret alone.
    const QString emptySign = md5(DEFAULT_SECRET);
    QCOMPARE(batch.toPayload(), "run_data=&http_data=&perf_data=&sign=" + emptySign);

    // clear must return both the length and the payload to the empty state, which the logger's
    // batch also shows after each send in thirtiethRecordSendsTheBatch.
    batch.addHttp(httpRecord(QStringLiteral("u"), QStringLiteral("200")));
    QVERIFY(batch.length() > 69);
    batch.clear();
    QCOMPARE(batch.length(), 69);
    QCOMPARE(batch.toPayload(), "run_data=&http_data=&perf_data=&sign=" + emptySign);
}

void TstMonitorlog::batchLengthGrowsByEncodedRecord()
{
    // encode escapes the separator characters: '|' becomes %7C, '#' becomes %23 and '@' becomes
    // %40.
    QCOMPARE(CMonitorPayload::encode(QStringLiteral("a|b#@#")), QStringLiteral("a%7Cb%23%40%23"));

    CMonitorBatch batch;
    // "a|b||||" and "#@#" encode to 26 characters.
    batch.addPerf(CMonitorPerfData({ "a", "b" }));
    // A perf record with two values still has six fields, "a|b||||". Encoded, that is 17
    // characters (two letters and five %7C), and the encoded "#@#" adds 9.
    QCOMPARE(batch.length(), 69 + 26);

    CMonitorRunData run;
    run.setSampleTime(QStringLiteral("r"));
    // Only the run data is signed, in its raw form: the sign below covers "r||||||" and not the
    // HTTP or perf parts.
    batch.addRun(run);
    HttpMonitorData http;
    http.setBeginTime(QStringLiteral("h"));
    batch.addHttp(http);
    const QString payload = batch.toPayload();
    // The parts come in the order run, http, perf, sign, and each value is encoded once.
    QCOMPARE(payload,
             "run_data=" + encoded(QStringLiteral("r||||||")) + "&http_data="
                 + encoded(QStringLiteral("h||||||||")) + "&perf_data="
                 + encoded(QStringLiteral("a|b||||")) + "&sign="
                 + signatureOf(QStringLiteral("r||||||")));
    // signOf reads the sign back out of a finished payload.
    QCOMPARE(CMonitorPayload::signOf(payload), signatureOf(QStringLiteral("r||||||")));
}

void TstMonitorlog::customPartIsEncodedTwice()
{
    CMonitorCustomData first;
    first.setTimeStamp(QStringLiteral("1"));
    first.addField(QStringLiteral("k"), QStringLiteral("a b"), QStringLiteral("S"));
    CMonitorCustomData second;
    second.setTimeStamp(QStringLiteral("2"));

    CMonitorCustomBatch batch;
    QVERIFY(batch.isEmpty());
    batch.add(first);
    batch.add(second);
    // Custom records are joined by #@#, with field values already encoded once. This whole text is
    // encoded again for the payload, while the sign covers it before that second pass.
    const QString records = QStringLiteral("1|||k:a%20b:S#@#2|||");
    QCOMPARE(batch.toPayload(),
             "custom_data=" + encoded(records) + "&sign=" + signatureOf(records));
    // The blank that became %20 inside the field is %2520 on the wire, because the second pass
    // encodes the '%'.
    QVERIFY(batch.toPayload().contains(QLatin1String("a%2520b")));
}

void TstMonitorlog::signatureCoversDataBeforeEncoding()
{
    QCOMPARE(CMonitorPayload::md5Hex(QString()), md5(QByteArray()));
    // Characters outside Latin-1 enter the digest as "?".
    QCOMPARE(CMonitorPayload::md5Hex(QStringLiteral("制造x")), md5("??x"));
    // é lies inside Latin-1, so it enters the digest as the single byte 0xE9 rather than as UTF-8.
    QCOMPARE(CMonitorPayload::md5Hex(QStringLiteral("é")), md5("\xe9"));
    QCOMPARE(CMonitorPayload::signature(QStringLiteral("a|b")), md5(QByteArray("a|b") + DEFAULT_SECRET));
    QCOMPARE(CMonitorPayload::signedPart(QStringLiteral("x"), QStringLiteral("a|b")),
             "x=a%7Cb&sign=" + md5(QByteArray("a|b") + DEFAULT_SECRET));
    // With several sign pairs, signOf returns the value of the last one; with none, it returns an
    // empty string.
    QCOMPARE(CMonitorPayload::signOf(QStringLiteral("a=1&sign=x&b=2&sign=abc")), QStringLiteral("abc"));
    QCOMPARE(CMonitorPayload::signOf(QStringLiteral("a=1")), QString());
}

void TstMonitorlog::signingSecretComesFromSetting()
{
    // The configured key is read when signing, so switching the ini file changes the next
    // signature. The default is restored before comparing, so a failed check cannot leave the
    // other key in place for later tests.
    useSigningSecret(QStringLiteral("Other0Key"));
    const QString configured = CMonitorPayload::signature(QStringLiteral("data"));
    useSigningSecret(QString());
    QCOMPARE(configured, md5("dataOther0Key"));
    QCOMPARE(CMonitorPayload::signature(QStringLiteral("data")), md5(QByteArray("data") + DEFAULT_SECRET));
}

void TstMonitorlog::crashPayload()
{
    const CMonitorCrashData crash(QStringLiteral("dump"), QStringLiteral("a&b"));
    // The crash data "dump|a&b" is encoded once, with '&' as %26 so it cannot end the value, and
    // it is signed before encoding.
    QCOMPARE(crash.toPayload(),
             "crash_data=dump%7Ca%26b&sign=" + signatureOf(QStringLiteral("dump|a&b")));
}

// ---------------------------------------------------------------- masking

void TstMonitorlog::maskText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // A secret value runs up to the next '&' that starts another key=value pair, so blanks, ';'
    // and quotes inside it are masked along with it.
    QTest::newRow("password change")
        << "userId=u1&passwd=old pw&newpass=n;e\"w&x=1" << "userId=u1&passwd=***&newpass=***&x=1";
    QTest::newRow("ampersand inside a password")
        << "password=ab&cd&next=1" << "password=***&next=1";
    QTest::newRow("password last") << "a=1&pwd=secret" << "a=1&pwd=***";
    // In a URL the secret query pairs are masked, while the address before '?' and ordinary pairs
    // stay.
    QTest::newRow("url query") << "https://h/p?x=1&token=t0k&ticket=ST-9"
                               << "https://h/p?x=1&token=***&ticket=***";
    // No '&' follows the first secret cookie, so its masked value runs to the end and the IMTGC
    // pair goes with it. A plain cookie in front of a secret one stays, as the next row shows.
    QTest::newRow("sign-on cookies") << "Cookie: imAuthId=abc; IMTGC=def"
                                     << "Cookie: imAuthId=***";
    QTest::newRow("cookie after a plain one") << "lang=zh; im_ids_r_me=xyz" << "lang=zh; im_ids_r_me=***";
    // A percent-encoded key is matched by its decoded name but written back exactly as it came.
    QTest::newRow("encoded key") << "pass%77ord=abc" << "pass%77ord=***";
    QTest::newRow("case") << "NewPassword=abc&AccessToken=def" << "NewPassword=***&AccessToken=***";
    QTest::newRow("signed url") << "https://s/o.txt?KeyId=K&Expires=1&Signature=Hq8%3D"
                                << "https://s/o.txt?KeyId=K&Expires=1&Signature=***";
    // In JSON only the value is replaced. A quoted string keeps its quotes, escaped quotes inside
    // it included, and a bare number becomes a bare ***.
    QTest::newRow("json") << R"({"pwd":"x\"y","name":"n","token": 123})"
                          << R"({"pwd":"***","name":"n","token": ***})";
    // passport is not a secret name, and URL characters in a value do not matter, so the text
    // passes through unchanged.
    QTest::newRow("nothing secret") << "passport=https://p/ids&name=a" << "passport=https://p/ids&name=a";
    QTest::newRow("plain text") << "no pairs here" << "no pairs here";
}

void TstMonitorlog::maskText()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(CMonitorSecretMask::maskText(text), expected);
}

void TstMonitorlog::secretKeyNames_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("secret");

    // Names that count as secret in any letter case, with prefixes or suffixes, with separators
    // such as '_' or '-', or percent-encoded as api%5Fkey.
    const QStringList secrets {
        "Authorization", "authorization", "Proxy-Authorization", "AUTHORISATION", "auth", "X-Auth", "OAuth",
        "bearer", "Bearer", "session", "Session", "userSession", "sessionId", "sessionID", "session_id",
        "session-id", "SESSIONID", "sessid", "JSESSIONID", "PHPSESSID", "apiKey", "api_key", "api-key",
        "APIKey", "X-API-Key", "apikey", "api%5Fkey", "credential", "credentials", "clientCredentials",
        "cookie", "Set-Cookie", "client_secret",
    };
    // Ordinary names that merely hold one of the short words.
    const QStringList ordinary {
        "author", "authorName", "authType", "auths", "authority", "sessionCount", "sessionGroup",
        "session_set", "sessionIdList", "possession", "apiVersion", "apiKeyCount", "keyId", "userId",
    };
    // Each key becomes a row named after itself, so a failure names the key.
    for (const QString &key : secrets)
        QTest::newRow(qPrintable(key)) << key << true;
    for (const QString &key : ordinary)
        QTest::newRow(qPrintable(key)) << key << false;
}

// One rule for every place a key appears: form pairs, JSON members and the
// fields of custom records.
void TstMonitorlog::secretKeyNames()
{
    QFETCH(QString, key);
    QFETCH(bool, secret);
    const QString value = QStringLiteral("v4lue");
    // The value expected in the output: the mask constant for secret keys, otherwise the value
    // itself.
    const QString shown = secret ? QString::fromLatin1(CMonitorSecretMask::MaskText) : value;

    QCOMPARE(CMonitorSecretMask::isSecretKey(key), secret);
    // The pairs on both sides must come through untouched, so masking may not reach past the value
    // it replaces.
    QCOMPARE(CMonitorSecretMask::maskText("a=1&" + key + "=" + value + "&b=2"), "a=1&" + key + "=" + shown + "&b=2");
    QCOMPARE(CMonitorSecretMask::maskText("https://h/p?" + key + "=" + value), "https://h/p?" + key + "=" + shown);
    QCOMPARE(CMonitorSecretMask::maskText("{\"" + key + "\": \"" + value + "\", \"b\": 2}"),
             "{\"" + key + "\": \"" + shown + "\", \"b\": 2}");

    CMonitorCustomData record;
    record.addField(key, value, QStringLiteral("S"));
    // maskRecord returns a masked copy whose field holds the mask, encoded like any other value.
    QCOMPARE(CMonitorSecretMask::maskRecord(record).getFields(),
             QStringList(key + ":" + encoded(shown) + ":S"));
}

void TstMonitorlog::maskedCustomFields()
{
    CMonitorCustomData record;
    // The URL field is masked inside its text, the Password field loses its whole value, and the
    // number field stays as it is.
    record.addField(QStringLiteral("Url"), QStringLiteral("https://h/p?token=abc"), QStringLiteral("S"));
    record.addField(QStringLiteral("Password"), QStringLiteral("plain"), QStringLiteral("S"));
    record.addField(QStringLiteral("Size"), QStringLiteral("12"), QStringLiteral("D"));
    const CMonitorCustomData masked = CMonitorSecretMask::maskRecord(record);
    QCOMPARE(masked.getFields(),
             (QStringList { "Url:" + encoded(QStringLiteral("https://h/p?token=***")) + ":S",
                            "Password:" + encoded(QStringLiteral("***")) + ":S", "Size:12:D" }));
}

void TstMonitorlog::serverReceivesMaskedBodies()
{
    const QStringList secrets { "0ldSecret", "N3wSecret", "T0kenValue" };
    // Batch and custom uploads both fail, so the bodies also reach the failed-upload file, and
    // that copy must be masked as well.
    m_server.setReply(BATCH_PATH, Reply::text("", 500));
    m_server.setReply(CUSTOM_PATH, Reply::text("", 500));

    CMonitorLogger logger;
    HttpMonitorData record = httpRecord(QStringLiteral("https://im/pw.do?token=T0kenValue"),
                                        QStringLiteral("500"));
    record.setRequestBody(QStringLiteral("userId=u1&passwd=0ldSecret&newpass=N3wSecret"));
    record.setErrorString(QStringLiteral("Error transferring https://im/pw.do?token=T0kenValue"));
    // Status 500 makes this an error record. It goes out at once as a custom upload and in a
    // batch, as errorRecords also shows.
    logger.addHttpLog(record);
    QVERIFY(m_server.waitForRequests(CUSTOM_PATH, 1));
    QVERIFY(m_server.waitForRequests(BATCH_PATH, 1));
    QVERIFY(waitUntilIdle(logger));

    // The file must have content, so the search below really runs over stored bodies.
    const QByteArray fileContent = CTestEnvironment::readFile(failFilePath());
    QVERIFY(!fileContent.isEmpty());
    // Each secret is searched for in the raw request bytes. This only works because the secrets
    // are letters and digits, which encoding leaves unchanged.
    for (const CTestHttpServer::Request &request : m_server.requests()) {
        for (const QString &secret : secrets)
            QVERIFY2(!request.body.contains(secret.toLatin1()), qPrintable(secret));
    }
    for (const QString &secret : secrets)
        QVERIFY2(!fileContent.contains(secret.toLatin1()), qPrintable(secret));

    // The error record shows the masked body, the batch the masked URL.
    const QString custom = formValues(m_server.requests(CUSTOM_PATH).first().body).value("custom_data");
    // The custom record keeps the request body, masked, encoded once inside the field and again
    // for custom_data; formValues undoes only the outer pass.
    QVERIFY(custom.contains(QLatin1String("RequestBody:")
                            + encoded(QStringLiteral("userId=u1&passwd=***&newpass=***")) + ":S"));
    const QString http = formValues(m_server.requests(BATCH_PATH).first().body).value("http_data");
    // The batch's http_data has the URL with its token masked. The request body never appears
    // there, because the text form leaves it out.
    QVERIFY(http.contains(QLatin1String("https://im/pw.do?token=***|")));
}

// ---------------------------------------------------------------- upload client

void TstMonitorlog::uploadResult_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("success");

    QTest::newRow("200") << 200 << QByteArray("ok") << true;
    // Success depends on the status alone: a 200 counts even when its body reports an error, while
    // 204 and 302 do not.
    QTest::newRow("200 with an error body") << 200 << QByteArray(R"({"code":500,"desc":"bad sign"})") << true;
    QTest::newRow("204") << 204 << QByteArray() << false;
    QTest::newRow("302") << 302 << QByteArray() << false;
    QTest::newRow("500") << 500 << QByteArray("error") << false;
}

void TstMonitorlog::uploadResult()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, success);
    Reply reply = Reply::text(body, status);
    // The 302 carries a Location on the same server; the single request counted below shows it is
    // not followed.
    if (status == 302)
        reply.headers.append({ "Location", m_server.url(QStringLiteral("/elsewhere")).toLatin1() });
    m_server.setReply(QStringLiteral("/upload"), reply);

    // The upload object deletes itself after reporting, which shows up as this QPointer turning
    // null.
    QPointer<HttpMonitorLog> upload = new HttpMonitorLog;
    QSignalSpy finished(upload.data(), &HttpMonitorLog::signal_uploadFinished);
    // The body is posted exactly as given, %7C included. The sign only travels through to the
    // finished signal and is not added to the body.
    upload->upload(m_server.url(QStringLiteral("/upload")), QStringLiteral("a=1&b=%7C"),
                   QStringLiteral("sign1"), true);
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(finished.first().at(0).toBool(), success);
    QCOMPARE(finished.first().at(1).toString(), QStringLiteral("sign1"));
    QTRY_VERIFY(upload.isNull());

    // One form POST, no cookie, no redirect followed.
    QCOMPARE(m_server.requestCount(), 1);
    const CTestHttpServer::Request request = m_server.requests().first();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
    QVERIFY(request.header("Cookie").isEmpty());
    QCOMPARE(request.body, QByteArray("a=1&b=%7C"));
}

void TstMonitorlog::timeoutIsReportedOnce()
{
    // The server answers after 600 ms, well past the 100 ms time-out, so the timer fires first.
    m_server.setReply(QStringLiteral("/slow"), Reply::delayed(600));
    QPointer<HttpMonitorLog> upload = new HttpMonitorLog;
    upload->setTimeoutMs(100);
    QSignalSpy finished(upload.data(), &HttpMonitorLog::signal_uploadFinished);
    upload->upload(m_server.url(QStringLiteral("/slow")), QStringLiteral("a=1"), QStringLiteral("s"), true);
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(finished.first().at(0).toBool(), false);
    // Well past the server's late answer: still one report, and the upload is gone.
    QTest::qWait(800);
    QCOMPARE(finished.count(), 1);
    QVERIFY(upload.isNull());
}

void TstMonitorlog::synchronousUploadSignalsBeforeReturning()
{
    m_server.setReply(QStringLiteral("/sync"), Reply::text("ok"));
    QPointer<HttpMonitorLog> upload = new HttpMonitorLog;
    QSignalSpy finished(upload.data(), &HttpMonitorLog::signal_uploadFinished);
    // With false the call blocks until the upload ends, so the signal has already fired when it
    // returns.
    upload->upload(m_server.url(QStringLiteral("/sync")), QStringLiteral("a=1"), QStringLiteral("s"), false);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().at(0).toBool(), true);

    // A synchronous time-out also returns with its one report.
    m_server.setReply(QStringLiteral("/sync"), Reply::delayed(600));
    upload = new HttpMonitorLog;
    upload->setTimeoutMs(100);
    QSignalSpy timedOut(upload.data(), &HttpMonitorLog::signal_uploadFinished);
    upload->upload(m_server.url(QStringLiteral("/sync")), QStringLiteral("a=1"), QStringLiteral("s"), false);
    QCOMPARE(timedOut.count(), 1);
    QCOMPARE(timedOut.first().at(0).toBool(), false);
    QTRY_VERIFY(upload.isNull());
}

// ---------------------------------------------------------------- logger

void TstMonitorlog::thirtiethRecordSendsTheBatch()
{
    CMonitorLogger logger;
    // Records 1 to 29 only fill the batch. Nothing is sent, even after 50 ms of event processing.
    for (int i = 1; i < 30; ++i)
        logger.addHttpLog(httpRecord(QStringLiteral("http://h/%1").arg(i), QStringLiteral("200")));
    QCOMPARE(logger.getBatchCount(), 29);
    QTest::qWait(50);
    QCOMPARE(m_server.requestCount(), 0);

    // The thirtieth record sends the batch. The batch is emptied at once, back to the 69
    // characters of an empty payload, while the upload runs asynchronously.
    logger.addHttpLog(httpRecord(QStringLiteral("http://h/30"), QStringLiteral("200")));
    QCOMPARE(logger.getBatchCount(), 0);
    QCOMPARE(logger.getBatchLength(), 69);
    QVERIFY(m_server.waitForRequests(BATCH_PATH, 1));
    QVERIFY(waitUntilIdle(logger));
    QCOMPARE(m_server.requestCount(), 1);

    const QMap<QString, QString> form = formValues(m_server.requests(BATCH_PATH).first().body);
    // All 30 records go out in one http_data value, joined by #@#.
    QCOMPARE(form.value("http_data").split(QStringLiteral("#@#")).size(), 30);
    // The logger's upload also carries its system record under sys_data, which
    // CMonitorBatch::toPayload alone does not include.
    QCOMPARE(form.value("sys_data"), logger.getSystemData().toText());
    // There is no run record, so the sign is over empty run data, as in emptyBatchPayload.
    QCOMPARE(form.value("sign"), md5(DEFAULT_SECRET));
    // QMap keeps its keys sorted, so this checks the exact set of fields, not their order on the
    // wire.
    QCOMPARE(form.keys(), (QStringList { "http_data", "perf_data", "run_data", "sign", "sys_data" }));
}

void TstMonitorlog::encodedLengthSendsTheBatch()
{
    // Long addresses reach the size limit well before 30 records.
    const QString longPath = QString(1500, QLatin1Char('|'));
    // A plain batch mirrors the logger's counting to find how many of these records reach the
    // 20,000-character limit. Each '|' encodes to three characters, so the path alone adds 4,500
    // per record.
    CMonitorBatch mirror;
    int expectedAt = 0;
    while (mirror.length() < 20000) {
        mirror.addHttp(httpRecord("http://h/" + longPath, QStringLiteral("200")));
        ++expectedAt;
    }
    // Here the size limit, not the count of 30, must be what ends the batch.
    QVERIFY(expectedAt < 30);

    CMonitorLogger logger;
    for (int i = 1; i < expectedAt; ++i)
        logger.addHttpLog(httpRecord("http://h/" + longPath, QStringLiteral("200")));
    // One record short of the limit, nothing is sent. The next record reaches the limit and
    // empties the batch.
    QCOMPARE(logger.getBatchCount(), expectedAt - 1);
    logger.addHttpLog(httpRecord("http://h/" + longPath, QStringLiteral("200")));
    QCOMPARE(logger.getBatchCount(), 0);
    QVERIFY(m_server.waitForRequests(BATCH_PATH, 1));
    const QString http = formValues(m_server.requests(BATCH_PATH).first().body).value("http_data");
    QCOMPARE(http.split(QStringLiteral("#@#")).size(), expectedAt);
}

void TstMonitorlog::errorRecords_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("errorCode");
    QTest::addColumn<QString>("resCode");
    QTest::addColumn<QStringList>("extraKeys");  // empty: not an error record

    // Statuses from 400 upward are errors; 399, 200 and a non-numeric status are not.
    QTest::newRow("404") << "404" << "" << "" << QStringList { "ErrorCode", "ErrorInfo" };
    QTest::newRow("400") << "400" << "" << "" << QStringList { "ErrorCode", "ErrorInfo" };
    QTest::newRow("399") << "399" << "" << "" << QStringList();
    QTest::newRow("200") << "200" << "" << "" << QStringList();
    QTest::newRow("not a number") << "abc" << "" << "" << QStringList();
    // An empty status together with an error code counts as a network error.
    QTest::newRow("network error") << "" << "99" << "" << QStringList { "ErrorCode", "ErrorInfo" };
    // A service result code on a 200 gives a different pair of extra fields, ResCode and
    // ErrorString. Once the status itself is an error, as with 500 plus a result code, the status
    // pair is used.
    QTest::newRow("service code") << "200" << "" << "1001" << QStringList { "ResCode", "ErrorString" };
    QTest::newRow("500 and service code") << "500" << "" << "7" << QStringList { "ErrorCode", "ErrorInfo" };
}

void TstMonitorlog::errorRecords()
{
    QFETCH(QString, status);
    QFETCH(QString, errorCode);
    QFETCH(QString, resCode);
    QFETCH(QStringList, extraKeys);

    CMonitorLogger logger;
    logger.setSN(QStringLiteral("sn9"));
    HttpMonitorData record = httpRecord(QStringLiteral("http://h/api"), status);
    record.setBeginTime(QStringLiteral("20240102030405006"));
    record.setErrorCode(errorCode);
    record.setErrorString(QStringLiteral("why"));
    record.setResCode(resCode);
    record.setRequestBody(QStringLiteral("a=1"));
    logger.addHttpLog(record);

    // A normal record only waits in the batch; 50 ms without a request shows nothing went out.
    if (extraKeys.isEmpty()) {
        QCOMPARE(logger.getBatchCount(), 1);
        QTest::qWait(50);
        QCOMPARE(m_server.requestCount(), 0);
        return;
    }
    // An error record sends its custom record and the whole batch at once, so both counts drop to
    // zero and two requests arrive.
    QCOMPARE(logger.getBatchCount(), 0);
    QCOMPARE(logger.getCustomCount(), 0);
    QVERIFY(m_server.waitForRequests(2));
    QVERIFY(waitUntilIdle(logger));
    QCOMPARE(m_server.requestCount(CUSTOM_PATH), 1);
    QCOMPARE(m_server.requestCount(BATCH_PATH), 1);

    const QString custom = formValues(m_server.requests(CUSTOM_PATH).first().body).value("custom_data");
    const QStringList parts = custom.split(QLatin1Char('|'));
    // A custom record is time stamp, name, kind and fields. The error record takes the HTTP
    // record's begin time, the name biz and the kind HttpCustom.
    QCOMPARE(parts.size(), 4);
    QCOMPARE(parts.at(0), QStringLiteral("20240102030405006"));
    QCOMPARE(parts.at(1), QStringLiteral("biz"));
    QCOMPARE(parts.at(2), QStringLiteral("HttpCustom"));
    QStringList keys;
    // Keys are read up to the first ':'. This works because values are encoded and hold no raw
    // colons.
    for (const QString &field : parts.at(3).split(QStringLiteral("#$#")))
        keys.append(field.section(QLatin1Char(':'), 0, 0));
    QCOMPARE(keys, QStringList({ "SN", "Url", "BeginTime", "Length", "StatusCode", "RequestBody" })
                       + extraKeys);
    // The SN comes from the logger. The URL is encoded inside the field, so its ':' and '/' cannot
    // split it.
    QVERIFY(parts.at(3).startsWith(QLatin1String("SN:sn9:S#$#Url:http%3A%2F%2Fh%2Fapi:S")));
    // The record also travels in the batch.
    const QString http = formValues(m_server.requests(BATCH_PATH).first().body).value("http_data");
    // After formValues, the batch copy shows the plain text form with the URL unencoded.
    QVERIFY(http.startsWith(QLatin1String("20240102030405006|http://h/api||")));
}

void TstMonitorlog::thirtiethErrorRecordMakesNoCustomRecord()
{
    CMonitorLogger logger;
    // The thirtieth record is an error, yet it only completes the batch and sends it; no custom
    // record is made and none is left waiting.
    for (int i = 1; i < 30; ++i)
        logger.addHttpLog(httpRecord(QStringLiteral("http://h/%1").arg(i), QStringLiteral("200")));
    logger.addHttpLog(httpRecord(QStringLiteral("http://h/30"), QStringLiteral("500")));
    QVERIFY(m_server.waitForRequests(BATCH_PATH, 1));
    QVERIFY(waitUntilIdle(logger));
    QCOMPARE(m_server.requestCount(CUSTOM_PATH), 0);
    QCOMPARE(logger.getCustomCount(), 0);
}

void TstMonitorlog::batchesSharingOneSignBothArrive()
{
    // Without run records every batch signs the same empty text.
    m_server.setReply(BATCH_PATH, Reply::delayed(150));
    CMonitorLogger logger;
    logger.addHttpLog(httpRecord(QStringLiteral("http://h/first"), QStringLiteral("200")));
    // uploadBatch(true) queues an asynchronous send of the current batch. With a 150 ms reply,
    // both sends still count as queued right after the second call.
    logger.uploadBatch(true);
    logger.addHttpLog(httpRecord(QStringLiteral("http://h/second"), QStringLiteral("200")));
    logger.uploadBatch(true);
    QCOMPARE(logger.getQueuedUploadCount(), 2);

    QVERIFY(m_server.waitForRequests(BATCH_PATH, 2));
    QVERIFY(waitUntilIdle(logger));
    const QList<CTestHttpServer::Request> requests = m_server.requests(BATCH_PATH);
    QCOMPARE(requests.size(), 2);
    const QMap<QString, QString> first = formValues(requests.at(0).body);
    const QMap<QString, QString> second = formValues(requests.at(1).body);
    // Same sign, different bodies: the second upload must not be taken for a repeat of the first,
    // and neither is kept for retry.
    QCOMPARE(first.value("sign"), second.value("sign"));
    QVERIFY(first.value("http_data").contains(QLatin1String("http://h/first|")));
    QVERIFY(second.value("http_data").contains(QLatin1String("http://h/second|")));
    QCOMPARE(logger.getRetryCount(), 0);
}

void TstMonitorlog::failedUploadIsStoredAndResentAfterSuccess()
{
    // A 500 on batches makes this upload fail, so it is stored for retry.
    m_server.setReply(BATCH_PATH, Reply::text("", 500));
    CMonitorLogger logger;
    logger.addHttpLog(httpRecord(QStringLiteral("http://h/lost"), QStringLiteral("200")));
    logger.uploadBatch(true);
    QVERIFY(m_server.waitForRequests(BATCH_PATH, 1));
    QVERIFY(waitUntilIdle(logger));
    const QByteArray failedBody = m_server.requests(BATCH_PATH).first().body;

    QList<QDomElement> stored = fileEntries(failFilePath());
    QCOMPARE(stored.size(), 1);
    // The file keeps the exact body that was posted, its sign, the target URL and Async="1" for an
    // asynchronous send.
    QCOMPARE(stored.first().attribute("logData").toLatin1(), failedBody);
    QCOMPARE(stored.first().attribute("sign"), md5(DEFAULT_SECRET));
    QCOMPARE(stored.first().attribute("url"), m_server.url(BATCH_PATH));
    QCOMPARE(stored.first().attribute("Async"), QStringLiteral("1"));
    // One failed upload leaves one item waiting for retry.
    QCOMPARE(logger.getRetryCount(), 1);

    // The next success sends the stored body again and clears the file.
    m_server.setReply(BATCH_PATH, Reply::text("ok"));
    logger.addHttpLog(httpRecord(QStringLiteral("http://h/later"), QStringLiteral("200")));
    logger.uploadBatch(true);
    // Three requests arrive: the first failure, the new batch, and then the stored body resent
    // after the new batch succeeded. The order checked below relies on that sequence.
    QVERIFY(m_server.waitForRequests(BATCH_PATH, 3));
    QTRY_COMPARE(logger.getRetryCount(), 0);
    const QList<CTestHttpServer::Request> requests = m_server.requests(BATCH_PATH);
    QCOMPARE(requests.size(), 3);
    QVERIFY(requests.at(1).body.contains("later"));
    QCOMPARE(requests.at(2).body, failedBody);
    // The entry leaves the file after the resend succeeds, which may come later than the request
    // itself, hence QTRY.
    QTRY_COMPARE(fileEntries(failFilePath()).size(), 0);
}

void TstMonitorlog::retryFailuresCountPerItem()
{
    // Two uploads stored by an earlier run.
    const QString urlA = m_server.url(QStringLiteral("/retryA"));
    const QString urlB = m_server.url(QStringLiteral("/retryB"));
    writeFailFile("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<MonitorLogs>\n"
                  "    <MonitorLog sign=\"sa\" logData=\"a=1\" url=\"" + urlA.toLatin1() + "\" Async=\"1\"/>\n"
                  "    <MonitorLog sign=\"sb\" logData=\"b=1\" url=\"" + urlB.toLatin1() + "\" Async=\"0\"/>\n"
                  "</MonitorLogs>\n");
    // Queued replies are used first, in order, before the set reply: A fails twice and then
    // succeeds, while B fails once and then succeeds.
    m_server.queueReply(QStringLiteral("/retryA"), Reply::text("", 500));
    m_server.queueReply(QStringLiteral("/retryA"), Reply::text("", 500));
    m_server.setReply(QStringLiteral("/retryA"), Reply::text("ok"));
    m_server.queueReply(QStringLiteral("/retryB"), Reply::text("", 500));
    m_server.setReply(QStringLiteral("/retryB"), Reply::text("ok"));

    CMonitorLogger logger;
    // Each successful upload lets one stored upload go out again.
    auto succeedOnce = [&](int retryRequests) {
        // A successful system-data upload is the success that lets one stored item go out. Waiting
        // for the total retry requests and an idle logger keeps the rounds apart.
        logger.uploadSystemData();
        return QTest::qWaitFor(
            [&] {
                return m_server.requestCount(QStringLiteral("/retryA"))
                    + m_server.requestCount(QStringLiteral("/retryB")) >= retryRequests
                    && logger.getQueuedUploadCount() == 0 && logger.getUploadsInFlight() == 0;
            },
            5000);
    };
    // Trace: round 1 sends A, which fails (1 request). Round 2 sends A, which fails (2). Round 3
    // sends A, which succeeds (3), and then B, which fails (4). Round 4 sends B, which succeeds
    // (5).
    QVERIFY(succeedOnce(1));  // A fails once
    QVERIFY(succeedOnce(2));  // A fails twice
    QVERIFY(succeedOnce(4));  // A gets through, then B fails once
    QTRY_COMPARE(logger.getRetryCount(), 1);
    // B has failed once only: it stays, though three retries have failed in all.
    QList<QDomElement> stored = fileEntries(failFilePath());
    // Failures are counted per item, so A's two and B's one never reach the limit of three for
    // either.
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored.first().attribute("sign"), QStringLiteral("sb"));

    QVERIFY(succeedOnce(5));  // B gets through
    QTRY_COMPARE(logger.getRetryCount(), 0);
    QCOMPARE(fileEntries(failFilePath()).size(), 0);
    // A stored synchronous entry is still sent as a form POST.
    QCOMPARE(m_server.requests(QStringLiteral("/retryB")).last().body, QByteArray("b=1"));
}

void TstMonitorlog::retriedUploadIsGivenUpAfterThreeFailures()
{
    // The stored entry always gets a 503, so each success lets it fail once more.
    const QString url = m_server.url(QStringLiteral("/never"));
    writeFailFile("<MonitorLogs><MonitorLog sign=\"sx\" logData=\"x=1\" url=\"" + url.toLatin1()
                  + "\" Async=\"1\"/></MonitorLogs>");
    m_server.setReply(QStringLiteral("/never"), Reply::text("", 503));

    CMonitorLogger logger;
    // Each round's system upload succeeds and lets the stored item go out once; the third failure
    // gives it up.
    for (int attempt = 1; attempt <= 3; ++attempt) {
        logger.uploadSystemData();
        QVERIFY(m_server.waitForRequests(QStringLiteral("/never"), attempt));
        QVERIFY(waitUntilIdle(logger));
    }
    // After the third failure the item is gone from both the logger and the file.
    QTRY_COMPARE(logger.getRetryCount(), 0);
    QCOMPARE(fileEntries(failFilePath()).size(), 0);

    // One more success must not send it again: the request count stays at three.
    logger.uploadSystemData();
    QVERIFY(waitUntilIdle(logger));
    QTest::qWait(50);
    QCOMPARE(m_server.requestCount(QStringLiteral("/never")), 3);
}

void TstMonitorlog::timedOutUploadIsStoredOnce()
{
    // A 600 ms delay against a 100 ms time-out: the upload times out, and the late answer must not
    // record a second failure.
    m_server.setReply(BATCH_PATH, Reply::delayed(600));
    CMonitorLogger logger;
    logger.setUploadTimeoutMs(100);
    logger.uploadBatch(true);
    QVERIFY(waitUntilIdle(logger));
    QCOMPARE(logger.getRetryCount(), 1);
    // Waiting past the late reply shows the retry count and the file entry both stay at one.
    QTest::qWait(700);
    QCOMPARE(logger.getRetryCount(), 1);
    QCOMPARE(fileEntries(failFilePath()).size(), 1);
    QCOMPARE(m_server.requestCount(BATCH_PATH), 1);
}

void TstMonitorlog::switchedOffDropsRecordsButStillSends()
{
    CMonitorLogger logger;
    // While disabled, every kind of record and the run sample are dropped, yet flushAll still
    // sends an empty batch.
    logger.setEnabled(false);
    QVERIFY(!logger.isEnabled());
    logger.addHttpLog(httpRecord(QStringLiteral("http://h/x"), QStringLiteral("500")));
    logger.addCustomLog(CMonitorCustomData());
    logger.addPerfLog(CMonitorPerfData());
    // slot_runTimeout is called directly instead of waiting for a timer tick; while disabled, it
    // adds no run record.
    logger.slot_runTimeout();
    QCOMPARE(logger.getBatchCount(), 0);
    QCOMPARE(logger.getBatchLength(), 69);
    QCOMPARE(logger.getCustomCount(), 0);

    // flushAll is synchronous, so the request is counted as soon as it returns.
    logger.flushAll();
    QCOMPARE(m_server.requestCount(BATCH_PATH), 1);
    const QMap<QString, QString> form = formValues(m_server.requests(BATCH_PATH).first().body);
    QVERIFY(form.value("run_data").isEmpty());
    QVERIFY(form.value("http_data").isEmpty());
}

void TstMonitorlog::flushAllSendsBeforeReturning()
{
    CMonitorLogger logger;
    // The second-run text and exit time set on the logger appear as fields 2 and 3 of the run
    // record that flushAll adds.
    logger.setSecondRunText(QStringLiteral("run2"));
    logger.setExitTime(QStringLiteral("20240102030405006"));
    logger.addHttpLog(httpRecord(QStringLiteral("http://h/x"), QStringLiteral("200")));

    logger.flushAll();
    QCOMPARE(m_server.requestCount(BATCH_PATH), 1);
    QCOMPARE(m_server.requestCount(CUSTOM_PATH), 0);
    QCOMPARE(logger.getBatchCount(), 0);
    const QMap<QString, QString> form = formValues(m_server.requests(BATCH_PATH).first().body);
    const QStringList run = form.value("run_data").split(QLatin1Char('|'));
    QCOMPARE(run.size(), 7);
    QCOMPARE(run.at(1), QStringLiteral("run2"));
    QCOMPARE(run.at(2), QStringLiteral("20240102030405006"));
    // The sign covers the decoded run data, as in every batch.
    QCOMPARE(form.value("sign"), signatureOf(form.value("run_data")));

    // Custom records go too, but only when there are some.
    CMonitorCustomData custom;
    custom.setName(QStringLiteral("n"));
    logger.addCustomLog(custom);
    // A flush with one custom record sends a batch and a custom upload, and it empties the custom
    // store.
    logger.flushAll();
    QCOMPARE(m_server.requestCount(BATCH_PATH), 2);
    QCOMPARE(m_server.requestCount(CUSTOM_PATH), 1);
    QCOMPARE(logger.getCustomCount(), 0);
    // Synchronous failures are not kept.
    QCOMPARE(logger.getRetryCount(), 0);
}

void TstMonitorlog::recordsArrivingDuringFlushAreKept()
{
    // Request workers keep reporting while flushAll waits for its uploads.
    m_server.setReply(BATCH_PATH, Reply::delayed(100));
    CMonitorLogger logger;
    // singleShot(0) only runs once an event loop turns, which here is the wait inside flushAll,
    // after the batch was already taken.
    QTimer::singleShot(0, &logger, [&logger] {
        logger.addHttpLog(httpRecord(QStringLiteral("http://h/meanwhile"), QStringLiteral("200")));
    });
    logger.flushAll();
    QCOMPARE(m_server.requestCount(BATCH_PATH), 1);
    // The record came after the batch was taken, so it is missing from the first send but stays
    // for the next one.
    QVERIFY(!m_server.requests(BATCH_PATH).first().body.contains("meanwhile"));
    QCOMPARE(logger.getBatchCount(), 1);

    m_server.setReply(BATCH_PATH, Reply::text("ok"));
    // A second flush picks up the record that was kept.
    logger.flushAll();
    QVERIFY(m_server.requests(BATCH_PATH).last().body.contains("meanwhile"));
}

void TstMonitorlog::crashAndSystemUploads()
{
    CMonitorLogger logger;
    // System data alone goes to the sampling path, signed over its own text.
    logger.uploadSystemData();
    QVERIFY(m_server.waitForRequests(SAMPLING_PATH, 1));
    const QString system = logger.getSystemData().toText();
    QCOMPARE(QString::fromLatin1(m_server.requests(SAMPLING_PATH).first().body),
             "sys_data=" + encoded(system) + "&sign=" + signatureOf(system));

    // A crash upload carries the system data too, but its sign covers only the crash text.
    logger.addCrashLog(CMonitorCrashData(QStringLiteral("c1"), QStringLiteral("c2")));
    QVERIFY(m_server.waitForRequests(CRASH_PATH, 1));
    QCOMPARE(QString::fromLatin1(m_server.requests(CRASH_PATH).first().body),
             "sys_data=" + encoded(system) + "&crash_data=c1%7Cc2&sign="
                 + signatureOf(QStringLiteral("c1|c2")));
    QVERIFY(waitUntilIdle(logger));
}

void TstMonitorlog::frontEndKeepsItsFirstLogger()
{
    // No global data yet: the front end makes a logger of its own.
    QVERIFY(!CGlobalData::instance());
    // instance makes the front end once. Its logger stays the one it made, even after global data
    // publishes another logger.
    CMonitorLogApi *api = CMonitorLogApi::instance();
    CMonitorLogger *own = api->getLogger();
    QVERIFY(own);

    CGlobalData data;
    CMonitorLogger published;
    data.setMonitorLogger(&published);
    // Publishing another logger through CGlobalData must not replace the front end's own. The
    // instance is cleared right after, so later code never sees this stack object.
    CGlobalData::setInstance(&data);
    QCOMPARE(CMonitorLogApi::instance()->getLogger(), own);
    CGlobalData::setInstance(nullptr);

    // begin and finish measure an event and hand it over.
    api->setSN(QStringLiteral("sn-api"));
    CMonitorCustomData record;
    // begin stamps a start time and adds two fields, SN first, taken from the front end's SN.
    CMonitorCustomData::begin(record, QStringLiteral("biz"), QStringLiteral("TolkFileDown"));
    QVERIFY(record.startMs() > 0);
    QCOMPARE(record.getFields().size(), 2);
    QCOMPARE(record.getFields().first(), QStringLiteral("SN:sn-api:S"));
    const int before = own->getCustomCount();
    // finish hands the record to the front end's logger, clears its fields and keeps its kind.
    CMonitorCustomData::finish(record);
    QCOMPARE(own->getCustomCount(), before + 1);
    QVERIFY(record.getFields().isEmpty());
    QCOMPARE(record.getKind(), QStringLiteral("TolkFileDown"));
}

void TstMonitorlog::frontEndTakesHttpRecordsFromAnyThread()
{
    CMonitorLogApi *api = CMonitorLogApi::instance();
    CMonitorLogger *logger = api->getLogger();
    // The count is taken first, so records left by the earlier front-end test do not matter.
    const int before = logger->getBatchCount();
    // An API worker of another thread finishes a request.
    std::unique_ptr<QThread> worker(QThread::create(
        [api] { api->addHttpLog(httpRecord(QStringLiteral("http://h/thread"), QStringLiteral("200"))); }));
    worker->start();
    QVERIFY(worker->wait(5000));
    // The logger's state was not touched from there: the record waits for
    // the logger's own thread.
    QCOMPARE(logger->getBatchCount(), before);
    // qWaitFor runs the event loop of this thread, the logger's own, which lets the posted record
    // arrive.
    QVERIFY(QTest::qWaitFor([&] { return logger->getBatchCount() == before + 1; }, 5000));
}

// ---------------------------------------------------------------- failed-upload file

void TstMonitorlog::failFileEntryLimit_data()
{
    QTest::addColumn<int>("entries");
    QTest::addColumn<bool>("stored");

    // The file holds at most 1000 entries: 999 leaves room for one more, 1000 does not.
    QTest::newRow("999") << 999 << true;
    QTest::newRow("1000") << 1000 << false;
}

void TstMonitorlog::failFileEntryLimit()
{
    QFETCH(int, entries);
    QFETCH(bool, stored);
    // Stages the file as another run would have left it and keeps its bytes, to compare byte for
    // byte when nothing may be added.
    writeFailFile(failFileContent(entries));
    const QByteArray before = CTestEnvironment::readFile(failFilePath());

    m_server.setReply(BATCH_PATH, Reply::text("", 500));
    CMonitorLogger logger;
    logger.uploadBatch(true);
    QVERIFY(waitUntilIdle(logger));

    const QList<QDomElement> after = fileEntries(failFilePath());
    // 1000 entries either way: 999 plus the new entry, or the full file untouched. The last sign
    // tells which case happened.
    QCOMPARE(after.size(), 1000);
    QCOMPARE(after.last().attribute("sign") == md5(DEFAULT_SECRET), stored);
    if (!stored)
        QCOMPARE(CTestEnvironment::readFile(failFilePath()), before);
}

void TstMonitorlog::failFileEmptyFileStartsAfresh()
{
    // An empty file counts as having no entries, not as an error, so append can start it.
    writeFailFile(QByteArray());
    CMonitorFailedUploadFile file;
    QVERIFY(file.load().isEmpty());
    QVERIFY(file.append(uploadItem("s1", "a=1", "http://x/")));
    const QList<CMonitorUploadItem> items = file.load();
    QCOMPARE(items.size(), 1);
    QCOMPARE(items.first().sign, QStringLiteral("s1"));
    QCOMPARE(items.first().body, QStringLiteral("a=1"));

    // A damaged file is not read, nor cleaned; the next append replaces it.
    writeFailFile("<MonitorLogs><MonitorLog sign=");
    QVERIFY(file.load().isEmpty());
    QVERIFY(!file.remove(uploadItem("s1", "a=1", "http://x/")));
    QCOMPARE(CTestEnvironment::readFile(failFilePath()), QByteArray("<MonitorLogs><MonitorLog sign="));
    QVERIFY(file.append(uploadItem("s2", "b=1", "http://x/")));
    // The append replaced the damaged content, so only the new entry is there.
    QCOMPARE(file.load().size(), 1);
}

void TstMonitorlog::failFileDuplicateSigns()
{
    writeFailFile("<MonitorLogs>"
                  "<MonitorLog sign=\"dup\" logData=\"a=1\" url=\"http://first/\" Async=\"1\"/>"
                  "<MonitorLog sign=\"dup\" logData=\"a=1\" url=\"http://later/\" Async=\"0\"/>"
                  "<MonitorLog sign=\"other\" logData=\"c=1\" url=\"http://x/\"/>"
                  "</MonitorLogs>");

    // The logger keeps one item per upload: the later entry of the pair.
    m_server.setReply(QStringLiteral("/never"), Reply::text("", 500));
    CMonitorLogger logger;
    // Three entries give two items: the dup pair collapses into one, and other stays.
    logger.loadFailedUploads();
    QCOMPARE(logger.getRetryCount(), 2);

    // The file still lists all three entries; loading into the logger does not rewrite it.
    const QList<CMonitorUploadItem> items = CMonitorFailedUploadFile().load();
    QCOMPARE(items.size(), 3);
    QCOMPARE(items.at(1).url, QStringLiteral("http://later/"));
    // Async="0" reads as false, and so does a missing Async attribute.
    QCOMPARE(items.at(1).asynchronous, false);
    QCOMPARE(items.at(2).asynchronous, false);

    // Removing an upload removes both of its entries.
    CMonitorFailedUploadFile file;
    // Entries are matched by sign and body; the URL is left empty here and does not matter.
    QVERIFY(file.remove(uploadItem("dup", "a=1", QString())));
    const QList<CMonitorUploadItem> left = file.load();
    QCOMPARE(left.size(), 1);
    QCOMPARE(left.first().sign, QStringLiteral("other"));

    // Uploads that only share a sign are different uploads.
    QVERIFY(file.append(uploadItem("same", "x=1", "http://x/")));
    QVERIFY(file.append(uploadItem("same", "y=1", "http://x/")));
    QVERIFY(file.append(uploadItem("same", "y=1", "http://x/")));
    QCOMPARE(file.load().size(), 3);
    // Removing sign same with body x=1 leaves other and the y=1 entry.
    QVERIFY(file.remove(uploadItem("same", "x=1", QString())));
    QCOMPARE(file.load().size(), 2);
    CMonitorLogger another;
    another.loadFailedUploads();
    // A second logger loads the same two uploads.
    QCOMPARE(another.getRetryCount(), 2);
}

void TstMonitorlog::failFileFormat()
{
    // The staged file declares ISO-8859-1. append rewrites it with a single UTF-8 declaration and
    // entries indented by four spaces.
    writeFailFile("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<MonitorLogs/>\n");
    CMonitorFailedUploadFile file;
    // The body holds %E5 as literal text, and it must be stored as written, not decoded.
    CMonitorUploadItem item = uploadItem("s1", "sys_data=%E5&x=1", "http://x/p");
    item.asynchronous = false;
    QVERIFY(file.append(item));

    const QByteArray content = CTestEnvironment::readFile(failFilePath());
    const QList<QByteArray> lines = content.split('\n');
    QCOMPARE(lines.at(0), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    QCOMPARE(lines.at(1), QByteArray("<MonitorLogs>"));
    QVERIFY(lines.at(2).startsWith("    <MonitorLog "));
    QCOMPARE(content.count("<?xml"), 1);
    const QList<QDomElement> entries = fileEntries(failFilePath());
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.first().attribute("sign"), QStringLiteral("s1"));
    QCOMPARE(entries.first().attribute("logData"), QStringLiteral("sys_data=%E5&x=1"));
    QCOMPARE(entries.first().attribute("url"), QStringLiteral("http://x/p"));
    QCOMPARE(entries.first().attribute("Async"), QStringLiteral("0"));
    // With no argument the file lives under FailMonitorLog in the app-local data folder; with an
    // argument, a subfolder of that name sits in between.
    QCOMPARE(file.filePath(), QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
                                  .absoluteFilePath("FailMonitorLog/failMonitorLog.xml"));
    QCOMPARE(CMonitorFailedUploadFile(QStringLiteral("q1")).filePath(),
             QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
                 .absoluteFilePath("FailMonitorLog/q1/failMonitorLog.xml"));
}

void TstMonitorlog::failFileWaitsForOtherProcessLock()
{
    CMonitorFailedUploadFile file;
    QVERIFY(file.append(uploadItem("s1", "a=1", "http://x/")));
    const QByteArray before = CTestEnvironment::readFile(failFilePath());

    // Another client process is rewriting the file.
    QLockFile other(failFilePath() + QStringLiteral(".lock"));
    QVERIFY(other.tryLock(0));
    QVERIFY(!file.append(uploadItem("s2", "b=1", "http://x/")));
    QCOMPARE(CTestEnvironment::readFile(failFilePath()), before);
    other.unlock();
    // Once the lock is released, the same append succeeds.
    QVERIFY(file.append(uploadItem("s2", "b=1", "http://x/")));
    QCOMPARE(file.load().size(), 2);
}

ORVANE_TEST_GUILESS_MAIN(TstMonitorlog)
#include "tst_monitorlog.moc"
