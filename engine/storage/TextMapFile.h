#pragma once
// Texts under keys kept in one JSON file of the data folder. The file is read
// on first use and rewritten whole, atomically, on every change, so what is
// on disk is always a complete earlier or later state.
//
// A file that is not a JSON object of texts is reported once, kept aside under
// "<name>.damaged" for whoever wants to look at it, and treated as empty.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/IDataFolder.h"

namespace engine {

class TextMapFile {
public:
    // `what` names the content in log lines ("preferences", "credentials").
    TextMapFile(IDataFolder& folder, std::string fileName, FileAccess access, std::string what);

    std::optional<std::string> Get(std::string_view key) const;
    bool Has(std::string_view key) const;
    bool Set(std::string_view key, std::string_view text);
    bool Erase(std::string_view key);

private:
    using Entries = std::map<std::string, std::string, std::less<>>;
    const Entries& Loaded() const;
    bool Save(const Entries& next);

    IDataFolder& folder;
    std::string fileName;
    FileAccess access;
    std::string what;
    mutable std::optional<Entries> entries;
};

}  // namespace engine
