#include "engine/ui/TweenRunner.h"

#include <algorithm>

namespace engine {

TweenId TweenRunner::Start(TweenPlan plan) {
    const TweenId id = nextId++;
    if (plan.key) Cancel(plan.key);
    if (plan.duration <= 0) {
        if (plan.apply && (!plan.alive || plan.alive())) plan.apply(plan.to);
        return id;
    }
    if (plan.apply && (!plan.alive || plan.alive())) plan.apply(plan.from);
    running.push_back({id, std::move(plan), 0});
    return id;
}

void TweenRunner::Advance(float deltaTime) {
    // An apply callback may start or cancel tweens; work on what ran at the
    // start of the step and merge back what they added.
    std::vector<Running> step;
    step.swap(running);
    std::vector<Running> kept;
    kept.reserve(step.size());
    for (Running& tween : step) {
        if (tween.plan.alive && !tween.plan.alive()) continue;
        tween.elapsed += deltaTime;
        const bool done = tween.elapsed >= tween.plan.duration;
        const float t = done ? 1.f : Evaluate(tween.plan.ease, tween.elapsed / tween.plan.duration);
        tween.plan.apply(done ? tween.plan.to : tween.plan.from + (tween.plan.to - tween.plan.from) * t);
        if (!done) kept.push_back(std::move(tween));
    }
    // Tweens started during the step replace older ones on the same key.
    for (const Running& added : running) {
        std::erase_if(kept, [&](const Running& r) { return added.plan.key && r.plan.key == added.plan.key; });
    }
    kept.insert(kept.end(), std::make_move_iterator(running.begin()), std::make_move_iterator(running.end()));
    running = std::move(kept);
}

bool TweenRunner::IsRunning(TweenId id) const {
    return std::any_of(running.begin(), running.end(), [&](const Running& r) { return r.id == id; });
}

void TweenRunner::Cancel(const void* key) {
    std::erase_if(running, [&](const Running& r) { return r.plan.key == key; });
}

}  // namespace engine
