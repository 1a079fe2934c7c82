#pragma once
// Wall-clock time in milliseconds since the Unix epoch, behind an interface so
// tests can move time for token expiry and result windows.

#include <atomic>
#include <cstdint>

namespace server {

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
