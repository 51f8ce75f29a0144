#pragma once

#include <QByteArray>
#include <QString>

#include <openssl/types.h>

#include <memory>

// RSA with keys held as PEM text, for the short secrets the client hands to
// the service (the enterprise registration encrypts the typed password with
// the service's registration key). One RSA block per call, PKCS#1 v1.5
// padding, because that is what the service decrypts; the key is parsed anew
// on every call. Failures are logged and reach the caller as -1, a null key
// or the empty text.
class CRsaHelper
{
public:
    CRsaHelper() = delete;

    struct KeyDeleter
    {
        void operator()(EVP_PKEY *key) const;
    };
    using KeyPointer = std::unique_ptr<EVP_PKEY, KeyDeleter>;

    // Byte level. Public keys are PEM SubjectPublicKeyInfo ("PUBLIC KEY"),
    // private keys PEM RSA private keys. Each answers the number of bytes
    // written to output (which it resizes), or -1.
    static int rsaPublicEncrypt(const QByteArray &input, const QByteArray &pemKey, QByteArray &output);
    static int rsaPrivateDecrypt(const QByteArray &input, const QByteArray &pemKey, QByteArray &output);
    static int rsaPrivateEncrypt(const QByteArray &input, const QByteArray &pemKey, QByteArray &output);
    static int rsaPublicDecrypt(const QByteArray &input, const QByteArray &pemKey, QByteArray &output);

    static KeyPointer rsaKeyFromPem(const QByteArray &pemKey, bool isPublic);
    static KeyPointer rsaKeyFromPemFile(const QString &filePath, bool isPublic);
    // Logs the oldest OpenSSL error of this thread after message, and clears
    // the rest so the next failure reports its own cause.
    static void printRsaLastError(const char *message);

    // Text level: UTF-8 in, standard padded Base64 out, and back. A plain
    // text whose UTF-8 bytes do not fit one block of the key (its size less
    // 11 bytes of padding: 117 for 1024 bits, 245 for 2048) is refused
    // before any RSA work; texts are never split over several blocks.
    static QString rsaPublicEncryptText(const QString &pemKey, const QString &plainText);
    static QString rsaPrivateDecryptText(const QString &pemKey, const QString &cipherText);
    // rsaPublicEncryptText with the registration key.
    static QString rsaEncryptWithEmbeddedKey(const QString &plainText);

    // The registration key: "/enterpriseRegister/publicKey" of allurl.ini
    // beside the program, so a deployment can ship its own; the built-in key
    // when that is missing or empty, and, with a warning in the log, when it
    // is not an RSA public key of at least 2048 bits. The user's own settings
    // are never asked.
    static QString getRegistrationPublicKey();
    static QString defaultRegistrationPublicKey();
    static const char *registrationKeySetting();
};
