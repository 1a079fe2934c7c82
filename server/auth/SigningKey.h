#pragma once
// Where the access-token signing key comes from: a hex setting, a key file, or
// (first start with neither) a fresh random key written to the data directory
// with mode 0600. No key is ever built into the program.

#include <filesystem>
#include <string>

namespace server {

class Logger;

struct SigningKeySource {
    std::string hexKey;                // setting auth.signingKey
    std::filesystem::path keyFile;     // setting auth.signingKeyFile / --key-file
    std::filesystem::path dataDir;     // fallback: <dataDir>/signing.key
};

// Returns the raw key bytes; throws std::runtime_error with a clear reason.
std::string LoadSigningKey(const SigningKeySource& source, Logger& log);

}  // namespace server
