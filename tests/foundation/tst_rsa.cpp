#include "CProductPaths.h"
#include "CRsaHelper.h"
#include "CTestLog.h"
#include "CTestEnvironment.h"
#include "CTestRsaKeyPair.h"
#include "CTestRunner.h"
#include "CUrlInfo.h"

#include <QFile>
#include <QSettings>
#include <QtTest>

#include <openssl/evp.h>

#include <memory>

namespace {

using KeyPairData = CTestRsaKeyPair;

KeyPairData generateKeyPair(int bits, const char *passphrase = nullptr)
{
    return CTestRsaKeyPair::generate(bits, passphrase);
}

} // namespace

class TstRsa : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void encryptUpToOneBlock_data();
    void encryptUpToOneBlock();
    void paddingIsRandom();
    void privateEncryptRecoversWithPublicKey();
    void badKeyGivesEmptyResultAndLogLine_data();
    void badKeyGivesEmptyResultAndLogLine();
    void failedDecryptionGivesEmptyText_data();
    void failedDecryptionGivesEmptyText();
    void passphraseProtectedKeyFailsWithoutPrompt();
    void keyFromPemFile();
    void builtInRegistrationKey();
    void registrationKeyFromDeploymentFile_data();
    void registrationKeyFromDeploymentFile();
    void registrationKeyInUserSettingsIsIgnored();
    void plainTextIsNeverLogged();

private:
    CTestEnvironment m_env;
    KeyPairData m_pair1024;
    KeyPairData m_pair2048;
};

void TstRsa::initTestCase()
{
    QVERIFY(m_env.isValid());
    m_pair1024 = generateKeyPair(1024);
    m_pair2048 = generateKeyPair(2048);
    QVERIFY(m_pair1024.publicPem.startsWith(QLatin1String("-----BEGIN PUBLIC KEY-----")));
    QVERIFY(m_pair1024.privatePem.startsWith(QLatin1String("-----BEGIN RSA PRIVATE KEY-----")));
    QVERIFY(!m_pair2048.privatePem.isEmpty());
}

void TstRsa::cleanup()
{
    QFile::remove(CProductPaths::getIMInfoIniPath());
    CUrlInfo::setFilePath(QString());
}

void TstRsa::encryptUpToOneBlock_data()
{
    QTest::addColumn<int>("bits");
    QTest::addColumn<QString>("plainText");
    QTest::addColumn<bool>("encrypts");

    const QString han(QChar(0x4E2D));  // three UTF-8 bytes
    QTest::newRow("empty text") << 1024 << QString() << true;
    QTest::newRow("117 ASCII bytes fill a 1024-bit block") << 1024 << QString(117, QLatin1Char('a')) << true;
    QTest::newRow("118 ASCII bytes") << 1024 << QString(118, QLatin1Char('a')) << false;
    QTest::newRow("39 CJK characters are 117 bytes") << 1024 << han.repeated(39) << true;
    QTest::newRow("40 CJK characters are 120 bytes") << 1024 << han.repeated(40) << false;
    // The key's capacity counts, not a number of characters.
    QTest::newRow("128 units on a 2048-bit key") << 2048 << QString(128, QLatin1Char('b')) << true;
    QTest::newRow("245 bytes fill a 2048-bit block") << 2048 << QString(245, QLatin1Char('b')) << true;
    QTest::newRow("246 bytes") << 2048 << QString(246, QLatin1Char('b')) << false;
    QTest::newRow("82 CJK characters are 246 bytes") << 2048 << han.repeated(82) << false;
}

void TstRsa::encryptUpToOneBlock()
{
    QFETCH(int, bits);
    QFETCH(QString, plainText);
    QFETCH(bool, encrypts);
    const KeyPairData &pair = bits == 1024 ? m_pair1024 : m_pair2048;

    const QString cipher = CRsaHelper::rsaPublicEncryptText(pair.publicPem, plainText);
    if (!encrypts) {
        QVERIFY(cipher.isEmpty());
        return;
    }
    QCOMPARE(cipher.size(), bits == 1024 ? 172 : 344);
    QCOMPARE(CRsaHelper::rsaPrivateDecryptText(pair.privatePem, cipher), plainText);
}

void TstRsa::paddingIsRandom()
{
    const QString text = QStringLiteral("密码 Passw0rd!");
    const QString first = CRsaHelper::rsaPublicEncryptText(m_pair1024.publicPem, text);
    const QString second = CRsaHelper::rsaPublicEncryptText(m_pair1024.publicPem, text);
    QVERIFY(!first.isEmpty());
    QVERIFY(first != second);
    QCOMPARE(CRsaHelper::rsaPrivateDecryptText(m_pair1024.privatePem, first), text);
    QCOMPARE(CRsaHelper::rsaPrivateDecryptText(m_pair1024.privatePem, second), text);
}

