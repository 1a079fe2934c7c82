#pragma once
// The panels over a running game: the game clock's bar and the score, plus
// each game's own state. They only show what the game hands them.
//
//   MemoPanel        UpdateTimer, UpdateScore
//   SimonSaysPanel   UpdateTimer, UpdatePoints, UpdateInstruction
//   PackagesPanel    UpdateTimer, UpdatePoints, UpdateLife (three marks; a
//                    lost one blinks once before it goes)
//
// The bar shows the share of GAME_TIME left; the image widget keeps a share
// outside 0..1 within its range.

#include <string>

#include "app/Memo/IMemoPresenter.h"
#include "app/Packages/IPackagesPresenter.h"
#include "app/SimonSays/ISimonSaysPresenter.h"
#include "app/UI/Panels/UIPanel.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace app {

// The clock bar and score label every in-game panel has.
class InGamePanel : public UIPanel {
public:
    template <class V>
    void Visit(V& v) {
        UIPanel::Visit(v);
        v.Field("timerImage", timerImage);
        v.Field("scoreText", scoreText);
    }

protected:
    void ShowGameTime(float time);
    void ShowScore(const std::string& score);

private:
    engine::Ref<engine::Image> timerImage;
    engine::Ref<engine::TextLabel> scoreText;
};

class MemoPanel final : public InGamePanel, public IMemoPresenter {
public:
    void UpdateTimer(float time) override { ShowGameTime(time); }
    void UpdateScore(float points) override;
};

class SimonSaysPanel final : public InGamePanel, public ISimonSaysPresenter {
public:
    void UpdateTimer(float time) override { ShowGameTime(time); }
    void UpdatePoints(int points) override { ShowScore(std::to_string(points)); }
    void UpdateInstruction(const std::string& instruction) override;

    template <class V>
    void Visit(V& v) {
        InGamePanel::Visit(v);
        v.Field("instructionText", instructionText);
    }

private:
    engine::Ref<engine::TextLabel> instructionText;
};

class PackagesPanel final : public InGamePanel, public IPackagesPresenter {
public:
    void UpdateTimer(float time) override { ShowGameTime(time); }
    void UpdatePoints(int points) override { ShowScore(std::to_string(points)); }
    // 0 to 2 show that many marks; 3, more, or a negative count show all three.
    void UpdateLife(int life) override;

    template <class V>
    void Visit(V& v) {
        InGamePanel::Visit(v);
        v.Field("firstLife", firstLife);
        v.Field("secondLife", secondLife);
        v.Field("thirdLife", thirdLife);
    }

private:
    // Off, on and off again, then hidden; a mark shown again meanwhile stays.
    engine::Sequence Blink(int mark, int blinkNumber);

    engine::Ref<engine::SceneObject> firstLife;
    engine::Ref<engine::SceneObject> secondLife;
    engine::Ref<engine::SceneObject> thirdLife;
    int shownMarks = 3;
    // Counts the changes of each mark, so a blink knows when it is outdated.
    int markChanges[3] = {0, 0, 0};
};

}  // namespace app
