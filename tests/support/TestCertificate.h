#pragma once
// A self-signed certificate for one host, made at run time for HTTPS tests:
// the server's PEM files, and a CA directory that trusts it the way
// /etc/ssl/certs would (a copy under its subject hash).

#include <filesystem>

namespace test_support {

class TestCertificate {
public:
    // `subjectAltName` as OpenSSL writes it, e.g. "IP:127.0.0.1".
    TestCertificate(const std::filesystem::path& folder, const char* subjectAltName);

    std::filesystem::path CertificateFile() const { return folder / "server.pem"; }
    std::filesystem::path KeyFile() const { return folder / "server.key"; }
    std::filesystem::path CaDirectory() const { return folder / "ca"; }

private:
    std::filesystem::path folder;
};

}  // namespace test_support
