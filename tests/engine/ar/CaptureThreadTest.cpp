/*
 * Runs the capture thread over a fake camera and checks its whole life: start, delivery of the
 * newest frame, an auto-focus request, stop, and a start that fails. The fake counts calls and
 * notes which thread made them, and the tests read these notes through a raw pointer kept after
 * ownership has moved to the CaptureThread, so the pointer is good only while that object lives.
 */
#include "engine/ar/CaptureThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Counts what the capture thread does with it; frames are tiny and numbered.
class CountingSource final : public ICameraSource {
public:
    Result<void> Open() override {
        // Counted before the outcome is decided, so a refused open counts as well.
        ++opens;
        return Require(!failOpen, "busy");
    }
    void Close() override { ++closes; }
    std::optional<CameraFrame> Grab() override {
        threadId = std::this_thread::get_id();
        CameraFrame frame;
        frame.luma = GrayImage(4, 4);
        frame.sequence = ++grabs;
        return frame;
    }
    std::chrono::microseconds FrameInterval() const override { return std::chrono::microseconds(1000); }
    bool SetContinuousAutoFocus(bool enabled) override {
        // Stored before the atomic flag, so a test that has seen the flag turn true also sees this
        // id.
        autoFocusThread = std::this_thread::get_id();
        autoFocus = enabled;
        // Reports the request as not honoured, which is what brings about the warning the test
        // waits for.
        return false;
    }

    bool failOpen = false;
    std::atomic<int> opens{0};
    std::atomic<int> closes{0};
    std::atomic<std::uint64_t> grabs{0};
    std::atomic<bool> autoFocus{false};
    std::thread::id threadId;
    std::thread::id autoFocusThread;
};

template <class Condition>
bool Eventually(Condition condition) {
    // Waits at least two seconds before giving up. The condition is evaluated once more for the
    // result, so it must stay true once it has become true.
    for (int i = 0; i < 2000 && !condition(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return condition();
}

TEST(CaptureThread, DeliversTheNewestFrameFromItsOwnThreadAndStopsCleanly) {
    auto owned = std::make_unique<CountingSource>();
    CountingSource* source = owned.get();
    CaptureThread capture(std::move(owned));
    EXPECT_EQ(capture.Newest(), nullptr);
    ASSERT_TRUE(capture.Start());
    EXPECT_TRUE(capture.Start()) << "a second start is harmless";
    // At least 3 rather than exactly 3, since the thread may move past a frame between two looks.
    ASSERT_TRUE(Eventually([&] { return capture.Newest() && capture.Newest()->sequence >= 3; }));
    EXPECT_NE(source->threadId, std::this_thread::get_id());

    LogCapture log;
    capture.SetContinuousAutoFocus(true);
    ASSERT_TRUE(Eventually([&] { return source->autoFocus.load(); }));
    EXPECT_NE(source->autoFocusThread, std::this_thread::get_id()) << "the source is only touched by its thread";
    EXPECT_TRUE(Eventually([&] { return log.Contains("auto-focus", LogLevel::Warning); }));

    capture.Stop();
    const std::uint64_t grabbed = source->grabs;
    // Twenty times the fake's frame interval, long enough for a thread still running to show
    // itself.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(source->grabs, grabbed) << "no grab after Stop";
    EXPECT_EQ(source->opens, 1);
    EXPECT_EQ(source->closes, 1);
    EXPECT_EQ(capture.Newest(), nullptr);
    capture.Stop();
    EXPECT_EQ(source->closes, 1);
}

TEST(CaptureThread, AFailedOpenStartsNoThread) {
    auto owned = std::make_unique<CountingSource>();
    owned->failOpen = true;
    CountingSource* source = owned.get();
    CaptureThread capture(std::move(owned));
    const Result<void> started = capture.Start();
    ASSERT_FALSE(started);
    EXPECT_EQ(started.Failure().Text(), "busy");
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(source->grabs, 0U);
    capture.Stop();
    // Only a source that was opened gets closed, even when Stop is called after the failed start.
    EXPECT_EQ(source->closes, 0);
}

}  // namespace
}  // namespace engine
