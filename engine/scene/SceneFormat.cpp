/*
 * Rewrites scene, prefab and record files into one canonical text, and lists enums that were
 * written as numbers. For scenes, the text is parsed into ordered JSON, DropDefaults walks the
 * object tree and removes component fields equal to those of a freshly created component, and
 * Print lays out what remains within a fixed width. The enum search walks the same tree but
 * changes nothing. Both rely on the registry to interpret a component by its type name, so a type
 * must be registered before its files can be formatted.
 */
#include "engine/scene/SceneFormat.h"

#include <cmath>
#include <optional>

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// Counted in bytes of the output. Lines break only between members or items, so one long value can
// still exceed it.
constexpr std::size_t Width = 120;

// Defaults are written from float fields, files hold the decimal a designer
// typed: 0.95 in a file is the default 0.95f.
bool SameValue(const Json& a, const Json& b) {
    if (a.is_number() && b.is_number()) {
        const double x = a.get<double>();
        const double y = b.get<double>();
        // The tolerance is 1e-6 up to magnitude 1 and grows with the value beyond: 0.95f widens to
        // about 0.949999988, some 1.2e-8 from 0.95, while at 1000 a difference of 0.001 still
        // passes. Integers and decimals compare alike, so 5 equals 5.0.
        return std::fabs(x - y) <= 1e-6 * std::max({1.0, std::fabs(x), std::fabs(y)});
    }
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            // Going through SameValue for each item gives the parts of vectors and colours the
            // same tolerance.
            if (!SameValue(a[i], b[i])) return false;
        }
        return true;
    }
    if (a.is_object() && b.is_object()) {
        // Equal sizes plus every key of `a` found in `b` mean the same set of keys, in whatever
        // order.
        if (a.size() != b.size()) return false;
        for (auto it = a.begin(); it != a.end(); ++it) {
            auto other = b.find(it.key());
            if (other == b.end() || !SameValue(*it, *other)) return false;
        }
        return true;
    }
    // Strings, booleans, nulls and values of differing kinds need an exact match.
    return a == b;
}

// Defaults are written with no scene: a default reference is null and a
// default asset has no file.
class DefaultsWriter final : public FieldWriteContext {
public:
    std::string PathOf(const SceneObject&) const override { return {}; }
    std::string AssetFileOf(const void*) const override { return {}; }
};

// An override's key is "Child/Path/Type.field" (no path for the placed
// object itself); a field inside a field's value is left as written.
struct OverrideKey {
    std::string child;  // empty for the placed object itself
    std::string type;
    std::string field;
};

// "Body/Arm/Camera.depth" gives child "Body/Arm", type "Camera" and field "depth"; "Camera.depth"
// gives an empty child.
std::optional<OverrideKey> ParseOverrideKey(const std::string& key) {
    const std::size_t slash = key.rfind('/');
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    // Searching after the last slash lets a child's name contain a dot, as in
    // "Wheel.L/Camera.depth".
    const std::size_t dot = key.find('.', start);
    if (dot == std::string::npos) return std::nullopt;
    OverrideKey parsed{slash == std::string::npos ? "" : key.substr(0, slash), key.substr(start, dot - start),
                       key.substr(dot + 1)};
    // The first dot ends the type, so "Camera.backgroundColor.r" leaves "backgroundColor.r", which
    // reaches inside a value and is rejected here.
    if (parsed.field.find_first_of(".[") != std::string::npos) return std::nullopt;
    return parsed;
}

void NameEnumsOfOverrides(Json& overrides, const ComponentRegistry& registry) {
    if (!overrides.is_object()) return;
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        const auto key = ParseOverrideKey(it.key());
        const ComponentRegistry::Entry* entry = key ? registry.Find(key->type) : nullptr;
        // A key that does not parse or names an unregistered type is left as it stands, without an
        // error.
        if (entry == nullptr) continue;
        // The registry renames enums in an object holding a type's fields, so the value is wrapped
        // as a one-field object and then copied back. Only the value changes, never the set of
        // keys, so the iterator stays valid.
        Json single = Json::object();
        single[key->field] = *it;
        entry->nameEnums(single);
        *it = single[key->field];
    }
}

