#include "engine/settings/SettingsTable.h"

#include <algorithm>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace engine {

namespace {

// Both bounds are inclusive and are copied into the returned function. With 1 and 10, a 0 gives
// "must be at least 1" while 10 passes. The value must hold exactly this number type, or std::get
// throws.
template <class Number>
std::function<Result<void>(const SettingValue&)> RangeCheck(Number min, Number max) {
    return [min, max](const SettingValue& value) -> Result<void> {
        const Number number = std::get<Number>(value);
        if (number < min) return Error("must be at least " + FormatSettingValue(SettingValue{min}));
        if (number > max) return Error("must be at most " + FormatSettingValue(SettingValue{max}));
        return Success();
    };
}

}  // namespace

// The empty last member means no validation. The returned reference is to the stored definition,
// so a caller can still give it a validator.
SettingDefinition& SettingsTable::AddText(std::string key, std::string flag, std::string valueName,
                                          std::string help, std::string defaultValue) {
    return Add({std::move(key), std::move(flag), SettingKind::Text, std::move(defaultValue), std::move(valueName),
                std::move(help), {}});
}

SettingDefinition& SettingsTable::AddInteger(std::string key, std::string flag, std::string valueName,
                                             std::string help, std::int64_t defaultValue, std::int64_t min,
                                             std::int64_t max) {
    return Add({std::move(key), std::move(flag), SettingKind::Integer, defaultValue, std::move(valueName),
                std::move(help), RangeCheck(min, max)});
}

SettingDefinition& SettingsTable::AddReal(std::string key, std::string flag, std::string valueName,
                                          std::string help, double defaultValue, double min, double max) {
    return Add({std::move(key), std::move(flag), SettingKind::Real, defaultValue, std::move(valueName),
                std::move(help), RangeCheck(min, max)});
}

// Has no value name, because the bare flag already means on.
SettingDefinition& SettingsTable::AddSwitch(std::string key, std::string flag, std::string help) {
    return Add({std::move(key), std::move(flag), SettingKind::Switch, false, {}, std::move(help), {}});
}

SettingDefinition& SettingsTable::Add(SettingDefinition definition) {
    if (definition.key.empty()) throw std::logic_error("a setting needs a key, the name it has in the settings file");
    if (FindKey(definition.key) != nullptr)
        throw std::logic_error("setting '" + definition.key + "' is registered twice; register each module's settings once");
    // An empty flag is exempt, so any number of settings can be file-only.
    if (!definition.flag.empty() && FindFlag(definition.flag) != nullptr)
        throw std::logic_error("flag --" + definition.flag + " is registered twice; give setting '" + definition.key +
                               "' another flag");
    // ParseFlags handles these two names itself: it answers --help before any lookup and stores
    // the value of --settings as the file path.
    if (definition.flag == "help" || definition.flag == "settings")
        throw std::logic_error("flag --" + definition.flag + " belongs to the settings loader itself");
    definitions.push_back(std::move(definition));
    // A deque does not move its elements on push_back, so references and pointers handed out
    // earlier stay valid as more settings are added.
    return definitions.back();
}

const SettingDefinition* SettingsTable::FindKey(std::string_view key) const {
    auto found = std::find_if(definitions.begin(), definitions.end(),
                              [key](const SettingDefinition& d) { return d.key == key; });
    return found == definitions.end() ? nullptr : &*found;
}

const SettingDefinition* SettingsTable::FindFlag(std::string_view flag) const {
    // File-only settings store an empty flag, so without this an argument such as "--=x", whose
    // name is empty, would match the first of them.
    if (flag.empty()) return nullptr;
    auto found = std::find_if(definitions.begin(), definitions.end(),
                              [flag](const SettingDefinition& d) { return d.flag == flag; });
    return found == definitions.end() ? nullptr : &*found;
}

// Gathers all rows before printing, because the width of the left column depends on the longest of
// them.
std::string SettingsTable::HelpText(std::string_view program) const {
    struct Row {
        std::string left;
        std::string right;
    };
    std::vector<Row> rows{{"--help", "show this text and exit"},
                          {"--settings FILE", "read settings from FILE instead of the default settings file"}};
    for (const SettingDefinition& d : definitions) {
        std::string left = d.flag.empty() ? "(file only)" : "--" + d.flag;
        if (!d.flag.empty() && d.kind != SettingKind::Switch) left += " " + (d.valueName.empty() ? "VALUE" : d.valueName);
        std::string right = d.help;
        const std::string defaultText = FormatSettingValue(d.defaultValue);
        // Skipped for an empty text, which would print as "(default: )", and for switches, which
        // AddSwitch always starts as off.
        if (d.kind != SettingKind::Switch && !defaultText.empty()) right += " (default: " + defaultText + ")";
        right += " [" + d.key + "]";
        rows.push_back({std::move(left), std::move(right)});
    }
    std::size_t width = 0;
    for (const Row& row : rows) width = std::max(width, row.left.size());

    std::ostringstream out;
    out << "Usage: " << program << " [--settings FILE] [flags]\n"
        << "Flags override the settings file; the file key of each setting is in brackets.\n\n";
    // The width is the largest left part, so the subtraction cannot wrap. If "--settings FILE" is
    // the longest at 15, "--help" gets 15 - 6 + 2 = 11 spaces, and the longest row gets 2.
    for (const Row& row : rows) out << "  " << row.left << std::string(width - row.left.size() + 2, ' ') << row.right << "\n";
    return out.str();
}

std::string_view DescribeKind(SettingKind kind) {
    switch (kind) {
        case SettingKind::Text: return "a text";
        case SettingKind::Integer: return "a whole number";
        case SettingKind::Real: return "a number";
        case SettingKind::Switch: return "true or false";
    }
    return "a value";
}

// Chooses the form by the type the variant holds, so no kind is needed. Switches give the words
// that ParseSwitchText reads back.
std::string FormatSettingValue(const SettingValue& value) {
    struct Formatter {
        std::string operator()(const std::string& text) const { return text; }
        std::string operator()(std::int64_t number) const { return std::to_string(number); }
        std::string operator()(double number) const {
            std::ostringstream out;
            // Keeps the decimal dot whatever the global locale is. A comma would show a form that
            // the flag parser refuses.
            out.imbue(std::locale::classic());
            out << number;
            return out.str();
        }
        std::string operator()(bool on) const { return on ? "true" : "false"; }
    };
    return std::visit(Formatter{}, value);
}

}  // namespace engine
