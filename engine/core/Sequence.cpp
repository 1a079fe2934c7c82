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

namespace {

// A min-heap by due time, ties by begin order.
bool Later(const auto& a, const auto& b) { return a.until > b.until || (a.until == b.until && a.order > b.order); }

}  // namespace

void Scheduler::BeginWait(Sequence::Handle waiter, WaitKind kind, double until, std::function<bool()> condition) {
    auto& promise = waiter.promise();
    if (promise.control && promise.control->stopped) return;
    std::size_t slot = slots.size();
    if (freeSlots.empty()) {
        slots.emplace_back();
    } else {
        slot = freeSlots.back();
        freeSlots.pop_back();
    }
    const std::uint64_t order = nextOrder++;
    const bool timed = kind == WaitKind::ScaledTime || kind == WaitKind::UnscaledTime;
    slots[slot] = Wait{waiter, kind, until, frameNow, order, timed, std::move(condition)};
    promise.waitIndex = slot;
    ++pending;
    if (timed) {
        auto& heap = kind == WaitKind::ScaledTime ? scaledHeap : unscaledHeap;
        heap.push_back({until, order, slot});
        std::push_heap(heap.begin(), heap.end(), [](const Timed& a, const Timed& b) { return Later(a, b); });
    } else {
        everyFrame.push_back({order, slot});
    }
}

void Scheduler::Free(std::size_t slot) {
    Wait& wait = slots[slot];
    if (wait.inHeap) ++staleTimed;
    wait.inHeap = false;
    wait.waiter = {};
    wait.order = 0;
    wait.condition = {};
    freeSlots.push_back(slot);
    --pending;
}

void Scheduler::CancelWait(Sequence::promise_type& waiter) {
    if (waiter.waitIndex < slots.size() && slots[waiter.waitIndex].order != 0) Free(waiter.waitIndex);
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

bool Scheduler::Current(const Candidate& candidate) const { return slots[candidate.slot].order == candidate.order; }

// Moves the heap's waits that are due by time into this frame's candidates;
// whether they are due by frame too is asked at their turn.
void Scheduler::TakeDue(std::vector<Timed>& heap, double now) {
    while (!heap.empty() && heap.front().until <= now) {
        std::pop_heap(heap.begin(), heap.end(), [](const Timed& a, const Timed& b) { return Later(a, b); });
        const Timed due = heap.back();
        heap.pop_back();
        if (slots[due.slot].order == due.order) {
            slots[due.slot].inHeap = false;
            candidates.push_back({due.order, due.slot});
        } else {
            --staleTimed;
        }
    }
}

// Cancelled time waits stay in their heap until due; far-off ones are swept
// once they outnumber the live ones, so that the heaps stay the size of what waits.
void Scheduler::DropStale() {
    if (staleTimed < 64 || staleTimed * 2 < scaledHeap.size() + unscaledHeap.size()) return;
    for (auto* heap : {&scaledHeap, &unscaledHeap}) {
        std::erase_if(*heap, [&](const Timed& timed) { return slots[timed.slot].order != timed.order; });
        std::make_heap(heap->begin(), heap->end(), [](const Timed& a, const Timed& b) { return Later(a, b); });
    }
    staleTimed = 0;
}

void Scheduler::Resume(double scaledTime, double unscaledTime, std::uint64_t frame) {
    SetNow(scaledTime, unscaledTime, frame);
    candidates.clear();
    TakeDue(scaledHeap, scaledTime);
    TakeDue(unscaledHeap, unscaledTime);
    scanning.clear();
    std::swap(scanning, everyFrame);
    for (const Candidate& waiting : scanning) {
        if (Current(waiting)) candidates.push_back(waiting);
    }
    // Begin order across every kind of wait.
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.order < b.order; });
    const std::size_t count = candidates.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Candidate candidate = candidates[i];
        // An earlier resume may have ended this wait, or stopped its sequence.
        if (!Current(candidate)) continue;
        const auto& control = slots[candidate.slot].waiter.promise().control;
        // A condition may begin waits of its own, so the slot is looked up again after it.
        if ((control && control->stopped) || !Due(slots[candidate.slot], scaledTime, unscaledTime, frame)) {
            if (Current(candidate)) everyFrame.push_back(candidate);
            continue;
        }
        if (!Current(candidate)) continue;
        auto waiter = slots[candidate.slot].waiter;
        waiter.promise().waitIndex = Sequence::promise_type::NotWaiting;
        // Freed before it resumes: the body may begin its next wait in this slot.
        Free(candidate.slot);
        waiter.resume();
    }
    DropStale();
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
