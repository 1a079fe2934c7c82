#pragma once
// The canonical compact form of a scene or prefab file, the one designers and
// reviews read:
//   - fields equal to their class's default are left out (the loader fills
//     them back in), and so is "active": true;
//   - prefab placements keep their overrides and their "active" as written
//     (what an override says differs from the prefab, not from the class);
//   - any value whose one-line form fits in 120 columns at its indentation
//     stays on one line (vectors, colours, most components), larger ones
//     are broken one member per line, indented by two spaces;
//   - keys keep their order;
//   - enum fields, in components and in placements' overrides, keep the
//     member number or name they hold, or with EnumForm::Names are all
//     written as names ("panelType": "Rewards"), so that a script that
//     writes numbers comes out named.
//
//   FormatScene(text, registry[, enums])   the canonical text, or why the file cannot be
//                                 formatted (not JSON, not a scene, an unknown
//                                 component type); formatting it again changes nothing
//   FormatRecordFile(text, nameEnums)   a configuration asset with its enum fields
//                                 named by `nameEnums` (common::NameEnumFields of
//                                 its record type), in the layout it had: two-space
//                                 indented one member a line, or else the compact
//                                 form above
//   EnumNumbersInScene(text, registry)    every enum field of a scene or prefab file,
//                                 in components and in overrides, written as a
//                                 number: each an Error naming the object, the
//                                 field and the names allowed; none for a file
//                                 that FormatScene refuses (it says why)
//   EnumNumbersInRecordFile(text, findNumbers)   the same for a configuration asset
//                                 (common::FindEnumNumbers of its record type)

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Result.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

enum class EnumForm { AsWritten, Names };

Result<std::string> FormatScene(const std::string& text, const ComponentRegistry& registry,
                                EnumForm enums = EnumForm::AsWritten);
Result<std::string> FormatRecordFile(const std::string& text,
                                     const std::function<void(nlohmann::ordered_json&)>& nameEnums);

std::vector<Error> EnumNumbersInScene(const std::string& text, const ComponentRegistry& registry);
std::vector<Error> EnumNumbersInRecordFile(
    const std::string& text,
    const std::function<std::vector<common::EnumNumber>(const nlohmann::ordered_json&)>& findNumbers);

}  // namespace engine
