/*
 * Holds the resolved values and their kinds in two maps that share the same keys. Defaults fills
 * both from the table and Assign writes both, so a key found in one is also in the other. The
 * typed readers go through Find, which checks the key and the kind before std::get takes the value
 * out.
 */
#include "engine/settings/Settings.h"

#include <stdexcept>

namespace engine {

Settings Settings::Defaults(const SettingsTable& table) {
    Settings settings;
    for (const SettingDefinition& definition : table.Definitions()) {
        settings.entries[definition.key] = Entry{definition.defaultValue, false};
        settings.kinds[definition.key] = definition.kind;
    }
    return settings;
}

// Expects a value that already holds the type of the definition's kind, since nothing is converted
// or checked here. It counts as set even when it equals the default.
void Settings::Assign(const SettingDefinition& definition, SettingValue value) {
    entries[definition.key] = Entry{std::move(value), true};
    kinds[definition.key] = definition.kind;
}

const Settings::Entry& Settings::Find(std::string_view key, SettingKind kind) const {
    auto entry = entries.find(key);
    if (entry == entries.end())
        throw std::logic_error("setting '" + std::string(key) +
                               "' is not registered; call its module's Register...Settings before loading");
    // The lookup needs no end test, because the key was just found in entries.
    if (kinds.find(key)->second != kind)
        throw std::logic_error("setting '" + std::string(key) + "' is " +
                               std::string(DescribeKind(kinds.find(key)->second)) + ", not " +
                               std::string(DescribeKind(kind)) + "; read it with the matching accessor");
    return entry->second;
}

const std::string& Settings::Text(std::string_view key) const {
    return std::get<std::string>(Find(key, SettingKind::Text).value);
}

std::int64_t Settings::Integer(std::string_view key) const {
    return std::get<std::int64_t>(Find(key, SettingKind::Integer).value);
}

double Settings::Real(std::string_view key) const { return std::get<double>(Find(key, SettingKind::Real).value); }

bool Settings::Switch(std::string_view key) const { return std::get<bool>(Find(key, SettingKind::Switch).value); }

bool Settings::IsSet(std::string_view key) const {
    auto entry = entries.find(key);
    if (entry == entries.end())
        throw std::logic_error("setting '" + std::string(key) + "' is not registered");
    return entry->second.isSet;
}

}  // namespace engine
