#pragma once
// GameSelectionPanel: the list of games for choosing one by hand. Each button
// asks for the playability check of its game, exactly as a marker sighting
// does.

#include "engine/core/Ref.h"
#include "app/Games/IPlayabilityDependent.h"
#include "app/UI/Panels/UIPanel.h"
#include "common/GameType.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"

namespace app {

class GameSelectionPanel final : public UIPanel, public IPlayabilityDependent {
public:
    engine::Event<common::GameType>& OnPlayabilityStatusRequired() override { return playabilityStatusRequired; }

    template <class V>
    void Visit(V& v) {
        UIPanel::Visit(v);
        v.Field("startQuizButton", startQuizButton);
        v.Field("startMemoButton", startMemoButton);
        v.Field("startPackagesButton", startPackagesButton);
        v.Field("startSimonSaysButton", startSimonSaysButton);
    }

protected:
    void Start() override;

private:
    engine::Ref<engine::Button> startQuizButton;
    engine::Ref<engine::Button> startMemoButton;
    engine::Ref<engine::Button> startPackagesButton;
    engine::Ref<engine::Button> startSimonSaysButton;
    engine::Event<common::GameType> playabilityStatusRequired;
};

}  // namespace app
