#include "server/api/TlsIdentity.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>

#include <cstdio>
#include <memory>
#include <string>

namespace server {

namespace {

namespace ssl = boost::asio::ssl;

struct Deleters {
    void operator()(std::FILE* file) const { std::fclose(file); }
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};

// OpenSSL's reason names what failed (no start line, bad decrypt), never the
// file's content.
std::string Reason(const boost::system::error_code& error = {}) {
    const unsigned long queued = ERR_get_error();
    ERR_clear_error();
    if (queued == 0) return error ? error.message() : "OpenSSL gave no reason";
    char text[256];
    ERR_error_string_n(queued, text, sizeof text);
    return text;
}

std::unique_ptr<std::FILE, Deleters> OpenReadable(const std::filesystem::path& file, const char* what) {
    std::unique_ptr<std::FILE, Deleters> opened(std::fopen(file.c_str(), "rb"));
    if (!opened) throw TlsIdentityError("cannot read the TLS " + std::string(what) + " " + file.string());
    return opened;
}

// An empty passphrase: OpenSSL would otherwise ask on the terminal of a
// server that may have none, and a locked key fails here instead.
int NoPassphrase(char*, int, int, void*) { return 0; }

}  // namespace

TlsIdentity::TlsIdentity(const std::filesystem::path& certificateFile, const std::filesystem::path& keyFile)
    : context(ssl::context::tls_server) {
    OpenReadable(certificateFile, "certificate");
    auto keyText = OpenReadable(keyFile, "key");
    // Browsers speak TLS 1.2 and 1.3; older versions have known breaks.
    SSL_CTX_set_min_proto_version(context.native_handle(), TLS1_2_VERSION);
    context.set_options(ssl::context::default_workarounds | ssl::context::single_dh_use);

    boost::system::error_code error;
    ERR_clear_error();
    context.use_certificate_chain_file(certificateFile.string(), error);
    if (error)
        throw TlsIdentityError("the TLS certificate " + certificateFile.string() + " cannot be used: " + Reason(error));
    // Read here rather than by the context, which would refuse a key of
    // another certificate with the same words as a key it cannot read.
    std::unique_ptr<EVP_PKEY, Deleters> key(PEM_read_PrivateKey(keyText.get(), nullptr, NoPassphrase, nullptr));
    if (!key)
        throw TlsIdentityError("the TLS key " + keyFile.string() + " cannot be used: " + Reason() +
                               " (an unencrypted PEM key is needed)");
    if (X509_check_private_key(SSL_CTX_get0_certificate(context.native_handle()), key.get()) != 1) {
        ERR_clear_error();
        throw TlsIdentityError("the TLS key " + keyFile.string() + " does not belong to the certificate " +
                               certificateFile.string());
    }
    if (SSL_CTX_use_PrivateKey(context.native_handle(), key.get()) != 1)
        throw TlsIdentityError("the TLS key " + keyFile.string() + " cannot be used: " + Reason());
}

}  // namespace server
