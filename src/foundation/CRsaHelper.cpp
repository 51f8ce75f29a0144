#include "CRsaHelper.h"

#include "CLogManger.h"
#include "CUrlInfo.h"

#include <QFile>
#include <QSettings>

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

namespace {

// The service decrypts PKCS#1 v1.5 blocks, so every operation uses that
// padding, weak as it is for new designs.
constexpr int kPadding = RSA_PKCS1_PADDING;
// What PKCS#1 v1.5 padding takes of a block.
constexpr int kPaddingBytes = 11;
constexpr int kErrorTextSize = 130;
// A deployment's own key must be at least this strong; the built-in key is
// the one the service was set up with.
constexpr int kMinimumOverrideBits = 2048;

// The public half of the registration key pair, for deployments that do not
// name their own in allurl.ini.
const char kDefaultRegistrationKey[] =
    "-----BEGIN PUBLIC KEY-----\n"
    "MIGfMA0GCSqGSIb3DQEBAQUAA4GNADCBiQKBgQC7z95R0CTfS2YLvaI+cDDJwIn5\n"
    "SJpJzxgFy6WzzCNmjsgh702kHdRuAe8fR5E0inl76xPL2DP/gdYpvYNMbFK+9J9d\n"
    "ymmxz5m6Z63s0aGgyt478Y93/JnQjb4PMjDzGqEFYaT0woAbzDsa3cB9rsgxVfZK\n"
    "9NtZaPOm6tDDExOsAQIDAQAB\n"
    "-----END PUBLIC KEY-----\n";

const char kRegistrationKeySetting[] = "/enterpriseRegister/publicKey";

struct BioDeleter
{
    void operator()(BIO *bio) const { BIO_free(bio); }
};

struct ContextDeleter
{
    void operator()(EVP_PKEY_CTX *context) const { EVP_PKEY_CTX_free(context); }
};

// A pass-phrase protected key fails rather than OpenSSL asking for the
// pass-phrase on the terminal, which would hang a GUI process.
int refusePassphrase(char *, int, int, void *)
{
    return -1;
}

// The four RSA operations share one shape: initialise, set the padding, ask
// for the output size, run.
struct RsaOperationData
{
    const char *name;
    bool usesPublicKey;
    int (*init)(EVP_PKEY_CTX *);
    int (*run)(EVP_PKEY_CTX *, unsigned char *, size_t *, const unsigned char *, size_t);
};

// Private-key "encryption" and public-key "decryption" are raw PKCS#1 type 1
// signing and signature recovery: a sign without a digest.
const RsaOperationData kPublicEncrypt { "CRsaHelper::rsaPublicEncrypt", true, EVP_PKEY_encrypt_init,
                                        EVP_PKEY_encrypt };
const RsaOperationData kPrivateDecrypt { "CRsaHelper::rsaPrivateDecrypt", false, EVP_PKEY_decrypt_init,
                                         EVP_PKEY_decrypt };
const RsaOperationData kPrivateEncrypt { "CRsaHelper::rsaPrivateEncrypt", false, EVP_PKEY_sign_init,
                                         EVP_PKEY_sign };
const RsaOperationData kPublicDecrypt { "CRsaHelper::rsaPublicDecrypt", true, EVP_PKEY_verify_recover_init,
                                        EVP_PKEY_verify_recover };

int runOperation(const RsaOperationData &operation, const QByteArray &input, const QByteArray &pemKey,
                 QByteArray &output)
{
    output.clear();
    const CRsaHelper::KeyPointer key = CRsaHelper::rsaKeyFromPem(pemKey, operation.usesPublicKey);
    if (!key)
        return -1;
    const std::unique_ptr<EVP_PKEY_CTX, ContextDeleter> context(
        EVP_PKEY_CTX_new_from_pkey(nullptr, key.get(), nullptr));
    const auto *in = reinterpret_cast<const unsigned char *>(input.constData());
    const auto inLength = static_cast<size_t>(input.size());
    size_t outLength = 0;
    if (!context || operation.init(context.get()) <= 0
        || EVP_PKEY_CTX_set_rsa_padding(context.get(), kPadding) <= 0
        || operation.run(context.get(), nullptr, &outLength, in, inLength) <= 0) {
        CRsaHelper::printRsaLastError(operation.name);
        return -1;
    }
    output.resize(static_cast<int>(outLength));
    if (operation.run(context.get(), reinterpret_cast<unsigned char *>(output.data()), &outLength, in,
                      inLength)
        <= 0) {
        output.clear();
        CRsaHelper::printRsaLastError(operation.name);
        return -1;
    }
    output.resize(static_cast<int>(outLength));
    return output.size();
}

} // namespace

void CRsaHelper::KeyDeleter::operator()(EVP_PKEY *key) const
{
    EVP_PKEY_free(key);
}

int CRsaHelper::rsaPublicEncrypt(const QByteArray &input, const QByteArray &pemKey, QByteArray &output)
{
    return runOperation(kPublicEncrypt, input, pemKey, output);
}

int CRsaHelper::rsaPrivateDecrypt(const QByteArray &input, const QByteArray &pemKey, QByteArray &output)
{
    return runOperation(kPrivateDecrypt, input, pemKey, output);
}

