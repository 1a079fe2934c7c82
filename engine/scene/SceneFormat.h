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
//   - keys keep their order.
//
//   FormatScene(text, registry)   the canonical text, or why the file cannot be
//                                 formatted (not JSON, not a scene, an unknown
//                                 component type); formatting it again changes nothing

#include <string>

#include "engine/core/Result.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

Result<std::string> FormatScene(const std::string& text, const ComponentRegistry& registry);

}  // namespace engine
