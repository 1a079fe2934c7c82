#include "engine/scene/SubtreeCopy.h"

#include <vector>

#include "engine/core/FieldCopy.h"

namespace engine {
namespace {

// Walks depth first and stops at the first failure. SubtreeCopier::Build uses each registry entry
// without a null test, so it may only run on a subtree that passed here.
Result<void> CheckCopyable(const SceneObject& object, const ComponentRegistry& registry) {
    for (const auto& component : object.Components()) {
        if (registry.EntryOf(*component) == nullptr) {
            return Error("a component of a type with no registered name cannot be copied").AtObject(object.Path());
        }
    }
    for (const auto& child : object.Children()) {
        if (auto checked = CheckCopyable(*child, registry); !checked) return checked;
    }
    return Success();
}

// Builds the objects and components first and copies fields after, so that a
// field may refer to any part of the copy, wherever it lies in the tree.
class SubtreeCopier {
public:
    explicit SubtreeCopier(const ComponentRegistry& registry) : registry(registry) {}

    void Build(const SceneObject& original, SceneObject& copy) {
        copies.Add(original, copy);
        copy.SetLayer(original.Layer());
        for (const auto& component : original.Components()) {
            const auto* entry = registry.EntryOf(*component);
            Component& made = component.get() == &original.GetTransform() ? copy.GetTransform() : entry->add(copy);
            copies.Add(*component, made);
            pending.push_back({component.get(), &made, entry});
        }
        for (const auto& child : original.Children()) {
            SceneObject& made = copy.CreateChild(child->Name());
            made.SetActive(child->ActiveSelf());
            Build(*child, made);
        }
    }

    void CopyFields() const {
        for (const Pending& component : pending) component.entry->copy(*component.from, *component.to, copies);
    }

private:
    struct Pending {
        const Component* from;
        Component* to;
        const ComponentRegistry::Entry* entry;
    };

    const ComponentRegistry& registry;
    CopyCounterparts copies;
    std::vector<Pending> pending;
};

}  // namespace

Result<SceneObject*> CopySubtree(const SceneObject& original, SceneObject& parent, const ComponentRegistry& registry) {
    MARKERPLAY_TRY(CheckCopyable(original, registry));
    if (parent.Child(original.Name()) != nullptr) {
        return Error("two objects named " + original.Name() + " under one parent").InField("name").AtObject(parent.Path());
    }
    SceneObject& copy = parent.CreateChild(original.Name());
    copy.SetActive(false);
    SubtreeCopier copier(registry);
    copier.Build(original, copy);
    copier.CopyFields();
    copy.SetActive(original.ActiveSelf());
    return &copy;
}

}  // namespace engine