void TstRsa::privateEncryptRecoversWithPublicKey()
{
    const QByteArray input("signed by the private key");
    QByteArray cipher;
    QCOMPARE(CRsaHelper::rsaPrivateEncrypt(input, m_pair2048.privatePem.toUtf8(), cipher), 256);
    QCOMPARE(cipher.size(), 256);

    QByteArray recovered;
    QCOMPARE(CRsaHelper::rsaPublicDecrypt(cipher, m_pair2048.publicPem.toUtf8(), recovered), input.size());
    QCOMPARE(recovered, input);
    // Recovery with another key's public half fails.
    QCOMPARE(CRsaHelper::rsaPublicDecrypt(cipher, m_pair1024.publicPem.toUtf8(), recovered), -1);
    QVERIFY(recovered.isEmpty());
}

void TstRsa::badKeyGivesEmptyResultAndLogLine_data()
{
    QTest::addColumn<QString>("publicKey");

    const QString pem = m_pair1024.publicPem;
    QTest::newRow("empty") << QString();
    QTest::newRow("not PEM") << QStringLiteral("registration key");
    QTest::newRow("truncated") << pem.left(pem.size() / 2);
    QTest::newRow("damaged body") << QString(pem).replace(40, 8, QStringLiteral("!!!!!!!!"));
    // A private key where the public one belongs is refused, not used.
    QTest::newRow("private key") << m_pair1024.privatePem;
}

void TstRsa::badKeyGivesEmptyResultAndLogLine()
{
    QFETCH(QString, publicKey);
    CTestLog log;

    QVERIFY(CRsaHelper::rsaPublicEncryptText(publicKey, QStringLiteral("secret")).isEmpty());
    QByteArray output("stale");
    QCOMPARE(CRsaHelper::rsaPublicEncrypt("secret", publicKey.toUtf8(), output), -1);
    QVERIFY(output.isEmpty());

    const QString logged = log.finish();
    QVERIFY2(logged.contains(QLatin1String("rsaKeyFromPem Failed to create RSA ERROR")), qPrintable(logged));
}

void TstRsa::failedDecryptionGivesEmptyText_data()
{
    QTest::addColumn<QString>("privateKey");
    QTest::addColumn<QString>("cipherText");

    const QString cipher = CRsaHelper::rsaPublicEncryptText(m_pair1024.publicPem, QStringLiteral("secret"));
    QString damaged = cipher;
    damaged[10] = damaged[10] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');

    QTest::newRow("other key") << m_pair2048.privatePem << cipher;
    QTest::newRow("damaged cipher") << m_pair1024.privatePem << damaged;
    QTest::newRow("shortened cipher") << m_pair1024.privatePem << cipher.left(100);
    QTest::newRow("not Base64") << m_pair1024.privatePem << QStringLiteral("@@not base64@@");
    QTest::newRow("empty cipher") << m_pair1024.privatePem << QString();
    QTest::newRow("public key to decrypt") << m_pair1024.publicPem << cipher;
}

void TstRsa::failedDecryptionGivesEmptyText()
{
    QFETCH(QString, privateKey);
    QFETCH(QString, cipherText);
    QCOMPARE(CRsaHelper::rsaPrivateDecryptText(privateKey, cipherText), QString());
}

void TstRsa::passphraseProtectedKeyFailsWithoutPrompt()
{
    const KeyPairData pair = generateKeyPair(1024, "pass-phrase");
    QVERIFY(pair.privatePem.contains(QLatin1String("ENCRYPTED")));
    QVERIFY(!CRsaHelper::rsaKeyFromPem(pair.privatePem.toUtf8(), false));
    const QString cipher = CRsaHelper::rsaPublicEncryptText(pair.publicPem, QStringLiteral("x"));
    QCOMPARE(CRsaHelper::rsaPrivateDecryptText(pair.privatePem, cipher), QString());
}

void TstRsa::keyFromPemFile()
{
    const QString publicPath = m_env.writeFile(QStringLiteral("keys/public.pem"), m_pair1024.publicPem.toLatin1());
    const QString privatePath =
        m_env.writeFile(QStringLiteral("keys/private.pem"), m_pair1024.privatePem.toLatin1());
    const CRsaHelper::KeyPointer publicKey = CRsaHelper::rsaKeyFromPemFile(publicPath, true);
    QVERIFY(publicKey);
    QCOMPARE(EVP_PKEY_get_bits(publicKey.get()), 1024);
    QVERIFY(CRsaHelper::rsaKeyFromPemFile(privatePath, false));
    // Each file holds one form only.
    QVERIFY(!CRsaHelper::rsaKeyFromPemFile(publicPath, false));

    CTestLog log;
    QVERIFY(!CRsaHelper::rsaKeyFromPemFile(m_env.rootPath() + QStringLiteral("/keys/missing.pem"), true));
    QVERIFY(log.finish().contains(QLatin1String("Unable to open file")));
}

