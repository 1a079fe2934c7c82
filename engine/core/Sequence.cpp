/*
 * Parks suspended coroutines in a list and resumes the due ones once a frame. Run binds a sequence
 * to its scheduler and starts it; each awaited wait then registers itself through BeginWait, and
 * Resume later takes it out and continues the body. A promise's waitIndex and its slot in waits
 * refer to each other, so whatever moves or clears one must update the other.
 */
#include "engine/core/Sequence.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace engine {

Sequence::promise_type::~promise_type() {
    if (scheduler != nullptr && waitIndex != NotWaiting) scheduler->CancelWait(*this);
}

// Returning from here lets the coroutine reach its final suspend, so a parent awaiting it
// continues as if the nested sequence had ended normally.
void Sequence::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& error) {
        Log::Error(std::string("A sequence ended with an exception: ") + error.what());
    } catch (...) {
        Log::Error("A sequence ended with an unknown exception");
    }
}

void Sequence::Run(Scheduler& scheduler) {
    if (!handle || Done()) return;
    auto& promise = handle.promise();
    promise.scheduler = &scheduler;
    promise.control = std::make_shared<SequenceControl>();
    handle.resume();
}

void Sequence::Stop() {
    if (!handle) return;
    auto& promise = handle.promise();
    if (promise.control) promise.control->stopped = true;
    // The waiting frame may be a nested one; destroying the outer frame later
    // cancels it, and the stopped flag keeps any frame from waiting again.
}

void Scheduler::BeginWait(Sequence::Handle waiter, WaitKind kind, double until, std::function<bool()> condition) {
    auto& promise = waiter.promise();
    // With no entry added, a stopped sequence stays suspended until its owner destroys it.
    if (promise.control && promise.control->stopped) return;
    promise.waitIndex = waits.size();
    waits.push_back(Wait{waiter, kind, until, frameNow, std::move(condition)});
}

// The slot is blanked, not erased, because erasing would shift the indexes that other promises
// hold and that a running Resume loop relies on.
void Scheduler::CancelWait(Sequence::promise_type& waiter) {
    if (waiter.waitIndex < waits.size()) waits[waiter.waitIndex].waiter = {};
    waiter.waitIndex = Sequence::promise_type::NotWaiting;
}

// For example, a zero-second wait begun in frame 10 has already reached its time, but is due from
// frame 11.
bool Scheduler::Due(const Wait& wait, double scaledTime, double unscaledTime, std::uint64_t frame) const {
    // A time wait never ends in the frame it began, even for no time at all:
    // otherwise a wait begun before the resume step would end in that same step.
    switch (wait.kind) {
    case WaitKind::ScaledTime: return frame > wait.frame && scaledTime >= wait.until;
    case WaitKind::UnscaledTime: return frame > wait.frame && unscaledTime >= wait.until;
    case WaitKind::NextFrame: return frame > wait.frame;
    case WaitKind::Condition: return wait.condition();
    }
    return true;
}

void Scheduler::Resume(double scaledTime, double unscaledTime, std::uint64_t frame) {
    SetNow(scaledTime, unscaledTime, frame);
    // Waits added by resumed bodies land at or beyond this count, so they are left for the next
    // call.
    const std::size_t count = waits.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!waits[i].waiter) continue;
        if (waits[i].waiter.promise().control && waits[i].waiter.promise().control->stopped) continue;
        if (!Due(waits[i], scaledTime, unscaledTime, frame)) continue;
        // The handle is copied and the slot released before resuming, because the body may begin a
        // new wait, which can reallocate waits, or end and have its frame destroyed.
        auto waiter = waits[i].waiter;
        waits[i].waiter = {};
        waiter.promise().waitIndex = Sequence::promise_type::NotWaiting;
        waiter.resume();
    }
    Compact();
}

// Closes the gaps while keeping the order in which waits began. With slots A, blank, C, the last
// moves to index 1 and its promise is told so; a stale index would make CancelWait blank another
// sequence's slot.
void Scheduler::Compact() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < waits.size(); ++i) {
        if (!waits[i].waiter) continue;
        if (kept != i) waits[kept] = std::move(waits[i]);
        waits[kept].waiter.promise().waitIndex = kept;
        ++kept;
    }
    waits.resize(kept);
}

std::size_t Scheduler::PendingWaits() const {
    return static_cast<std::size_t>(
        std::count_if(waits.begin(), waits.end(), [](const Wait& wait) { return static_cast<bool>(wait.waiter); }));
}

namespace {
Scheduler& SchedulerOf(Sequence::Handle waiter) {
    // A sequence only runs after Run() or when awaited by one that did.
    return *waiter.promise().scheduler;
}
}  // namespace

void WaitSeconds::await_suspend(Sequence::Handle waiter) const {
    auto& scheduler = SchedulerOf(waiter);
    scheduler.BeginWait(waiter, WaitKind::ScaledTime, scheduler.ScaledTime() + seconds, {});
}

void WaitUnscaledSeconds::await_suspend(Sequence::Handle waiter) const {
    auto& scheduler = SchedulerOf(waiter);
    scheduler.BeginWait(waiter, WaitKind::UnscaledTime, scheduler.UnscaledTime() + seconds, {});
}

// Takes an absolute time, so successive waits do not add up the frame overshoot that WaitSeconds
// picks up by counting from the current frame's time.
void WaitUntilTime::await_suspend(Sequence::Handle waiter) const {
    SchedulerOf(waiter).BeginWait(waiter, WaitKind::ScaledTime, time, {});
}

void NextFrame::await_suspend(Sequence::Handle waiter) const {
    SchedulerOf(waiter).BeginWait(waiter, WaitKind::NextFrame, 0.0, {});
}

void WaitUntil::await_suspend(Sequence::Handle waiter) {
    SchedulerOf(waiter).BeginWait(waiter, WaitKind::Condition, 0.0, std::move(condition));
}

}  // namespace engine
