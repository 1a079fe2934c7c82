#pragma once
// The persistent key-value store: texts under keys, kept across runs.
//
//   HasKey(key)            whether a text is stored under the key
//   GetText(key)           the text, or nothing
//   SetText(key, text)     stores it at once; false when it could not be kept
//   DeleteKey(key)         removes it; deleting a missing key is fine

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class IKeyValueStore {
public:
    virtual ~IKeyValueStore() = default;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual std::optional<std::string> GetText(std::string_view key) const = 0;
    virtual bool SetText(std::string_view key, std::string_view text) = 0;
    virtual bool DeleteKey(std::string_view key) = 0;
};

}  // namespace engine
