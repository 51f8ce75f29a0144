/*
 * Generates an RSA key with OpenSSL and writes its public and private halves as PEM text into
 * memory BIOs, copied into the returned pair; unique_ptr deleters free the key and both BIOs on
 * every return path.
 */
#include "CTestRsaKeyPair.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <memory>

namespace {

QString bioText(BIO *bio)
{
    char *data = nullptr;
    // BIO_get_mem_data points data at the BIO's own buffer and returns its length, so the text is
    // copied out before the BIO is freed.
    const long size = BIO_get_mem_data(bio, &data);
    return QString::fromLatin1(data, int(size));
}

} // namespace

CTestRsaKeyPair CTestRsaKeyPair::generate(int bits, const char *passphrase)
{
    CTestRsaKeyPair pair;
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_RSA_gen(static_cast<unsigned>(bits)),
                                                              EVP_PKEY_free);
    // When key generation fails, the pair comes back with both strings empty.
    if (!key)
        return pair;
    std::unique_ptr<BIO, decltype(&BIO_free)> publicBio(BIO_new(BIO_s_mem()), BIO_free);
    std::unique_ptr<BIO, decltype(&BIO_free)> privateBio(BIO_new(BIO_s_mem()), BIO_free);
    PEM_write_bio_PUBKEY(publicBio.get(), key.get());
    // With a pass-phrase, the key is written as PKCS#8 encrypted with AES-128-CBC under that
    // pass-phrase; without one, it is written in the traditional form, unencrypted.
    if (passphrase) {
        PEM_write_bio_PrivateKey(privateBio.get(), key.get(), EVP_aes_128_cbc(), nullptr, 0, nullptr,
                                 const_cast<char *>(passphrase));
    } else {
        PEM_write_bio_PrivateKey_traditional(privateBio.get(), key.get(), nullptr, nullptr, 0, nullptr,
                                             nullptr);
    }
    pair.publicPem = bioText(publicBio.get());
    pair.privatePem = bioText(privateBio.get());
    return pair;
}