// Edits the object in place and recurses into its children. A failure leaves earlier parts already
// changed, so the JSON must then be discarded, as FormatScene does.
Result<void> DropDefaults(Json& object, const ComponentRegistry& registry, const std::string& path, EnumForm enums) {
    if (!object.is_object()) return Error("expected an object").AtObject(path);
    const std::string here = path.empty() ? object.value("name", "") : path + "/" + object.value("name", "");
    // A placement's "active" is kept as written: without it the prefab's flag holds.
    const bool placement = object.contains("prefab");
    // Only a true flag is the default; false stays in the file. Erasing from ordered JSON
    // invalidates iterators into the object, so the later members are looked up after this step.
    if (auto active = object.find("active"); !placement && active != object.end() && *active == true) {
        object.erase(active);
    }
    // Overrides have their enums named but are never dropped for equalling a type's default,
    // because they replace the prefab's value, which may differ from it.
    if (auto overrides = object.find("overrides"); enums == EnumForm::Names && placement && overrides != object.end()) {
        NameEnumsOfOverrides(*overrides, registry);
    }
    if (auto components = object.find("components"); components != object.end() && components->is_array()) {
        for (Json& component : *components) {
            if (!component.is_object() || !component.contains("type") || !component["type"].is_string()) {
                return Error("a component without a type").AtObject(here);
            }
            const auto* entry = registry.Find(component["type"].get<std::string>());
            if (entry == nullptr) {
                return Error("unknown component type " + component["type"].get<std::string>()).AtObject(here);
            }
            // A new component carries its defaults in its initial field values. A Camera with
            // "orthographicSize": 5 loses that key, since a new one also writes 5.
            const auto instance = entry->create();
            DefaultsWriter writer;
            Json defaults = entry->write(*instance, writer);
            // Both sides are converted before the comparison; a name on one side and a number on
            // the other would never match.
            if (enums == EnumForm::Names) {
                entry->nameEnums(component);
                entry->nameEnums(defaults);
            }
            // Built anew instead of erased while iterating, which keeps the written order of the
            // remaining keys.
            Json kept = Json::object();
            for (auto it = component.begin(); it != component.end(); ++it) {
                auto fallback = defaults.find(it.key());
                // "type" is kept because readers need it to choose the component, and keys that
                // the defaults lack are kept too, so an unknown field is not silently lost.
                if (it.key() != "type" && fallback != defaults.end() && SameValue(*it, *fallback)) continue;
                kept[it.key()] = *it;
            }
            component = std::move(kept);
        }
    }
    if (auto children = object.find("children"); children != object.end() && children->is_array()) {
        for (Json& child : *children) {
            // Passing `here` makes an error name the full path, such as "Root/Arm"; the first
            // failure ends the walk.
            if (auto dropped = DropDefaults(child, registry, here, enums); !dropped) return dropped;
        }
    }
    return Success();
}

// Builds the text recursively, with spaces inside braces but not brackets: { "size": [1, 2] }.
// Print and PrintPacked both measure with it, so the measured length is the length written.
std::string OneLine(const Json& value) {
    if (value.is_array()) {
        std::string line = "[";
        for (std::size_t i = 0; i < value.size(); ++i) line += (i ? ", " : "") + OneLine(value[i]);
        return line + "]";
    }
    if (value.is_object()) {
        if (value.empty()) return "{}";
        std::string line = "{ ";
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it) {
            // Dumping the key as JSON adds its quotes and escapes.
            line += (first ? "" : ", ") + Json(it.key()).dump() + ": " + OneLine(*it);
            first = false;
        }
        return line + " }";
    }
    // Characters outside ASCII are written as they are, not as escapes, and invalid UTF-8 throws.
    return value.dump(-1, ' ', false, Json::error_handler_t::strict);
}

