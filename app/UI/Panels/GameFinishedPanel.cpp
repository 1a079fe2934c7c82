/*
 * Fills the result screen from one finished game, leaving out any widget the scene has not set.
 */
#include "app/UI/Panels/GameFinishedPanel.h"

#include <string>

#include "app/UI/Elements/Cultures.h"
#include "app/UI/Elements/TextPattern.h"
#include "app/UI/Utils/UIUtils.h"

namespace app {

std::string_view GameFinishedPanel::EndingSentence(GameEnding ending) {
    switch (ending) {
    case GameEnding::TimeUp: return "Czas minął.";
    case GameEnding::Cleared: return "Wszystko zrobione!";
    case GameEnding::Mistake: return "Błędny ruch zakończył grę.";
    case GameEnding::LivesLost: return "Wszystkie życia stracone.";
    case GameEnding::Cancelled: return "Gra przerwana.";
    }
    // Reached only by a value outside the listed endings; the empty view then clears the ending
    // label.
    return {};
}

void GameFinishedPanel::Setup(const GameResult& gameResult) {
    const std::string score = std::to_string(gameResult.Score());
    const std::string time = UIUtils::FormatTimeToMinutesAndSeconds(gameResult.PlayTime(), NumberCulture(World()));
    // List order must match the pattern's places: score fills {0} and time {1}, so 40 points in
    // 1:05 read "Zdobywasz 40 w ciągu 1:05!".
    if (gameResultText) gameResultText->SetText(FillPattern(ResultSentence, {score, time}));
    if (scoreText) scoreText->SetText(score);
    if (endingText) endingText->SetText(std::string(EndingSentence(gameResult.Ending())));
    if (gameTypeIcon && gamesIcons) gameTypeIcon->sprite = gamesIcons->BigIconByType(gameResult.GameType());
}

}  // namespace app
