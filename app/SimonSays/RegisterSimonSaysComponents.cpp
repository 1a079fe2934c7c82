/*
 * Maps three name strings to component classes in the caller's registry; each string must match
 * the name that scene files use.
 */
#include "app/SimonSays/RegisterSimonSaysComponents.h"

#include "app/SimonSays/SimonButton.h"
#include "app/SimonSays/SimonSaysController.h"
#include "app/SimonSays/SimonSaysSystem.h"

namespace app {

void RegisterSimonSaysComponents(engine::ComponentRegistry& registry) {
    registry.Register<SimonSaysController>("SimonSaysController");
    registry.Register<SimonSaysSystem>("SimonSaysSystem");
    registry.Register<SimonButton>("SimonButton");
}

}  // namespace app
