// Settings::Load: flags first (to learn --settings), then the file, then the
// flags applied over it, so the command line always wins.

#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>
#include <vector>

#include <toml++/toml.h>

#include "engine/settings/Settings.h"

namespace engine {

namespace {

// Thrown by the helpers below and caught in Load, which hands the text on as the error. It
// therefore has to be the complete message, with the flag or the file position in front.
struct LoadError {
    std::string text;
};

// A flag as written, not yet converted. The definition points into the table, so the table must
// outlive it, and it is non-null for everything ParseFlags stores.
struct FlagValue {
    const SettingDefinition* definition = nullptr;
    std::string text;
};

struct ParsedFlags {
    std::vector<FlagValue> values;
    std::optional<std::filesystem::path> settingsFile;
    bool helpRequested = false;
};

// Matches exact lower-case words only: "on" is accepted, "On" is not. An empty result means
// neither on nor off, which the caller reports.
std::optional<bool> ParseSwitchText(std::string_view text) {
    if (text == "true" || text == "yes" || text == "on" || text == "1") return true;
    if (text == "false" || text == "no" || text == "off" || text == "0") return false;
    return std::nullopt;
}

// The whole text must be one number. For "12x" the conversion stops at the x, short of the end,
// and the text is refused, as are a leading space, a leading plus and a value too large for the
// type. std::from_chars ignores the locale, so the decimal sign is always a dot.
template <class Number>
std::optional<Number> ParseNumberText(std::string_view text) {
    Number number{};
    const char* end = text.data() + text.size();
    auto [stop, status] = std::from_chars(text.data(), end, number);
    if (status != std::errc{} || stop != end || text.empty()) return std::nullopt;
    // std::from_chars also reads "inf" and "nan". They are turned away here, since nan compares
    // false with both bounds of a range check and would pass it.
    if constexpr (std::is_floating_point_v<Number>) {
        if (!std::isfinite(number)) return std::nullopt;
    }
    return number;
}

// Converts a command-line text to the setting's kind.
std::optional<SettingValue> ValueFromText(SettingKind kind, std::string_view text) {
    switch (kind) {
        case SettingKind::Text: return SettingValue{std::string(text)};
        case SettingKind::Integer:
            if (auto number = ParseNumberText<std::int64_t>(text)) return SettingValue{*number};
            return std::nullopt;
        case SettingKind::Real:
            if (auto number = ParseNumberText<double>(text)) return SettingValue{*number};
            return std::nullopt;
        case SettingKind::Switch:
            if (auto on = ParseSwitchText(text)) return SettingValue{*on};
            return std::nullopt;
    }
    return std::nullopt;
}

std::string_view DescribeTomlType(const toml::node& node) {
    switch (node.type()) {
        case toml::node_type::string: return "a text";
        case toml::node_type::integer: return "a whole number";
        case toml::node_type::floating_point: return "a number";
        case toml::node_type::boolean: return "true or false";
        case toml::node_type::array: return "a list";
        case toml::node_type::table: return "a table";
        default: return "a date or time";
    }
}

// Uses value_exact so that the file's own type decides: a quoted "8" is a text and is not taken
// for a whole number. The one widening is from a whole number to a real.
std::optional<SettingValue> ValueFromToml(SettingKind kind, const toml::node& node) {
    switch (kind) {
        case SettingKind::Text:
            if (auto text = node.value_exact<std::string>()) return SettingValue{*text};
            return std::nullopt;
        case SettingKind::Integer:
            if (auto number = node.value_exact<std::int64_t>()) return SettingValue{*number};
            return std::nullopt;
        case SettingKind::Real:
            // A whole number is a fine real: `grace = 2` means 2.0.
            if (auto number = node.value_exact<double>(); number && std::isfinite(*number)) return SettingValue{*number};
            if (auto number = node.value_exact<std::int64_t>()) return SettingValue{static_cast<double>(*number)};
            // TOML can also write inf and nan. They fail the finite test, are not integers either,
            // and so end up here.
            return std::nullopt;
        case SettingKind::Switch:
            if (auto on = node.value_exact<bool>()) return SettingValue{*on};
            return std::nullopt;
    }
    return std::nullopt;
}

// Only splits the arguments and looks up the names. Conversion and range checks wait until Load
// has applied the file. The scan runs to the end even after --help, so an unknown flag is still an
// error beside it.
ParsedFlags ParseFlags(const SettingsTable& table, std::span<const std::string> args) {
    ParsedFlags parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            parsed.helpRequested = true;
            continue;
        }
        // The length test also refuses a bare "--", which would leave no name.
        if (arg.size() < 3 || arg.compare(0, 2, "--") != 0)
            throw LoadError{"unexpected argument '" + arg + "'; flags start with --, see --help"};