// A record of plain values (a component's fields): when it is too long for
// one line its members are packed onto as few lines as fit, so one
// component reads as one short paragraph.
bool IsFlatRecord(const Json& value) {
    if (!value.is_object()) return false;
    for (const auto& member : value) {
        if (member.is_object()) return false;
        if (member.is_array()) {
            for (const auto& item : member) {
                // An array of plain values, such as a colour, may stay within a flat record; an
                // array holding arrays or objects may not.
                if (item.is_structured()) return false;
            }
        }
    }
    return true;
}

// `indent` is that of the line on which the record starts, and `used` is how much of that line is
// already taken.
void PrintPacked(const Json& value, std::size_t indent, std::size_t used, std::string& out) {
    const std::string continuation(indent + 2, ' ');
    out += "{ ";
    std::size_t column = used + 2;
    std::size_t index = 0;
    for (auto it = value.begin(); it != value.end(); ++it, ++index) {
        const bool last = index + 1 == value.size();
        // The trailing comma or closing brace is part of the measured text, so it cannot push a
        // line past the width.
        const std::string member = Json(it.key()).dump() + ": " + OneLine(*it) + (last ? " }" : ",");
        // The extra 1 is the space between members: at column 59 a member of 60 still fits,
        // reaching 120, while one of 61 wraps. The first member always follows the brace, since
        // wrapping it would gain nothing.
        if (index > 0 && column + 1 + member.size() > Width) {
            out += "\n" + continuation;
            column = continuation.size();
        } else if (index > 0) {
            out += " ";
            ++column;
        }
        out += member;
        column += member.size();
    }
}

// Tries three layouts in turn: the whole value on the current line, a flat record packed over
// several lines, or one member or item per line with recursion.
void Print(const Json& value, std::size_t indent, std::size_t used, std::string& out) {
    const std::string line = OneLine(value);
    // Plain values and empty containers cannot be split, so they are written even when too long.
    if (!value.is_structured() || value.empty() || used + line.size() <= Width) {
        out += line;
        return;
    }
    if (IsFlatRecord(value)) {
        PrintPacked(value, indent, used, out);
        return;
    }
    const std::string inner(indent + 2, ' ');
    out += value.is_array() ? "[\n" : "{\n";
    std::size_t index = 0;
    for (auto it = value.begin(); it != value.end(); ++it, ++index) {
        out += inner;
        std::size_t at = inner.size();
        if (value.is_object()) {
            const std::string key = Json(it.key()).dump() + ": ";
            out += key;
            at += key.size();
        }
        // The extra 1 reserves room for a following comma. With an indent of 4 and the key "size",
        // 12 columns are taken and 13 are passed, so a value of up to 107 fits together with its
        // comma.
        Print(*it, indent + 2, at + 1, out);
        out += index + 1 < value.size() ? ",\n" : "\n";
    }
    out += std::string(indent, ' ') + (value.is_array() ? "]" : "}");
}

Error EnumNumberError(const common::EnumNumber& found) {
    return Error("an enum written as the number " + found.number + "; content names its members: one of " +
                 found.allowed)
        .InField(found.field);
}

