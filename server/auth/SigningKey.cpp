/*
 * Finds the signing key and returns it as raw bytes, creating one when nothing is configured and
 * the data directory has none. Whatever the source, the text passes through Decode, so the same
 * length and format rules hold for a setting, a given file and a generated key.
 */
#include "server/auth/SigningKey.h"

#include <fcntl.h>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "server/core/Encoding.h"
#include "server/core/Logger.h"
#include "server/core/Random.h"

namespace server {

namespace {

// Erases the tail first, then skips the head. For blank text both searches find nothing, and min
// turns npos into 0, so substr stays in range and returns an empty string.
std::string Trimmed(std::string text) {
    auto end = text.find_last_not_of(" \r\n\t");
    text.erase(end == std::string::npos ? 0 : end + 1);
    return text.substr(std::min(text.size(), text.find_first_not_of(" \r\n\t")));
}

std::string Decode(const std::string& hex, const std::string& where) {
    auto key = FromHex(Trimmed(hex));
    // 32 bytes are 64 hex digits; longer keys are accepted whole.
    if (!key || key->size() < 32)
        throw std::runtime_error(where + " must hold at least 32 bytes as hexadecimal digits");
    return *key;
}

std::string ReadKeyFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read the key file " + file.string());
    std::stringstream text;
    text << in.rdbuf();
    return Decode(text.str(), "the key file " + file.string());
}

void WriteNewKey(const std::filesystem::path& file, const std::string& hex) {
    std::filesystem::create_directories(file.parent_path());
    // Written aside and linked into place, so a server starting at the same
    // moment never reads a half-written key; if it linked first, its key wins.
    auto aside = file.string() + ".new." + std::to_string(::getpid());
    int fd = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) throw std::runtime_error("cannot create the key file " + file.string());
    std::string line = hex + "\n";
    // The fsync comes before the link, so the final name appears only once the contents have been
    // flushed.
    bool ok = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size()) && ::fsync(fd) == 0;
    ::close(fd);
    // link fails on an existing name where rename would replace it, so a key already in place
    // survives; EEXIST therefore counts as success.
    bool linked = ok && (::link(aside.c_str(), file.c_str()) == 0 || errno == EEXIST);
    ::unlink(aside.c_str());
    if (!linked) throw std::runtime_error("cannot write the key file " + file.string());
}

}  // namespace

std::string LoadSigningKey(const SigningKeySource& source, Logger& log) {
    if (!source.hexKey.empty()) return Decode(source.hexKey, "the setting auth.signingKey");
    if (!source.keyFile.empty()) return ReadKeyFile(source.keyFile);
    auto file = source.dataDir / "signing.key";
    if (!std::filesystem::exists(file)) {
        WriteNewKey(file, RandomHex(32));
        log.Info("signing_key_created", {{"file", file.string()}});
    }
    // Read back from the file even after creating one, because another process's key may have won.
    return ReadKeyFile(file);
}

}  // namespace server
