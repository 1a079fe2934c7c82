/*
 * Reads TOML text into a Settings object. Readers builds a table from each full key to a function
 * that checks the value's type and range and stores it in the matching field. Walk goes through
 * the parsed document and calls the reader for each value, refusing keys the table lacks.
 * LoadSettingsText then checks the score bounds against each other. Problems with the text or its
 * values surface as SettingsError, with the key or the line in the message.
 */
#include "server/core/Settings.h"

#include <toml++/toml.h>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "common/GameTypeNames.h"

namespace server {

namespace {

using Reader = std::function<void(const toml::node&, const std::string& key)>;

[[noreturn]] void Wrong(const std::string& key, const char* expected) {
    throw SettingsError("setting " + key + " must be " + expected);
}

// The returned reader holds a reference to the field, so the field must outlive it. The type is
// checked before value() is dereferenced, because value() is empty for a node of another type.
Reader Text(std::string& out) {
    return [&out](const toml::node& n, const std::string& key) {
        if (!n.is_string()) Wrong(key, "text");
        out = *n.value<std::string>();
    };
}
Reader Path(std::filesystem::path& out) {
    return [&out](const toml::node& n, const std::string& key) {
        if (!n.is_string()) Wrong(key, "text");
        out = *n.value<std::string>();
    };
}
// Both bounds are inclusive, and the field is left untouched when the value is refused.
Reader Integer(std::int64_t& out, std::int64_t min, std::int64_t max) {
    return [&out, min, max](const toml::node& n, const std::string& key) {
        if (!n.is_integer()) Wrong(key, "a whole number");
        auto v = *n.value<std::int64_t>();
        if (v < min || v > max) throw SettingsError("setting " + key + " is out of range");
        out = v;
    };
}
// Reads into a local 64-bit value through Integer, so the range check comes before the narrowing.
// With bounds that are ints themselves, the cast cannot lose anything.
Reader SmallInteger(int& out, int min, int max) {
    return [&out, min, max](const toml::node& n, const std::string& key) {
        std::int64_t v = 0;
        Integer(v, min, max)(n, key);
        out = static_cast<int>(v);
    };
}
Reader PositiveSeconds(double& out) {
    return [&out](const toml::node& n, const std::string& key) {
        // Whole numbers pass as well as fractions, so 30 and 30.0 mean the same.
        if (!n.is_number()) Wrong(key, "a number of seconds");
        double v = *n.value<double>();
        // Written as a negated range so that NaN, which TOML can express, is refused: comparisons
        // with NaN are false.
        if (!(v > 0 && v <= 3600)) throw SettingsError("setting " + key + " must lie within (0, 3600]");
        out = v;
    };
}
// Unlike PositiveSeconds this accepts 0 and stays below 1e9, which in milliseconds is below 1e12
// and fits easily in 64 bits.
Reader Seconds(double& out) {
    return [&out](const toml::node& n, const std::string& key) {
        if (!n.is_number()) Wrong(key, "a number of seconds");
        double v = *n.value<double>();
        if (!(v >= 0 && v < 1e9)) throw SettingsError("setting " + key + " is out of range");
        out = v;
    };
}

// The full list of accepted keys: a new setting needs an entry here, or Walk rejects it as
// unknown. The readers write into s and must not outlive it.
std::map<std::string, Reader> Readers(Settings& s) {
    std::map<std::string, Reader> r = {
        {"server.address", Text(s.address)},
        {"server.port", SmallInteger(s.port, 0, 65535)},
        {"server.dataDir", Path(s.dataDir)},
        {"server.databaseUrl", Text(s.databaseUrl)},
        {"server.databaseConnections", SmallInteger(s.databaseConnections, 1, 1000)},
        {"server.ioThreads", SmallInteger(s.ioThreads, 0, 1024)},
        {"server.threads", SmallInteger(s.threads, 1, 4096)},
        {"server.maxConnections", SmallInteger(s.maxConnections, 0, 1 << 20)},
        {"server.maxBodyBytes", Integer(s.maxBodyBytes, 1024, 16 * 1024 * 1024)},
        {"server.requiredVersion", Text(s.requiredVersion)},
        {"server.headerTimeoutSeconds", PositiveSeconds(s.headerTimeoutSeconds)},
        {"server.bodyTimeoutSeconds", PositiveSeconds(s.bodyTimeoutSeconds)},
        {"server.slowRequestSeconds", Seconds(s.slowRequestSeconds)},
        {"server.accessLog", Text(s.accessLog)},
        {"server.tlsCertificateFile", Path(s.tlsCertificateFile)},
        {"server.tlsKeyFile", Path(s.tlsKeyFile)},
        {"auth.signingKey", Text(s.signingKey)},
        {"auth.signingKeyFile", Path(s.signingKeyFile)},
        {"auth.accessTokenSeconds", Seconds(s.accessTokenSeconds)},
        {"auth.refreshTokenSeconds", Seconds(s.refreshTokenSeconds)},
        {"auth.refreshGraceSeconds", Seconds(s.refreshGraceSeconds)},
        {"limits.loginFailuresPerLogin", SmallInteger(s.loginFailuresPerLogin, 1, 1000000000)},
        {"limits.loginFailureWindowSeconds", Seconds(s.loginFailureWindowSeconds)},
        {"limits.loginAttemptsPerAddress", SmallInteger(s.loginAttemptsPerAddress, 1, 1000000000)},
        {"limits.loginAddressWindowSeconds", Seconds(s.loginAddressWindowSeconds)},
        {"limits.hashMemoryMiB", Integer(s.hashMemoryMiB, 0, std::int64_t{1} << 30)},
        {"limits.loginQueueLength", SmallInteger(s.loginQueueLength, 0, 1000000)},
        {"limits.loginQueueSeconds", PositiveSeconds(s.loginQueueSeconds)},
        {"games.launchWindowSeconds", Seconds(s.launchWindowSeconds)},
        {"games.gameSeconds", Seconds(s.gameSeconds)},
        {"games.slackSeconds", Seconds(s.slackSeconds)},
        {"games.locationRefreshSeconds", Seconds(s.locationRefreshSeconds)},
    };
    // Each game type adds a .min and a .max key under its own name. The 32-bit limits apply to
    // each alone; their order is checked after the whole document is read.
    for (auto type : common::AllGameTypes) {
        auto& bounds = s.scores[static_cast<std::size_t>(type)];
        std::string prefix = "games.scores." + std::string(common::GameTypeName(type));
        r[prefix + ".min"] = Integer(bounds.min, INT32_MIN, INT32_MAX);
        r[prefix + ".max"] = Integer(bounds.max, INT32_MIN, INT32_MAX);
    }
    return r;
}

// Descends into tables and joins the names with dots, so port under [server] is looked up as
// server.port. The empty prefix marks the top level, where no dot is added.
void Walk(const toml::table& table, const std::string& prefix, std::map<std::string, Reader>& readers) {
    for (const auto& [name, node] : table) {
        std::string key = prefix.empty() ? std::string(name.str()) : prefix + "." + std::string(name.str());
        if (const auto* sub = node.as_table()) {
            Walk(*sub, key, readers);
            continue;
        }
        auto it = readers.find(key);
        // Failing here makes a misspelled key stop the load instead of leaving the setting
        // silently unchanged.
        if (it == readers.end()) throw SettingsError("unknown setting " + key);
        it->second(node, key);
    }
}

}  // namespace

// Fields whose keys are absent keep the values they had, so texts can be loaded one over another.
// Values are stored as they are read: after an exception from Walk or the final check, settings
// may be partly changed.
void LoadSettingsText(std::string_view text, const std::string& origin, Settings& settings) {
    toml::table table;
    try {
        table = toml::parse(text, origin);
    } catch (const toml::parse_error& e) {
        // Gives the place as origin, line and reason, using the line where the parser stopped.
        throw SettingsError(origin + ":" + std::to_string(e.source().begin.line) + ": " +
                            std::string(e.description()));
    }
    auto readers = Readers(settings);
    Walk(table, "", readers);
    // Must follow Walk, since min and max arrive separately and one may come from the text while
    // the other keeps its earlier value. If the earlier bounds are 0 and 100, setting only min to
    // 200 is refused here. Equal bounds are accepted.
    for (auto type : common::AllGameTypes) {
        const auto& b = settings.scores[static_cast<std::size_t>(type)];
        if (b.min > b.max)
            throw SettingsError("setting games.scores." + std::string(common::GameTypeName(type)) +
                                " has min above max");
    }
}

// Passes the file's path on as the origin, so that syntax errors name the file.
void LoadSettingsFile(const std::filesystem::path& file, Settings& settings) {
    std::ifstream in(file);
    if (!in) throw SettingsError("cannot read the settings file " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    LoadSettingsText(text.str(), file.string(), settings);
}

}  // namespace server
