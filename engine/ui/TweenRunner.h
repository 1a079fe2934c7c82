#pragma once
// Runs value tweens with the frame's time step. One runner per frame loop;
// tweens belong to it, not to whoever started them, so a fade goes on to its
// end value when the sequence that started it is stopped.
//
//   Start(plan)        begins a tween (and ends any other on the same key)
//   Advance(dt)        moves every tween on; finished ones apply their end value
//   IsRunning(id)      whether a tween has not finished yet
//   AnyRunning()       whether any tween runs (the drive protocol's "no fade")

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/ui/Easing.h"

namespace engine {

using TweenId = std::uint64_t;

struct TweenPlan {
    // What is tweened (a widget's alpha, say): a new tween on the same key
    // replaces the running one, which stops where it is.
    const void* key = nullptr;
    float from = 0;
    float to = 1;
    float duration = 0;  // seconds; 0 or less applies `to` at once
    Ease ease = Ease::InOut;
    std::function<void(float)> apply;
    // Whether the target still exists; a tween whose target is gone ends
    // without touching it. Empty means it always exists.
    std::function<bool()> alive;
};

class TweenRunner {
public:
    TweenId Start(TweenPlan plan);
    void Advance(float deltaTime);
    bool IsRunning(TweenId id) const;
    bool AnyRunning() const { return !running.empty(); }
    // Ends the tween on the key where it is, if any.
    void Cancel(const void* key);

private:
    struct Running {
        TweenId id;
        TweenPlan plan;
        float elapsed = 0;
    };

    std::vector<Running> running;
    TweenId nextId = 1;
};

}  // namespace engine