// The same walk as DropDefaults: components by their type, placements'
// overrides by the type their key names.
void FindEnumNumbers(const Json& object, const ComponentRegistry& registry, const std::string& path,
                     std::vector<Error>& found) {
    // Unlike DropDefaults, this skips malformed or unknown parts and goes on, so one call gathers
    // the findings of the whole tree.
    if (!object.is_object()) return;
    const std::string here = path.empty() ? object.value("name", "") : path + "/" + object.value("name", "");
    if (auto overrides = object.find("overrides"); overrides != object.end() && overrides->is_object()) {
        for (auto it = overrides->begin(); it != overrides->end(); ++it) {
            const auto key = ParseOverrideKey(it.key());
            const ComponentRegistry::Entry* entry = key ? registry.Find(key->type) : nullptr;
            if (entry == nullptr) continue;
            Json single = Json::object();
            single[key->field] = *it;
            // Points the error at the object inside the prefab that the override changes, not at
            // the placement.
            const std::string target = key->child.empty() ? here : here + "/" + key->child;
            for (const auto& number : entry->enumNumbers(single)) {
                found.push_back(EnumNumberError(number).InField(key->type).AtObject(target));
            }
        }
    }
    if (auto components = object.find("components"); components != object.end() && components->is_array()) {
        for (const Json& component : *components) {
            if (!component.is_object() || !component.contains("type") || !component["type"].is_string()) continue;
            const std::string type = component["type"].get<std::string>();
            const ComponentRegistry::Entry* entry = registry.Find(type);
            if (entry == nullptr) continue;
            for (const auto& number : entry->enumNumbers(component)) {
                found.push_back(EnumNumberError(number).InField(type).AtObject(here));
            }
        }
    }
    if (auto children = object.find("children"); children != object.end() && children->is_array()) {
        for (const Json& child : *children) FindEnumNumbers(child, registry, here, found);
    }
}

}  // namespace

std::vector<Error> EnumNumbersInScene(const std::string& text, const ComponentRegistry& registry) {
    // Parsing without exceptions yields a discarded value for invalid text. That gives an empty
    // list here, so an empty result alone does not show that the text was valid.
    const Json file = Json::parse(text, nullptr, false);
    std::vector<Error> found;
    if (file.is_discarded() || !file.is_object()) return found;
    if (auto objects = file.find("objects"); objects != file.end()) {
        if (!objects->is_array()) return found;
        for (const Json& object : *objects) FindEnumNumbers(object, registry, "", found);
    } else {
        // Without an "objects" list the file is taken as a single object, as a prefab is.
        FindEnumNumbers(file, registry, "", found);
    }
    return found;
}

// Serves files that hold no scene objects: the caller's function knows the record's fields, and
// the errors carry a field but no object path.
std::vector<Error> EnumNumbersInRecordFile(
    const std::string& text,
    const std::function<std::vector<common::EnumNumber>(const nlohmann::ordered_json&)>& findNumbers) {
    const Json file = Json::parse(text, nullptr, false);
    std::vector<Error> found;
    if (file.is_discarded()) return found;
    for (const auto& number : findNumbers(file)) found.push_back(EnumNumberError(number));
    return found;
}

Result<std::string> FormatScene(const std::string& text, const ComponentRegistry& registry, EnumForm enums) {
    Json file = Json::parse(text, nullptr, false);
    if (file.is_discarded()) return Error("not valid JSON");
    // "objects" takes precedence: a file with both "objects" and "name" is treated as a scene.
    const bool prefab = file.is_object() && !file.contains("objects") && file.contains("name");
    if (prefab) {
        MARKERPLAY_TRY(DropDefaults(file, registry, "", enums));
    } else if (!file.is_object() || !file.contains("objects") || !file["objects"].is_array()) {
        return Error("a scene file is an object with an \"objects\" list, a prefab file one object with a \"name\"");
    } else {
        for (Json& object : file["objects"]) {
            MARKERPLAY_TRY(DropDefaults(object, registry, "", enums));
        }
    }
    // Text is produced only after every object has passed, so a failure never yields a partly
    // formatted file.
    std::string out;
    Print(file, 0, 0, out);
    return out + "\n";
}

Result<std::string> FormatRecordFile(const std::string& text,
                                     const std::function<void(nlohmann::ordered_json&)>& nameEnums) {
    Json file = Json::parse(text, nullptr, false);
    if (file.is_discarded()) return Error("not valid JSON");
    // Must be tested before the enums are renamed, since a changed value would no longer match the
    // text. A file already in the plain two-space layout keeps it; any other layout goes through
    // Print.
    const bool indented = file.dump(2) + "\n" == text;
    nameEnums(file);
    if (indented) return file.dump(2) + "\n";
    std::string out;
    Print(file, 0, 0, out);
    return out + "\n";
}

}  // namespace engine
