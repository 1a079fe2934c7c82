#include "app/Quiz/RegisterQuizComponents.h"

#include "app/Quiz/QuizController.h"
#include "app/Quiz/QuizSystem.h"

namespace app {

void RegisterQuizComponents(engine::ComponentRegistry& registry) {
    registry.Register<QuizController>("QuizController");
    registry.Register<QuizSystem>("QuizSystem");
}

}  // namespace app
