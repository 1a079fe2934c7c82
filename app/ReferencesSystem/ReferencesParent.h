#pragma once
// ReferencesParent: marks its scene object as a reference group under a text
// ID. Everything on the object and below it belongs to the group; controllers
// find their collaborators through ReferencesProvider by that ID.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"

namespace app {

class ReferencesParent : public engine::Component {
public:
    // The ID is fixed before the group registers (a scene file fills it in
    // before the object wakes), so the registry never holds a stale key.
    ReferencesParent() = default;
    explicit ReferencesParent(std::string id) : id(std::move(id)) {}

    const std::string& ID() const { return id; }

    // The first component of kind T on the group's object or its active
    // descendants (pre-order); otherwise a warning and `defaultReference`.
    template <class T>
    T& GetReferenceInChildren(T& defaultReference) const {
        if (T* found = Object().GetComponentInChildren<T>()) return *found;
        WarnMissing<T>();
        return defaultReference;
    }

    // The same lookup for callers that pass no default: nullptr when nothing matches.
    template <class T>
    T* FindReferenceInChildren() const {
        if (T* found = Object().GetComponentInChildren<T>()) return found;
        WarnMissing<T>();
        return nullptr;
    }

    // Every component of kind T in the group, in the same order; a warning
    // when there is none.
    template <class T>
    std::vector<T*> GetReferencesInChildren() const {
        auto found = Object().GetComponentsInChildren<T>();
        if (found.empty()) WarnMissing<T>();
        return found;
    }

    template <class V>
    void Visit(V& v) {
        v.Field("id", id);
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    template <class T>
    void WarnMissing() const {
        engine::Log::Warning("There is no object of type " + std::string(engine::TypeName<T>()) + " assigned to " +
                             Object().Name() + " and its' children!");
    }

    std::string id;
};

}  // namespace app
