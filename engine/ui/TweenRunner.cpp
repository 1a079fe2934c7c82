#include "engine/ui/TweenRunner.h"

#include <algorithm>

namespace engine {

TweenId TweenRunner::Start(TweenSpec spec) {
    const TweenId id = nextId++;
    if (spec.key) Cancel(spec.key);
    if (spec.duration <= 0) {
        if (spec.apply && (!spec.alive || spec.alive())) spec.apply(spec.to);
        return id;
    }
    if (spec.apply && (!spec.alive || spec.alive())) spec.apply(spec.from);
    running.push_back({id, std::move(spec), 0});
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
        if (tween.spec.alive && !tween.spec.alive()) continue;
        tween.elapsed += deltaTime;
        const bool done = tween.elapsed >= tween.spec.duration;
        const float t = done ? 1.f : Evaluate(tween.spec.ease, tween.elapsed / tween.spec.duration);
        tween.spec.apply(done ? tween.spec.to : tween.spec.from + (tween.spec.to - tween.spec.from) * t);
        if (!done) kept.push_back(std::move(tween));
    }
    // Tweens started during the step replace older ones on the same key.
    for (const Running& added : running) {
        std::erase_if(kept, [&](const Running& r) { return added.spec.key && r.spec.key == added.spec.key; });
    }
    kept.insert(kept.end(), std::make_move_iterator(running.begin()), std::make_move_iterator(running.end()));
    running = std::move(kept);
}

bool TweenRunner::IsRunning(TweenId id) const {
    return std::any_of(running.begin(), running.end(), [&](const Running& r) { return r.id == id; });
}

void TweenRunner::Cancel(const void* key) {
    std::erase_if(running, [&](const Running& r) { return r.spec.key == key; });
}

}  // namespace engine
