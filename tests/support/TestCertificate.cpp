/*
 * Makes a self-signed P-256 certificate and writes it and its private key as PEM files under the
 * given folder. The certificate is stored twice, once as a file of its own and once in a CA
 * directory under the subject-hash name by which OpenSSL looks up trusted issuers. The constructor
 * does all of this, and throws when signing or writing fails.
 */
#include "tests/support/TestCertificate.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace test_support {

namespace fs = std::filesystem;

namespace {

// The pointer type picks the overload; unique_ptr skips null, so fclose never sees a failed fopen.
struct Deleters {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
    void operator()(X509* certificate) const { X509_free(certificate); }
    void operator()(X509_EXTENSION* extension) const { X509_EXTENSION_free(extension); }
    void operator()(std::FILE* file) const { std::fclose(file); }
};

template <class Write>
void WritePem(const fs::path& path, Write write) {
    std::unique_ptr<std::FILE, Deleters> file(std::fopen(path.c_str(), "wb"));
    // The PEM writers return 1 on success, so any other result throws, after the file is closed by
    // unwinding.
    if (!file || write(file.get()) != 1) {
        throw std::runtime_error("could not write " + path.string());
    }
}

}  // namespace

TestCertificate::TestCertificate(const fs::path& theFolder, const char* subjectAltName) : folder(theFolder) {
    fs::create_directories(folder / "ca");
    std::unique_ptr<EVP_PKEY, Deleters> key(EVP_EC_gen("P-256"));
    std::unique_ptr<X509, Deleters> certificate(X509_new());
    // Versions count from zero: 2 means X.509 v3, which extensions need.
    X509_set_version(certificate.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), 1);
    // Valid from 60 seconds ago until 3600 seconds ahead, so a run has an hour to use it.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -60);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
    X509_set_pubkey(certificate.get(), key.get());
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("markerplay test"), -1,
                               -1, 0);
    X509_set_issuer_name(certificate.get(), name);
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate.get(), certificate.get(), nullptr, nullptr, 0);
    std::unique_ptr<X509_EXTENSION, Deleters> san(
        X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, subjectAltName));
    // The certificate takes a copy, so `san` still frees its own extension.
    X509_add_ext(certificate.get(), san.get(), -1);
    // The signature covers every field set above; changing one afterwards would invalidate it.
    if (X509_sign(certificate.get(), key.get(), EVP_sha256()) == 0) {
        throw std::runtime_error("could not sign the test certificate");
    }

    char hashName[32];
    // Eight zero-padded hex digits, then .0 for the first certificate with that hash: 0x1a2b gives
    // 00001a2b.0.
    std::snprintf(hashName, sizeof hashName, "%08lx.0", X509_subject_name_hash(certificate.get()));
    WritePem(CertificateFile(), [&](std::FILE* f) { return PEM_write_X509(f, certificate.get()); });
    WritePem(CaDirectory() / hashName, [&](std::FILE* f) { return PEM_write_X509(f, certificate.get()); });
    // No cipher is given, so the key is written unencrypted and loads without a passphrase.
    WritePem(KeyFile(), [&](std::FILE* f) {
        return PEM_write_PrivateKey(f, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
    });
}

}  // namespace test_support
