/*
 * Keeps a component's coroutines and its place in the world's tick list. Plain sequences and named
 * timers sit in separate lists, both made on first use and both resumed by the world's scheduler.
 * Stopping either kind takes it off its list and hands it to the world through Retire.
 */
#include "engine/core/Component.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// The next due time is counted from the last due time, not from when the action ran, so a late
// frame does not shift the schedule: first 12 and interval 0.5 give 12, 12.5, 13.
Sequence RepeatEvery(std::function<void()> action, double first, double interval) {
    double next = first;
    while (true) {
        co_await WaitUntilTime(next);
        action();
        next += interval;
    }
}

}  // namespace

Component::~Component() = default;

Component::Running& Component::RunningState() {
    if (!running) running = std::make_unique<Running>();
    return *running;
}

World& Component::World() const { return object->World(); }

void Component::SetEnabled(bool value) {
    enabled = value;
    if (tickSlot != NoTickSlot) World().RefreshTick(*this);
}

void Component::Update() {
    ticks = false;
    World().DropTick(*this);
}

void Component::StartSequence(Sequence sequence) {
    DropFinished();
    if (!sequence.Valid()) return;
    // Kept before it runs, so that a sequence stopping all sequences of its own
    // component stops itself too.
    auto& sequences = RunningState().sequences;
    sequences.push_back(std::move(sequence));
    sequences.back().Run(World().Sequences());
}

// Leaves the timers running; those end through CancelInvoke.
void Component::StopAllSequences() {
    if (!running) return;
    auto stopped = std::move(running->sequences);
    running->sequences.clear();
    for (auto& sequence : stopped) Retire(std::move(sequence));
}

// Finished sequences stay listed until the next StartSequence drops them, so they are left out of
// the count here.
std::size_t Component::RunningSequences() const {
    if (!running) return 0;
    const auto& sequences = running->sequences;
    return static_cast<std::size_t>(
        std::count_if(sequences.begin(), sequences.end(), [](const Sequence& s) { return !s.Done(); }));
}

void Component::InvokeRepeating(const std::string& name, std::function<void()> action, double delay,
                                double interval) {
    auto& timers = RunningState().timers;
    timers.push_back(Running::Timer{name, RepeatEvery(std::move(action), Time().time + delay, interval)});
    timers.back().sequence.Run(World().Sequences());
}

// Cancels every timer of that name, since InvokeRepeating accepts duplicates. The list is rebuilt
// before the cancelled ones are retired.
void Component::CancelInvoke(const std::string& name) {
    if (!running) return;
    std::vector<Running::Timer> kept;
    std::vector<Running::Timer> cancelled;
    for (auto& timer : running->timers) (timer.name == name ? cancelled : kept).push_back(std::move(timer));
    running->timers = std::move(kept);
    for (auto& timer : cancelled) Retire(std::move(timer.sequence));
}

bool Component::IsInvoking(const std::string& name) const {
    if (!running) return false;
    const auto& timers = running->timers;
    return std::any_of(timers.begin(), timers.end(), [&](const Running::Timer& timer) { return timer.name == name; });
}

void Component::Retire(Sequence sequence) {
    // The sequence may be the one running right now (it stopped itself), so its
    // frame is freed at the end of the frame, never here.
    sequence.Stop();
    World().retiredSequences.push_back(std::move(sequence));
}

void Component::DropFinished() {
    if (running) std::erase_if(running->sequences, [](const Sequence& s) { return s.Done(); });
}

}  // namespace engine
