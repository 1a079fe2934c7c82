/*
 * Writes one game result into the panel's widgets. Score and time are formatted once, then used to
 * fill the sentence, and the score is shown a second time on its own. Each widget is optional and
 * skipped when not set.
 */
#include "app/UI/Panels/GameFinishedPanel.h"

#include <string>

#include "app/UI/Elements/Cultures.h"
#include "app/UI/Elements/TextPattern.h"
#include "app/UI/Utils/UIUtils.h"

namespace app {

void GameFinishedPanel::Setup(const GameResult& gameResult) {
    const std::string score = std::to_string(gameResult.Score());
    const std::string time = UIUtils::FormatTimeToMinutesAndSeconds(gameResult.PlayTime(), NumberCulture(World()));
    // A score of 120 and a time of 1:05 give "Zdobywasz 120 w ciągu 1:05!". FillPattern gets views
    // of the two local strings, which outlive the call.
    if (gameResultText) gameResultText->SetText(FillPattern(ResultSentence, {score, time}));
    if (scoreText) scoreText->SetText(score);
    if (gameTypeIcon && gamesIcons) gameTypeIcon->sprite = gamesIcons->BigIconByType(gameResult.GameType());
}

}  // namespace app
