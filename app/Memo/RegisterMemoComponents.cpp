/*
 * Ties each memo component class to its name string; renaming one breaks scene files that use the
 * old name.
 */
#include "app/Memo/RegisterMemoComponents.h"

#include "app/Memo/Card.h"
#include "app/Memo/MemoController.h"
#include "app/Memo/MemoSystem.h"

namespace app {

void RegisterMemoComponents(engine::ComponentRegistry& registry) {
    registry.Register<MemoController>("MemoController");
    registry.Register<MemoSystem>("MemoSystem");
    registry.Register<Card>("Card");
}

}  // namespace app
