#pragma once
// The lookup defaults of the games controller: they do nothing, and the null
// sources keep their subscribers but never raise. IPlayabilityDependent,
// IGameInfoPresenter, ICancelGame and ICancelGamePresenter have none on purpose.

#include "app/Games/IGameLauncher.h"
#include "app/Games/IGamePresenter.h"
#include "app/Games/IGameStarter.h"
#include "app/Games/IRetryResultProcessingPresenter.h"
#include "app/Games/ITimeoutPresenter.h"
#include "app/Games/ITimerPresenter.h"

namespace app {

// With this one in place only the display is lost: TryLaunching still launches the game and
// ProcessGameFinish still sends the result.
class NullGamePresenter final : public IGamePresenter {
public:
    void PresentGameLaunch(common::GameType) override {}
    void PresentGameFinish(GameResult) override {}
    void PresentMissingGame(common::GameType) override {}
    void PresentUnplayableGame(common::GameType) override {}
    void PresentPlayableGame(common::GameType) override {}
    void PresentStartedGame(common::GameType) override {}
    void PresentCanceledGame() override {}
};

class NullGameLauncher final : public IGameLauncher {
public:
    engine::EventView<>& OnGameLaunchCanceled() override { return onGameLaunchCanceled; }
    engine::EventView<common::GameType>& OnGameLaunchRequired() override { return onGameLaunchRequired; }

private:
    // Members, not locals, because the accessors return references that Subscribe attaches
    // handlers to.
    engine::Event<> onGameLaunchCanceled;
    engine::Event<common::GameType> onGameLaunchRequired;
};

class NullGameStarter final : public IGameStarter {
public:
    engine::EventView<common::GameType>& OnGameStartRequired() override { return onGameStartRequired; }

private:
    engine::Event<common::GameType> onGameStartRequired;
};

class NullRetryResultProcessingPresenter final : public IRetryResultProcessingPresenter {
public:
    // Drops the callback, the sole route to ResendGameResult, so after a retryable failure such as
    // 408 the result is not posted again.
    void PresentRetryResultProcessing(std::function<void()>) override {}
    void PresentRefusedResult(std::int64_t) override {}
};

class NullTimerPresenter final : public ITimerPresenter {
public:
    void PresentRemainingSeconds(float, float) override {}
};

// Looked up separately from the timer presenter, so a scene may supply either one without the
// other.
class NullTimeoutPresenter final : public ITimeoutPresenter {
public:
    void PresentTimeout() override {}
};

}  // namespace app
