#pragma once
// Frame time and the clocks that drive it.
//
//   FrameTime      what a frame reads: delta, unscaled delta, seconds since start
//   IClock         where the frame loop gets "now" from
//   RealClock      the steady wall clock
//   VirtualClock   advanced by hand (tests, the drive protocol)

#include <chrono>
#include <cstdint>

namespace engine {

// Read once at the beginning of each frame and constant during it.
struct FrameTime {
    float deltaTime = 0.0F;          // scaled by timeScale
    float unscaledDeltaTime = 0.0F;  // wall time between frames
    double time = 0.0;               // scaled seconds since the first frame
    double unscaledTime = 0.0;       // wall seconds since the first frame
    std::uint64_t frameCount = 0;    // frames begun so far, this one included
    float timeScale = 1.0F;
};

class IClock {
public:
    virtual ~IClock() = default;
    // Monotonic seconds from an arbitrary origin.
    virtual double Now() const = 0;
};

class RealClock final : public IClock {
public:
    double Now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
};

class VirtualClock final : public IClock {
public:
    double Now() const override { return now; }
    void Advance(double seconds) { now += seconds; }

private:
    double now = 0.0;
};

}  // namespace engine
