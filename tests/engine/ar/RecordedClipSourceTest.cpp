/*
 * Plays recorded clips, either Y4M files or folders of PNG pictures, and checks the order, rate,
 * looping and sequence numbers of the frames as well as the handling of damaged input. The fixture
 * gives each test an empty folder, and its helpers write the clip files byte by byte. Open has to
 * succeed before Grab is used; problems in a header show at Open, those in a single picture only
 * at Grab. The last test sends a clip through the capture thread and the detector to a handler.
 */
#include "engine/ar/RecordedClipSource.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "engine/ar/AprilTagDetector.h"
#include "engine/ar/CaptureThread.h"
#include "engine/ar/MarkerTrackingEngine.h"
#include "engine/ar/SyntheticFrameComposer.h"
#include "engine/core/Log.h"
#include "engine/image/Png.h"
#include "fixtures/PollUntil.h"
#include "fixtures/RecordingTrackingHandler.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class ClipFolder : public ::testing::Test {
protected:
    // The folder carries the name of the running test, so tests do not touch each other's files.
    // It is cleared first because an interrupted run may have left files behind, and a PNG clip
    // would play them too.
    ClipFolder() : folder(fs::path(MARKERPLAY_BINARY_DIR) / "clip-tests" / ::testing::UnitTest::GetInstance()->current_test_info()->name()) {
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    ~ClipFolder() override { fs::remove_all(folder); }

    fs::path Write(const std::string& name, const std::string& bytes) const {
        // The stream is a temporary that closes at the end of this statement, so the bytes are on
        // file before the path is returned.
        std::ofstream(folder / name, std::ios::binary) << bytes;
        return folder / name;
    }

    // A 4:2:0 clip whose frames are flat: frame i has luma lumas[i], neutral chroma.
    fs::path WriteY4m(const std::string& name, int width, int height, const std::vector<std::uint8_t>& lumas,
                      const std::string& extraHeader = " F15:1 Ip A1:1 C420jpeg") const {
        std::string bytes = "YUV4MPEG2 W" + std::to_string(width) + " H" + std::to_string(height) + extraHeader + "\n";
        // Chroma planes round up for odd sizes: 7x5 luma has 35 bytes and each plane 4x3 = 12, so
        // a frame holds 59 bytes after its marker line. Rounding down would shift every later
        // frame.
        const std::size_t chroma = static_cast<std::size_t>((width + 1) / 2) * static_cast<std::size_t>((height + 1) / 2);
        for (std::uint8_t luma : lumas) {
            bytes += "FRAME\n";
            bytes += std::string(static_cast<std::size_t>(width * height), static_cast<char>(luma));
            bytes += std::string(2 * chroma, static_cast<char>(128));
        }
        return Write(name, bytes);
    }

    fs::path folder;
};

TEST_F(ClipFolder, Y4mFramesPlayInOrderAndLoopWithTheirRate) {
    RecordedClipSource clip(WriteY4m("clip.y4m", 7, 5, {16, 235}));
    ASSERT_TRUE(clip.Open());
    // 1,000,000 / 15 is 66,666.67 microseconds, cut down to whole ones.
    EXPECT_EQ(clip.FrameInterval(), std::chrono::microseconds(66666));
    std::vector<int> lumas;
    std::vector<std::uint64_t> sequences;
    for (int i = 0; i < 5; ++i) {
        auto frame = clip.Grab();
        ASSERT_TRUE(frame);
        ASSERT_EQ(frame->luma.width, 7);
        ASSERT_EQ(frame->rgba.Width(), 7);
        // The last column of the last row shows that the full odd-sized picture was read.
        lumas.push_back(frame->luma.At(6, 4));
        // Sequence numbers keep counting when the clip starts over, so a repeated picture still
        // counts as a new frame.
        sequences.push_back(frame->sequence);
        // Studio-range black and white become full-range RGB.
        EXPECT_EQ(frame->rgba.GetPixel(0, 0).r, frame->luma.At(0, 0) == 16 ? 0 : 255);
    }
    EXPECT_EQ(lumas, (std::vector<int>{16, 235, 16, 235, 16}));
    EXPECT_EQ(sequences, (std::vector<std::uint64_t>{1, 2, 3, 4, 5}));

    // A million frames per second is not taken at its word: the clip opens and plays at 30 per
    // second instead.
    RecordedClipSource wildRate(WriteY4m("wild.y4m", 2, 2, {16}, " F1000000:1"));
    ASSERT_TRUE(wildRate.Open());
    EXPECT_EQ(wildRate.FrameInterval(), std::chrono::microseconds(33333));
}

