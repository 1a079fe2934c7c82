/*
 * Keeps one time point per stage and reports them as durations since the header. A stage still at
 * the clock's default time point counts as not stamped, so Begin clears them all before a trace is
 * used again. A thread-local pointer, set by Scope, leads code to its thread's current trace.
 */
#include "server/core/RequestTrace.h"

#include <cmath>

namespace server {

namespace {
thread_local RequestTrace* current = nullptr;

// Indexed by Stage, so the names must keep the enum's order.
constexpr std::array<const char*, RequestTrace::StageCount> StageNames = {
    "header", "body", "handler", "storeQueued", "storeCommitting", "storeSynced", "handled", "replying", "written"};
}  // namespace

void RequestTrace::Begin(Clock::time_point headerRead) {
    stamps = {};
    batchSize = 0;
    StampAt(Stage::HeaderRead, headerRead);
}

double RequestTrace::TotalMs() const {
    const auto& first = stamps[Index(Stage::HeaderRead)];
    const auto& last = stamps[Index(Stage::Written)];
    if (first == Clock::time_point{} || last == Clock::time_point{}) return 0;
    return std::chrono::duration<double, std::milli>(last - first).count();
}

nlohmann::json RequestTrace::Stages() const {
    auto stages = nlohmann::json::array();
    const auto first = stamps[Index(Stage::HeaderRead)];
    for (std::size_t i = 1; i < StageCount; ++i) {
        if (stamps[i] == Clock::time_point{}) continue;
        const double ms = std::chrono::duration<double, std::milli>(stamps[i] - first).count();
        // Rounds to whole microseconds: 1.23456 becomes 1.235.
        stages.push_back({StageNames[i], std::round(ms * 1000) / 1000});
    }
    return stages;
}

RequestTrace* RequestTrace::Current() { return current; }

// Remembers the previous trace so that nested scopes restore it.
RequestTrace::Scope::Scope(RequestTrace& trace) : outer(current) { current = &trace; }

RequestTrace::Scope::~Scope() { current = outer; }

}  // namespace server
