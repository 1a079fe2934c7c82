#pragma once
// The fields of one drive command, as the commands an application adds to
// the drive protocol read them (by key and kind), and what a reading it adds
// reports; the JSON library stays inside the session.
//
//   session.AddCommand("position", [](const DriveArguments& command) -> Result<void> {
//       const auto latitude = command.Number("latitude");   // none: absent or not a number
//       ...
//   });

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class DriveArguments {
public:
    // One JSON value of the command; only the session knows its type.
    struct Value;
    explicit DriveArguments(std::shared_ptr<const Value> value);

    bool IsObject() const;
    bool Has(std::string_view key) const;
    // The value at `key` when it is there and of that kind.
    std::optional<double> Number(std::string_view key) const;
    std::optional<bool> Flag(std::string_view key) const;
    std::optional<std::string> Text(std::string_view key) const;
    // The items of a list, each of any kind.
    std::optional<std::vector<DriveArguments>> List(std::string_view key) const;

private:
    std::shared_ptr<const Value> value;
};

// The fields a reading adds to its answer beside "ok", each at a dotted path
// of objects: Set("running.tracking", true) gives "running": {"tracking": true}.
class DriveReading {
public:
    using Field = std::variant<bool, double, std::string>;

    DriveReading& Set(std::string path, Field value) {
        fields.emplace_back(std::move(path), std::move(value));
        return *this;
    }
    const std::vector<std::pair<std::string, Field>>& Fields() const { return fields; }

private:
    std::vector<std::pair<std::string, Field>> fields;
};

}  // namespace engine
