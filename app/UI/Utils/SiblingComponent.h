#pragma once
// The widget a UI helper works on, found on the helper's own scene object at
// its start. A missing one is the designer's mistake: it is logged with the
// object's path and the helper then does nothing.
//
//   auto* button = SiblingComponent<engine::Button>(*this);

#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"

namespace app {

// The class name a designer sees in scene files: no namespace.
template <class T>
std::string ComponentName() {
    const std::string_view name = engine::TypeName<T>();
    const std::size_t colons = name.rfind("::");
    return std::string(colons == std::string_view::npos ? name : name.substr(colons + 2));
}

template <class Needed, class Helper>
Needed* SiblingComponent(const Helper& helper) {
    Needed* found = helper.Object().template GetComponent<Needed>();
    if (found == nullptr) {
        engine::Log::Error(ComponentName<Helper>() + " on " + helper.Object().Path() + " needs " +
                           ComponentName<Needed>() + " on the same object");
    }
    return found;
}

}  // namespace app
