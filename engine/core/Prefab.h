#pragma once
// A prefab as a field: the file below the content folder ("prefabs/Popup.json",
// one object as a scene file writes it, see docs/content-format.md), checked
// to hold one named object when the scene that names it is read. What a component copies while it runs, instead of a
// template kept inactive in its scene:
//
//   std::shared_ptr<const Prefab> popupPrefab;   v.Field("popupPrefab", popupPrefab);
//   SceneObject* popup = World().Instantiate(*popupPrefab, parent);
//
// A copy is active unless the prefab's own object says otherwise.

#include <memory>
#include <string>

#include "engine/core/Fields.h"

namespace engine {

struct Prefab {
    std::string file;
};

template <>
struct FieldCodec<std::shared_ptr<const Prefab>> {
    template <class Json>
    static Result<void> Read(const Json& json, std::shared_ptr<const Prefab>& value, FieldReadContext& context);
    template <class Json>
    static Json Write(const std::shared_ptr<const Prefab>& value, FieldWriteContext& context);
};

}  // namespace engine
