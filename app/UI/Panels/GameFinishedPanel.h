#pragma once
// GameFinishedPanel: the result of a finished game — the sentence
// "Zdobywasz {score} w ciągu {m:ss}!", the score alone, the game's big icon
// and why the game ended. It keeps the result until the next Setup.

#include "engine/core/Ref.h"
#include <memory>

#include "app/Games/GameResult.h"
#include "app/UI/Data/GamesIcons.h"
#include "app/UI/Panels/UIPanel.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace app {

class GameFinishedPanel final : public UIPanel {
public:
    static constexpr std::string_view ResultSentence = "Zdobywasz {0} w ciągu {1}!";

    void Setup(const GameResult& gameResult);
    // What the panel says of each ending.
    static std::string_view EndingSentence(GameEnding ending);

    template <class V>
    void Visit(V& v) {
        UIPanel::Visit(v);
        v.Field("gameResultText", gameResultText);
        v.Field("scoreText", scoreText);
        v.Field("endingText", endingText);
        v.Field("gameTypeIcon", gameTypeIcon);
        v.Field("gamesIcons", gamesIcons);
    }

private:
    engine::Ref<engine::TextLabel> gameResultText;
    engine::Ref<engine::TextLabel> scoreText;
    engine::Ref<engine::TextLabel> endingText;
    engine::Ref<engine::Image> gameTypeIcon;
    std::shared_ptr<const GamesIcons> gamesIcons;
};

}  // namespace app
