#pragma once
// The client's settings and command-line flags, declared once.
//
//   table.AddText(key, flag, valueName, help, default)     a text
//   table.AddInteger(key, flag, valueName, help, default, min, max)
//   table.AddReal(key, flag, valueName, help, default, min, max)
//   table.AddSwitch(key, flag, help)                       on/off, off by default
//   table.HelpText(program)                                the --help text
//
// A key is the setting's dotted name in the settings file ("network.server" is
// `server` under `[network]`); a flag is its command-line name without the
// dashes ("server" for --server), empty when only the file may set it. Each
// module offers a RegisterXxxSettings(SettingsTable&) that the composition
// calls before the settings are loaded.

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Result.h"

namespace engine {

enum class SettingKind { Text, Integer, Real, Switch };

using SettingValue = std::variant<std::string, std::int64_t, double, bool>;

struct SettingDefinition {
    std::string key;
    std::string flag;
    SettingKind kind = SettingKind::Text;
    SettingValue defaultValue;
    std::string valueName;
    std::string help;
    // Refuses a value of the right kind that this setting cannot take, with
    // the reason ("must be at least 1").
    std::function<Result<void>(const SettingValue&)> validate;
};

class SettingsTable {
public:
    SettingDefinition& AddText(std::string key, std::string flag, std::string valueName, std::string help,
                               std::string defaultValue = {});
    SettingDefinition& AddInteger(std::string key, std::string flag, std::string valueName, std::string help,
                                  std::int64_t defaultValue, std::int64_t min, std::int64_t max);
    SettingDefinition& AddReal(std::string key, std::string flag, std::string valueName, std::string help,
                               double defaultValue, double min, double max);
    SettingDefinition& AddSwitch(std::string key, std::string flag, std::string help);

    const SettingDefinition* FindKey(std::string_view key) const;
    const SettingDefinition* FindFlag(std::string_view flag) const;
    // In registration order; references stay valid while the table lives.
    const std::deque<SettingDefinition>& Definitions() const { return definitions; }

    // Every flag with its value name, help, default and file key, in
    // registration order, after the flags the loader itself understands.
    std::string HelpText(std::string_view program) const;

private:
    SettingDefinition& Add(SettingDefinition definition);

    std::deque<SettingDefinition> definitions;
};

// "a text", "a whole number", ... for error messages.
std::string_view DescribeKind(SettingKind kind);
// The value as a user would write it on the command line.
std::string FormatSettingValue(const SettingValue& value);

}  // namespace engine
