/*
 * Serves lookups and changes from an in-memory map that mirrors one JSON file. Every access goes
 * through Loaded, which fills the map on first use. Set and Erase work on a copy and pass it to
 * Save, which replaces the map only after the write has succeeded, so a failed change leaves
 * readers with the previous entries.
 */
#include "engine/storage/TextMapFile.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

namespace {

std::optional<std::map<std::string, std::string, std::less<>>> Parse(const std::vector<std::uint8_t>& bytes) {
    // With exceptions off, malformed input yields a discarded value, which is not an object, so
    // the next check covers it too.
    const nlohmann::json document = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (!document.is_object()) return std::nullopt;
    std::map<std::string, std::string, std::less<>> parsed;
    for (const auto& [key, value] : document.items()) {
        // One value of another type rejects the whole file: {"a":"x","b":1} gives no entries, not
        // just "a".
        if (!value.is_string()) return std::nullopt;
        parsed.emplace(key, value.get<std::string>());
    }
    return parsed;
}

}  // namespace

TextMapFile::TextMapFile(IDataFolder& dataFolder, std::string name, FileAccess fileAccess, std::string contentName)
    : folder(dataFolder), fileName(std::move(name)), access(fileAccess), what(std::move(contentName)) {}

const TextMapFile::Entries& TextMapFile::Loaded() const {
    if (entries) return *entries;
    // Set before reading, so a file that cannot be read counts as loaded and empty, and later
    // calls do not read it again.
    entries.emplace();
    std::optional<std::vector<std::uint8_t>> bytes = folder.ReadAllBytes(fileName);
    if (!bytes) return *entries;
    if (std::optional<Entries> parsed = Parse(*bytes)) {
        entries = std::move(*parsed);
        return *entries;
    }
    const std::string aside = fileName + ".damaged";
    const bool keptAside = folder.WriteAllBytes(aside, *bytes, access);
    Log::Warning("The " + what + " file " + folder.PathOf(fileName) + " is damaged and is ignored" +
                 (keptAside ? "; its content was kept in " + folder.PathOf(aside) : std::string()));
    return *entries;
}

std::optional<std::string> TextMapFile::Get(std::string_view key) const {
    const Entries& loaded = Loaded();
    auto found = loaded.find(key);
    if (found == loaded.end()) return std::nullopt;
    return found->second;
}

bool TextMapFile::Has(std::string_view key) const { return Loaded().find(key) != Loaded().end(); }

bool TextMapFile::Set(std::string_view key, std::string_view text) {
    Entries next = Loaded();
    next.insert_or_assign(std::string(key), std::string(text));
    return Save(next);
}

bool TextMapFile::Erase(std::string_view key) {
    Entries next = Loaded();
    auto found = next.find(key);
    // Erasing an absent key succeeds without touching the disk.
    if (found == next.end()) return true;
    next.erase(found);
    return Save(next);
}

bool TextMapFile::Save(const Entries& next) {
    std::string text;
    try {
        // Throws on invalid UTF-8, before anything is written, so file and map both stay as they
        // were.
        text = nlohmann::json(next).dump(1, '\t');
    } catch (const nlohmann::json::type_error&) {
        // The text itself is not repeated: it may be a secret.
        Log::Error("The " + what + " file keeps UTF-8 texts only; a key or text was refused");
        return false;
    }
    const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
    if (!folder.WriteAllBytes(fileName, {data, text.size()}, access)) return false;
    entries = next;
    return true;
}

}  // namespace engine
