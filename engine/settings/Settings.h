#pragma once
// Resolved settings: every registered setting has a value of its kind, taken
// from the command line, else the settings file, else its default.
//
//   Settings::Load(table, args, defaultFile)   parse flags and the file
//   settings.Text("network.server")            typed reads by file key
//   settings.IsSet("location.position")        given by the user, not defaulted
//
// Reading an unregistered key or with the wrong kind is a mistake in the code
// and throws std::logic_error naming the fix; everything the user wrote is
// checked at load time and answered as the load's Error instead.

#include <cstdint>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Result.h"
#include "engine/settings/SettingsTable.h"

namespace engine {

class Settings;

// --help or -h was on the command line: the program shows the table's help
// text and ends, whatever else the line held.
struct HelpRequested {};

// What a load gave: the settings, the request for help, or the user's mistake
// (one line naming the flag or file, line and key). Help is neither success
// nor failure, so it is an alternative of its own; a program takes the load
// with std::visit (engine/core/Overloaded.h), which does not compile until
// every alternative is handled.
using SettingsLoad = std::variant<Settings, HelpRequested, Error>;

class Settings {
public:
    // `args` are the command-line arguments after the program name. The
    // settings file is the one given by --settings FILE (which must exist), else
    // `defaultFile` when it exists, else none.
    static SettingsLoad Load(const SettingsTable& table, std::span<const std::string> args,
                             const std::filesystem::path& defaultFile);
    // Every setting at its default; for tests and tools that take no flags.
    static Settings Defaults(const SettingsTable& table);

    const std::string& Text(std::string_view key) const;
    std::int64_t Integer(std::string_view key) const;
    double Real(std::string_view key) const;
    bool Switch(std::string_view key) const;
    bool IsSet(std::string_view key) const;

    // Used by the loader; overrides what is there.
    void Assign(const SettingDefinition& definition, SettingValue value);

private:
    struct Entry {
        SettingValue value;
        bool isSet = false;
    };
    const Entry& Find(std::string_view key, SettingKind kind) const;

    std::map<std::string, Entry, std::less<>> entries;
    std::map<std::string, SettingKind, std::less<>> kinds;
};

}  // namespace engine