TEST_F(ClipFolder, DamagedY4mFilesAreRefusedOrEndTheClipEarly) {
    const struct {
        const char* name;
        std::string bytes;
    } refused[] = {
        {"not-y4m.y4m", "RIFF....WAVEfmt "},
        {"no-size.y4m", "YUV4MPEG2 F30:1\n"},
        {"huge.y4m", "YUV4MPEG2 W100000 H100000\n"},
        {"negative.y4m", "YUV4MPEG2 W-5 H10\n"},
        {"deep.y4m", "YUV4MPEG2 W8 H8 C420p10\n"},
        {"endless-header.y4m", "YUV4MPEG2 W8 H8 " + std::string(5000, 'X')},
    };
    // Opening has to fail for each of these headers: wrong signature, no size, 100000x100000
    // pixels, a negative width, 10-bit samples, and 5000 characters without a line end.
    for (const auto& file : refused) {
        RecordedClipSource clip(Write(file.name, file.bytes));
        EXPECT_FALSE(clip.Open()) << file.name;
    }

    // The second frame is cut short: the clip loops after the first.
    std::string bytes = "YUV4MPEG2 W4 H2 Cmono\nFRAME\n" + std::string(8, '\x50') + "FRAME\n" + std::string(3, '\x60');
    RecordedClipSource truncated(Write("truncated.y4m", bytes));
    ASSERT_TRUE(truncated.Open());
    for (int i = 0; i < 3; ++i) {
        auto frame = truncated.Grab();
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->luma.At(3, 1), 0x50);
    }
}

TEST_F(ClipFolder, PngFoldersPlayInNameOrderAndSkipUnreadableFrames) {
    ASSERT_TRUE(SavePng(Texture(3, 2, {10, 10, 10, 255}), folder / "frame-001.png"));
    Write("frame-002.png", "not a picture");
    ASSERT_TRUE(SavePng(Texture(3, 2, {200, 200, 200, 255}), folder / "frame-003.png"));
    Write("notes.txt", "ignored");
    RecordedClipSource clip(folder, 10.0);
    ASSERT_TRUE(clip.Open());
    EXPECT_EQ(clip.FrameInterval(), std::chrono::microseconds(100000));
    // The capture starts after Open, so the warning it finds was logged when the bad picture was
    // reached during Grab. That same Grab moves on to frame 3, which is why the second shade is
    // 200.
    LogCapture log;
    std::vector<int> shades;
    for (int i = 0; i < 3; ++i) {
        auto frame = clip.Grab();
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->rgba.Width(), 3);
        shades.push_back(frame->luma.At(2, 1));
    }
    EXPECT_EQ(shades, (std::vector<int>{10, 200, 10}));
    EXPECT_TRUE(log.Contains("frame-002.png", LogLevel::Warning));
}

TEST_F(ClipFolder, FoldersWithoutReadableFramesGiveNothingInsteadOfLooping) {
    RecordedClipSource empty(folder);
    EXPECT_FALSE(empty.Open());
    Write("a.png", "\x89PNG\r\n\x1a\n truncated");
    RecordedClipSource broken(folder);
    // Opening succeeds because the folder holds a file with a PNG name; its content is read only
    // at Grab. With no readable picture at all, Grab has to give up after going through the
    // folder, or skipping bad frames would never end.
    ASSERT_TRUE(broken.Open());
    LogCapture log;
    EXPECT_FALSE(broken.Grab());
}

// Real footage path end to end: a recorded clip played on the capture thread,
// detected and reported on this thread with real time.
TEST_F(ClipFolder, AMarkerInARecordedClipIsReportedThroughTheCaptureThread) {
    SyntheticFrameComposer composer;
    SyntheticView view;
    view.width = 320;
    view.height = 240;
    view.markers = {{77, SquareQuad({160, 120}, 90, 15)}};
    const GrayImage luma = composer.Compose(view);
    std::string bytes = "YUV4MPEG2 W320 H240 F30:1 Cmono\n";
    // Three equal frames are enough, since the clip loops for as long as the polling below needs
    // it.
    for (int i = 0; i < 3; ++i) bytes += "FRAME\n" + std::string(luma.pixels.begin(), luma.pixels.end());

    fixtures::RecordingTrackingHandler handler;
    MarkerTrackingEngine engine(
        std::make_unique<CaptureThread>(std::make_unique<RecordedClipSource>(Write("clip.y4m", bytes))),
        std::make_unique<AprilTagDetector>(), TrackingSettings{});
    engine.AddHandler(77, handler);
    ASSERT_TRUE(engine.Initialize());
    const auto start = std::chrono::steady_clock::now();
    const auto step = [&] { engine.Step(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()); };
    // The handler is called from engine.Step on this thread, so its list can be read without a
    // lock. Polling ends as soon as both changes have arrived, or after 10 seconds.
    fixtures::PollUntil([&] { return handler.changes.size() >= 2; }, step, std::chrono::seconds(10),
                        std::chrono::milliseconds(5));
    EXPECT_EQ(handler.States(), (std::vector<MarkerTrackingState>{MarkerTrackingState::Detected, MarkerTrackingState::Tracked}));
    engine.Shutdown();
}

}  // namespace
}  // namespace engine
