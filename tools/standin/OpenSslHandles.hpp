/*
 * unique_ptr aliases whose deleter calls the matching OpenSSL free function, so each object is
 * released exactly once when its owning handle is destroyed or reset.
 */
#pragma once
// Owning holders for the OpenSSL objects the stand-in makes; nothing is freed by hand.

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>

namespace zolsolutions::standin {

// The free function is a template argument, so the deleter holds no state and each alias names its
// own function.
template <auto Free>
struct OpenSslDeleter {
    template <typename T>
    void operator()(T* object) const noexcept {
        // unique_ptr calls this only for a non-null pointer, so Free never sees null.
        Free(object);
    }
};

using X509Handle = std::unique_ptr<X509, OpenSslDeleter<X509_free>>;
using PrivateKeyHandle = std::unique_ptr<EVP_PKEY, OpenSslDeleter<EVP_PKEY_free>>;
using BioHandle = std::unique_ptr<BIO, OpenSslDeleter<BIO_free_all>>;
using X509ExtensionHandle = std::unique_ptr<X509_EXTENSION, OpenSslDeleter<X509_EXTENSION_free>>;
using BigNumberHandle = std::unique_ptr<BIGNUM, OpenSslDeleter<BN_free>>;
using SslHandle = std::unique_ptr<SSL, OpenSslDeleter<SSL_free>>;
using SslContextHandle = std::unique_ptr<SSL_CTX, OpenSslDeleter<SSL_CTX_free>>;

}  // namespace zolsolutions::standin
