#pragma once
// Wall-clock time in milliseconds since the Unix epoch, behind an interface so
// tests can move time for token expiry and result windows.

#include <atomic>
#include <cmath>
#include <cstdint>

namespace server {

// Settings give durations in seconds; the clock counts milliseconds.
inline std::int64_t MsOf(double seconds) { return static_cast<std::int64_t>(std::llround(seconds * 1000.0)); }

class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t NowMs() const = 0;
};

class SystemClock final : public Clock {
public:
    std::int64_t NowMs() const override;
};

class ManualClock final : public Clock {
public:
    explicit ManualClock(std::int64_t startMs) : now(startMs) {}
    std::int64_t NowMs() const override { return now.load(); }
    void AdvanceMs(std::int64_t ms) { now += ms; }

private:
    std::atomic<std::int64_t> now;
};

}  // namespace server