int CRsaHelper::rsaPrivateEncrypt(const QByteArray &input, const QByteArray &pemKey, QByteArray &output)
{
    return runOperation(kPrivateEncrypt, input, pemKey, output);
}

int CRsaHelper::rsaPublicDecrypt(const QByteArray &input, const QByteArray &pemKey, QByteArray &output)
{
    return runOperation(kPublicDecrypt, input, pemKey, output);
}

CRsaHelper::KeyPointer CRsaHelper::rsaKeyFromPem(const QByteArray &pemKey, bool isPublic)
{
    const std::unique_ptr<BIO, BioDeleter> bio(BIO_new_mem_buf(pemKey.constData(), pemKey.size()));
    if (!bio) {
        printRsaLastError("CRsaHelper::rsaKeyFromPem Failed to create key BIO");
        return nullptr;
    }
    KeyPointer key(isPublic ? PEM_read_bio_PUBKEY(bio.get(), nullptr, refusePassphrase, nullptr)
                            : PEM_read_bio_PrivateKey(bio.get(), nullptr, refusePassphrase, nullptr));
    if (!key) {
        printRsaLastError("CRsaHelper::rsaKeyFromPem Failed to create RSA");
        return nullptr;
    }
    if (!EVP_PKEY_is_a(key.get(), "RSA")) {
        LOG_WARN << "CRsaHelper::rsaKeyFromPem ERROR,the PEM key is not an RSA key";
        return nullptr;
    }
    return key;
}

CRsaHelper::KeyPointer CRsaHelper::rsaKeyFromPemFile(const QString &filePath, bool isPublic)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        LOG_WARN << "CRsaHelper::rsaKeyFromPemFile ERROR,Unable to open file " << filePath << ","
                 << file.errorString();
        return nullptr;
    }
    return rsaKeyFromPem(file.readAll(), isPublic);
}

void CRsaHelper::printRsaLastError(const char *message)
{
    const unsigned long code = ERR_get_error();
    char text[kErrorTextSize] = {};
    if (code != 0)
        ERR_error_string_n(code, text, sizeof text);
    ERR_clear_error();
    LOG_WARN << message << " ERROR: " << (code != 0 ? text : "no OpenSSL error queued");
}

QString CRsaHelper::rsaPublicEncryptText(const QString &pemKey, const QString &plainText)
{
    const QByteArray plain = plainText.toUtf8();
    const QByteArray pem = pemKey.toUtf8();
    const KeyPointer key = rsaKeyFromPem(pem, true);
    if (!key)
        return QString();
    // One block holds the key's size less the padding, counted in the UTF-8
    // bytes that are encrypted, not in characters. The plain text is
    // usually a password: only its length goes to the log.
    const int capacity = EVP_PKEY_get_size(key.get()) - kPaddingBytes;
    if (plain.size() > capacity) {
        LOG_WARN << "CRsaHelper::rsaPublicEncryptText ERROR,text too long to encrypt,bytes=" << plain.size()
                 << ",the key takes " << capacity;
        return QString();
    }
    QByteArray cipher;
    if (rsaPublicEncrypt(plain, pem, cipher) < 0)
        return QString();
    return QString::fromLatin1(cipher.toBase64());
}

QString CRsaHelper::rsaPrivateDecryptText(const QString &pemKey, const QString &cipherText)
{
    const QByteArray::FromBase64Result cipher =
        QByteArray::fromBase64Encoding(cipherText.toUtf8(), QByteArray::AbortOnBase64DecodingErrors);
    if (!cipher) {
        LOG_WARN << "CRsaHelper::rsaPrivateDecryptText ERROR,cipher text is not Base64";
        return QString();
    }
    QByteArray plain;
    if (rsaPrivateDecrypt(*cipher, pemKey.toUtf8(), plain) < 0)
        return QString();
    return QString::fromUtf8(plain);
}

QString CRsaHelper::rsaEncryptWithEmbeddedKey(const QString &plainText)
{
    return rsaPublicEncryptText(getRegistrationPublicKey(), plainText);
}

QString CRsaHelper::getRegistrationPublicKey()
{
    // Only the deployment's file beside the program may replace the key: a
    // key taken from the user's own settings could be planted by anything
    // that runs as the user, and would hand it the registration password.
    const QString key =
        CUrlInfo::instance()->settings()->value(QLatin1String(kRegistrationKeySetting)).toString();
    if (key.isEmpty())
        return defaultRegistrationPublicKey();
    const KeyPointer parsed = rsaKeyFromPem(key.toUtf8(), true);
    const int bits = parsed ? EVP_PKEY_get_bits(parsed.get()) : 0;
    if (bits < kMinimumOverrideBits) {
        LOG_WARN << "CRsaHelper::getRegistrationPublicKey ERROR,the registration key of "
                 << CUrlInfo::filePath() << " is refused,bits=" << bits << ",at least "
                 << kMinimumOverrideBits << " are needed,the built-in key applies";
        return defaultRegistrationPublicKey();
    }
    return key;
}

QString CRsaHelper::defaultRegistrationPublicKey()
{
    return QString::fromLatin1(kDefaultRegistrationKey);
}

const char *CRsaHelper::registrationKeySetting()
{
    return kRegistrationKeySetting;
}