        const std::size_t equals = arg.find('=');
        // For "--port=80" the equals sign is at index 6, so the name is the 4 characters from
        // index 2, "port", and the value starts at index 7. The subtraction cannot wrap, because
        // the first two characters are known to be dashes.
        const std::string name = arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
        std::optional<std::string> inlineValue;
        // Staying empty without an equals sign keeps "--name=", an explicit empty value, apart
        // from "--name", which may take the next argument.
        if (equals != std::string::npos) inlineValue = arg.substr(equals + 1);

        const SettingDefinition* definition = table.FindFlag(name);
        const bool isSettingsFlag = name == "settings";
        if (definition == nullptr && !isSettingsFlag) throw LoadError{"unknown flag --" + name + ", see --help"};

        std::string text;
        if (inlineValue) {
            text = *inlineValue;
        } else if (definition != nullptr && definition->kind == SettingKind::Switch) {
            // A switch does not consume the next argument, so turning one off takes the inline
            // form, as in --name=false.
            text = "true";
        } else if (i + 1 < args.size()) {
            // The next argument is taken whatever it starts with, which lets a negative number
            // such as -5 be a value. The increment keeps the loop from reading it again as a flag.
            text = args[++i];
        } else {
            throw LoadError{"flag --" + name + " needs a value"};
        }

        if (isSettingsFlag)
            parsed.settingsFile = text;
        else
            parsed.values.push_back({definition, std::move(text)});
    }
    return parsed;
}

// The value must already be of the definition's kind, as the range checks read it with std::get. A
// setting without a validator accepts any value of its kind.
void CheckValue(const SettingDefinition& definition, const SettingValue& value, const std::string& where) {
    if (!definition.validate) return;
    if (auto checked = definition.validate(value); !checked) throw LoadError{where + checked.Failure().Message()};
}

std::string Position(const std::filesystem::path& file, const toml::source_region& region) {
    return file.string() + ":" + std::to_string(region.begin.line) + ": ";
}

// Used for syntax errors, where the column helps to find the spot. Errors about a setting name its
// key and use Position, with the line alone.
std::string PositionWithColumn(const std::filesystem::path& file, const toml::source_region& region) {
    return file.string() + ":" + std::to_string(region.begin.line) + ":" + std::to_string(region.begin.column) + ": ";
}

// Descends into nested tables and joins the names with dots: `server` under `[network]` is reached
// with the prefix "network." and looked up as "network.server". An error may leave the settings
// partly filled, which does no harm because Load then drops them.
void ApplyTable(const SettingsTable& table, const toml::table& values, const std::string& prefix,
                const std::filesystem::path& file, Settings& settings) {
    for (auto&& [name, node] : values) {
        const std::string key = prefix + std::string(name.str());
        if (const toml::table* nested = node.as_table()) {
            ApplyTable(table, *nested, key + ".", file, settings);
            continue;
        }
        const SettingDefinition* definition = table.FindKey(key);
        const std::string where = Position(file, node.source());
        if (definition == nullptr) throw LoadError{where + "unknown setting '" + key + "'"};
        std::optional<SettingValue> value = ValueFromToml(definition->kind, node);
        if (!value)
            throw LoadError{where + "setting '" + key + "' must be " + std::string(DescribeKind(definition->kind)) +
                            ", not " + std::string(DescribeTomlType(node))};
        CheckValue(*definition, *value, where + "setting '" + key + "' ");
        settings.Assign(*definition, std::move(*value));
    }
}

void ApplyFile(const SettingsTable& table, const std::filesystem::path& file, Settings& settings) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw LoadError{"cannot read the settings file " + file.string()};
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw LoadError{"cannot read the settings file " + file.string()};

    toml::table parsed;
    try {
        // The text is parsed in full before any setting is assigned, so a syntax error anywhere in
        // the file comes before errors about single settings.
        parsed = toml::parse(text.str(), file.string());
    } catch (const toml::parse_error& error) {
        throw LoadError{PositionWithColumn(file, error.source()) + std::string(error.description())};
    }
    ApplyTable(table, parsed, "", file, settings);
}

}  // namespace

SettingsLoad Settings::Load(const SettingsTable& table, std::span<const std::string> args,
                            const std::filesystem::path& defaultFile) {
    try {
        ParsedFlags flags = ParseFlags(table, args);
        if (flags.helpRequested) return HelpRequested{};
        Settings settings = Defaults(table);

        std::error_code ignored;
        if (flags.settingsFile)
            ApplyFile(table, *flags.settingsFile, settings);
        else if (!defaultFile.empty() && std::filesystem::is_regular_file(defaultFile, ignored))
            ApplyFile(table, defaultFile, settings);

        for (const FlagValue& flag : flags.values) {
            const SettingDefinition& definition = *flag.definition;
            const std::string where = "--" + definition.flag + ": ";
            std::optional<SettingValue> value = ValueFromText(definition.kind, flag.text);
            if (!value)
                throw LoadError{where + "'" + flag.text + "' is not " + std::string(DescribeKind(definition.kind))};
            CheckValue(definition, *value, where);
            settings.Assign(definition, std::move(*value));
        }
        return settings;
    } catch (const LoadError& error) {
        return Error(error.text);
    }
}

}  // namespace engine