void TstRsa::builtInRegistrationKey()
{
    const QString key = CRsaHelper::defaultRegistrationPublicKey();
    QCOMPARE(key.size(), 272);
    QCOMPARE(CRsaHelper::getRegistrationPublicKey(), key);
    const CRsaHelper::KeyPointer parsed = CRsaHelper::rsaKeyFromPem(key.toLatin1(), true);
    QVERIFY(parsed);
    QCOMPARE(EVP_PKEY_get_bits(parsed.get()), 1024);
    QCOMPARE(CRsaHelper::rsaEncryptWithEmbeddedKey(QString()).size(), 172);
    QCOMPARE(CRsaHelper::rsaEncryptWithEmbeddedKey(QString(117, QLatin1Char('p'))).size(), 172);
    QVERIFY(CRsaHelper::rsaEncryptWithEmbeddedKey(QString(118, QLatin1Char('p'))).isEmpty());
}

void TstRsa::registrationKeyFromDeploymentFile_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("used");
    QTest::addColumn<bool>("warned");
    QTest::newRow("2048-bit key") << m_pair2048.publicPem << true << false;
    QTest::newRow("1024-bit key") << m_pair1024.publicPem << false << true;
    QTest::newRow("private key") << m_pair2048.privatePem << false << true;
    QTest::newRow("not PEM") << QStringLiteral("MIIBIjANBgkqhkiG9w0BAQEFAAOCAQ8A") << false << true;
    QTest::newRow("empty") << QString() << false << false;
}

void TstRsa::registrationKeyFromDeploymentFile()
{
    QFETCH(QString, key);
    QFETCH(bool, used);
    QFETCH(bool, warned);
    const QString allUrl = m_env.rootPath() + QStringLiteral("/program/allurl.ini");
    {
        QSettings settings(allUrl, QSettings::IniFormat);
        settings.setValue(QLatin1String(CRsaHelper::registrationKeySetting()), key);
    }
    CUrlInfo::setFilePath(allUrl);

    CTestLog log;
    const QString chosen = CRsaHelper::getRegistrationPublicKey();
    QCOMPARE(chosen, used ? key : CRsaHelper::defaultRegistrationPublicKey());
    const QString cipher = CRsaHelper::rsaEncryptWithEmbeddedKey(QStringLiteral("注册密码"));
    QCOMPARE(cipher.size(), used ? 344 : 172);
    if (used)
        QCOMPARE(CRsaHelper::rsaPrivateDecryptText(m_pair2048.privatePem, cipher), QStringLiteral("注册密码"));
    const QString logged = log.finish();
    QCOMPARE(logged.contains(QLatin1String("[WARN]")) && logged.contains(QLatin1String("the built-in key applies")),
             warned);
}

void TstRsa::registrationKeyInUserSettingsIsIgnored()
{
    // Even a strong key: the user's files are not the deployment's to speak for.
    {
        QSettings settings(CProductPaths::getIMInfoIniPath(), QSettings::IniFormat);
        settings.setIniCodec("UTF-8");
        settings.setValue(QLatin1String(CRsaHelper::registrationKeySetting()), m_pair2048.publicPem);
    }
    QCOMPARE(CProductPaths::getIMInfoIniPath(), m_env.rootPath() + QStringLiteral("/home/Documents/OrvaneIm/newIMInfo.ini"));
    QCOMPARE(CRsaHelper::getRegistrationPublicKey(), CRsaHelper::defaultRegistrationPublicKey());
    QCOMPARE(CRsaHelper::rsaEncryptWithEmbeddedKey(QStringLiteral("x")).size(), 172);
}

void TstRsa::plainTextIsNeverLogged()
{
    CTestLog log;
    const QString password = QStringLiteral("TopSecret-") + QString(120, QLatin1Char('x'));
    QVERIFY(CRsaHelper::rsaPublicEncryptText(m_pair1024.publicPem, password).isEmpty());
    QVERIFY(CRsaHelper::rsaPublicEncryptText(m_pair1024.publicPem, password.left(118)).isEmpty());
    const QString brokenKey = QStringLiteral("-----BEGIN PUBLIC KEY-----\nbm90IGEga2V5\n-----END PUBLIC KEY-----\n");
    QVERIFY(CRsaHelper::rsaPublicEncryptText(brokenKey, password.left(12)).isEmpty());
    const QString logged = log.finish();
    QCOMPARE(logged.count(QLatin1String("rsaPublicEncryptText ERROR,text too long to encrypt,bytes=")), 2);
    QVERIFY(logged.contains(QLatin1String("Failed to create RSA")));
    QVERIFY(!logged.contains(QLatin1String("TopSecret")));
}

ORVANE_TEST_GUILESS_MAIN(TstRsa)
#include "tst_rsa.moc"
