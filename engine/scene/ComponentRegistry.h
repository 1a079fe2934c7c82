#pragma once
// ComponentRegistry: component type names, as scene files spell them, mapped to
// factories and to their field lists.
//
//   registry.Register<ReferencesParent>("ReferencesParent");
//   registry.Find("ReferencesParent")   the entry, or nullptr
//   registry.NameOf(component)          the registered name of its type, or ""
//   registry.EntryOf(component)         the entry of its type, or nullptr

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "common/EnumFields.h"
#include "engine/core/Component.h"
#include "engine/core/FieldCopy.h"
#include "engine/core/FieldsJson.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {

class ComponentRegistry {
public:
    // Every object already has a Transform; a "Transform" entry in a scene file
    // sets its fields.
    ComponentRegistry() { Register<Transform>("Transform"); }

    struct Entry {
        std::string typeName;
        // A component standing alone (the formatter's samples), and one added
        // to an object, which lives in its world's component memory.
        std::function<std::unique_ptr<Component>()> create;
        std::function<Component&(SceneObject&)> add;
        // Applies the fields of a JSON object to a component of this type;
        // keys the object leaves out keep their values, so several objects
        // (a prefab's, then a placement's overrides) may be read in turn.
        std::function<Result<void>(Component&, const nlohmann::json&, FieldReadContext&)> read;
        // The limits a component's values have beyond their types, checked
        // once all of its fields are read.
        std::function<Result<void>(const Component&)> validate;
        std::function<nlohmann::ordered_json(const Component&, FieldWriteContext&)> write;
        // Copies the fields of one component of this type into another.
        std::function<void(const Component&, Component&, const CopyCounterparts&)> copy;
        // Rewrites the enum fields of a JSON object this type reads from as
        // member names (common/EnumFields.h), for the scene formatter.
        std::function<void(nlohmann::ordered_json&)> nameEnums;
        // The enum fields of such an object that hold a number, which
        // content does not write (the content check refuses them).
        std::function<std::vector<common::EnumNumber>(const nlohmann::ordered_json&)> enumNumbers;
    };

    template <class T>
    void Register(const std::string& typeName) {
        static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
        Entry entry;
        entry.typeName = typeName;
        entry.create = [] { return ComponentMemory::Alone<T>(); };
        entry.add = [](SceneObject& object) -> Component& { return object.AddComponent<T>(); };
        entry.read = [](Component& component, const nlohmann::json& json, FieldReadContext& context) {
            if constexpr (VisitableRecord<T>) {
                return ReadRecord(json, static_cast<T&>(component), context);
            } else {
                NoFields none;
                return ReadRecord(json, none, context);
            }
        };
        entry.validate = [](const Component& component) -> Result<void> {
            if constexpr (requires(const T& checked) { checked.Validate(); }) {
                return static_cast<const T&>(component).Validate();
            } else {
                return Success();
            }
        };
        entry.write = [](const Component& component, FieldWriteContext& context) {
            if constexpr (VisitableRecord<T>) {
                return WriteRecord(static_cast<const T&>(component), context);
            } else {
                return nlohmann::ordered_json::object();
            }
        };
        entry.copy = [](const Component& from, Component& to, const CopyCounterparts& copies) {
            if constexpr (VisitableRecord<T>) CopyFields(static_cast<const T&>(from), static_cast<T&>(to), copies);
        };
        entry.nameEnums = [](nlohmann::ordered_json& json) {
            if constexpr (VisitableRecord<T>) common::NameEnumFieldsOf(*ComponentMemory::Alone<T>(), json);
        };
        entry.enumNumbers = [](const nlohmann::ordered_json& json) -> std::vector<common::EnumNumber> {
            if constexpr (VisitableRecord<T>) {
                return common::FindEnumNumbersOf(*ComponentMemory::Alone<T>(), json);
            } else {
                return {};
            }
        };
        Entry& registered = byName[typeName] = std::move(entry);
        names[std::type_index(typeid(T))] = typeName;
        byType[std::type_index(typeid(T))] = &registered;
    }

    const Entry* Find(const std::string& typeName) const {
        auto found = byName.find(typeName);
        return found == byName.end() ? nullptr : &found->second;
    }

    const Entry* EntryOf(const Component& component) const {
        auto found = byType.find(std::type_index(typeid(component)));
        return found == byType.end() ? nullptr : found->second;
    }

    std::string NameOf(const Component& component) const {
        auto found = names.find(std::type_index(typeid(component)));
        return found == names.end() ? std::string() : found->second;
    }

private:
    // A component without a field list still refuses keys in its description.
    struct NoFields {
        template <class V>
        void Visit(V&) {}
    };

    std::unordered_map<std::string, Entry> byName;
    std::unordered_map<std::type_index, std::string> names;
    // Into byName, whose entries keep their places as it grows.
    std::unordered_map<std::type_index, const Entry*> byType;
};

}  // namespace engine
