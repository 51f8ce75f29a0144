/*
 * Tests the storage side of the loopback HTTP server. A PUT and a multipart POST under a storage
 * prefix must store the body byte for byte and record the request. Ranged GETs of a stored object
 * must answer with the status, Content-Range header and slice a storage would give. initTestCase
 * starts the server, registers "/bucket/" as storage and seeds a 5000-byte object there. Every
 * request goes through one QNetworkAccessManager and is awaited with finish().
 */
#include "CTestHttpServer.h"
#include "CTestRunner.h"

#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QtTest>

#include <memory>

// The object-storage side of the loopback service, which the transfer
// workers' tests stand on: what goes up must come down byte for byte, and
// ranges must be honoured (or ignored, when asked) as a storage would.
class TstLoopbackStorage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void putAndMultipartPostAreStored();
    void rangedReads_data();
    void rangedReads();

private:
    // Owns the reply and waits for it for up to ten seconds. It returns nullptr on timeout, and
    // the reply is then deleted as the local owner goes out of scope.
    std::unique_ptr<QNetworkReply> finish(QNetworkReply *reply);

    CTestHttpServer m_server;
    QNetworkAccessManager m_manager;
    // 5000 bytes repeating the alphabet; the PUT and the multipart POST upload it and ranged reads
    // are compared against its slices.
    QByteArray m_object;
};

void TstLoopbackStorage::initTestCase()
{
    QVERIFY(m_server.start());
    m_server.addStorage(QStringLiteral("/bucket/"));
    // Byte i is 'a' + i % 26, so byte 27 is 'b'.
    for (int i = 0; i < 5000; ++i)
        m_object.append(char('a' + i % 26));
    m_server.putStoredObject(QStringLiteral("/bucket/stored"), m_object);
}

std::unique_ptr<QNetworkReply> TstLoopbackStorage::finish(QNetworkReply *reply)
{
    std::unique_ptr<QNetworkReply> owned(reply);
    // qWaitFor keeps the event loop running, which is what lets the reply make progress.
    if (!QTest::qWaitFor([reply] { return reply->isFinished(); }, 10000))
        return nullptr;
    return owned;
}

void TstLoopbackStorage::putAndMultipartPostAreStored()
{
    QNetworkRequest put(QUrl(m_server.url(QStringLiteral("/bucket/put"))));
    put.setRawHeader("authorization", "sig");
    auto reply = finish(m_manager.put(put, m_object));
    QVERIFY(reply);
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    // The server answers a stored upload with a JSON body naming the key, which is the request
    // path.
    QCOMPARE(reply->readAll(), QByteArray(R"({"Key":"/bucket/put"})"));
    QCOMPARE(m_server.storedObject(QStringLiteral("/bucket/put")), m_object);
    // Headers reach the recorded request unchanged.
    QCOMPARE(m_server.requests().last().header("authorization"), QByteArray("sig"));

    // The multipart object must live as long as the reply, so it is parented to the reply below
    // and deleted with it.
    auto *multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart field;
    field.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"key\""));
    field.setBody("k");
    QHttpPart file;
    file.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QStringLiteral("form-data; name=\"file\"; filename=\"a.bin\""));
    file.setBody(m_object);
    multipart->append(field);
    multipart->append(file);
    // The query string is kept apart from the key: the object is stored under "/bucket/post", and
    // the query is recorded on its own.
    reply = finish(m_manager.post(QNetworkRequest(QUrl(m_server.url(QStringLiteral("/bucket/post?req_params=x")))),
                                  multipart));
    multipart->setParent(reply.get());
    QVERIFY(reply);
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    QCOMPARE(m_server.storedObject(QStringLiteral("/bucket/post")), m_object);
    const CTestHttpServer::Request recorded = m_server.requests().last();
    QCOMPARE(recorded.query, QByteArray("req_params=x"));
    QCOMPARE(recorded.parts.size(), 2);
    // Parts are recorded in the order appended, so the file part is at index 1.
    QCOMPARE(recorded.parts.at(1).fileName, QByteArray("a.bin"));
}

void TstLoopbackStorage::rangedReads_data()
{
    QTest::addColumn<QByteArray>("range");
    QTest::addColumn<bool>("ignoreRange");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("length");
    QTest::addColumn<QByteArray>("contentRange");

    QTest::newRow("whole") << QByteArray() << false << 200 << 0 << 5000 << QByteArray();
    QTest::newRow("from an offset") << QByteArray("bytes=4000-") << false << 206 << 4000 << 1000
                                    << QByteArray("bytes 4000-4999/5000");
    QTest::newRow("closed range") << QByteArray("bytes=10-19") << false << 206 << 10 << 10
                                  << QByteArray("bytes 10-19/5000");
    QTest::newRow("past the end") << QByteArray("bytes=5000-") << false << 416 << 0 << 0
                                  << QByteArray("bytes */5000");
    QTest::newRow("range ignored") << QByteArray("bytes=4000-") << true << 200 << 0 << 5000 << QByteArray();
}

void TstLoopbackStorage::rangedReads()
{
    QFETCH(QByteArray, range);
    QFETCH(bool, ignoreRange);
    QFETCH(int, status);
    QFETCH(int, first);
    QFETCH(int, length);
    QFETCH(QByteArray, contentRange);

    m_server.setStorageIgnoresRange(ignoreRange);
    QNetworkRequest request(QUrl(m_server.url(QStringLiteral("/bucket/stored"))));
    if (!range.isEmpty())
        request.setRawHeader("Range", range);
    auto reply = finish(m_manager.get(request));
    // Switched off right after the reply, before any comparison can return early, so the next row
    // starts with ranges honoured.
    m_server.setStorageIgnoresRange(false);
    QVERIFY(reply);
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), status);
    QCOMPARE(reply->rawHeader("Content-Range"), contentRange);
    // A 416 answer carries no slice of the object, so its body is not compared.
    if (status != 416)
        QCOMPARE(reply->readAll(), m_object.mid(first, length));
}

ORVANE_TEST_GUILESS_MAIN(TstLoopbackStorage)
#include "tst_loopbackstorage.moc"
