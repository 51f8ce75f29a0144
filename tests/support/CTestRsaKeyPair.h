#pragma once

#include <QString>

// A fresh RSA key pair for a test: the public half as SubjectPublicKeyInfo
// PEM, the private half as a traditional RSA private key PEM (or, with a
// pass-phrase, an encrypted PKCS#8 one), the forms the service hands out.
// Both are empty when OpenSSL cannot make the key.
struct CTestRsaKeyPair
{
    QString publicPem;
    QString privatePem;

    static CTestRsaKeyPair generate(int bits, const char *passphrase = nullptr);
};
