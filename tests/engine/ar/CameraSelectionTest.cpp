/*
 * Pins down how a camera setting's text becomes a typed selection, and how a selection that names
 * nothing usable behaves. Parsing yields a variant of device, clip or synthetic options, or a
 * failure; creating a source from the options is a separate step, and a missing device or file
 * shows up only when that source is opened.
 */
#include "engine/ar/CameraSelection.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(CameraSelection, ReadsEveryKindWithItsDefaults) {
    const auto device = ParseCameraSelection("device");
    ASSERT_TRUE(device) << device.Failure().Text();
    // std::get throws if the variant holds another kind, so these lines check the kind as well as
    // the values. The reference points into the result, which must outlive it.
    const auto& options = std::get<V4l2CameraOptions>(device.Value());
    EXPECT_EQ(options.device, "/dev/video0");
    EXPECT_EQ(options.width, 1280);
    EXPECT_EQ(options.height, 720);

    const auto sized = ParseCameraSelection("device:/dev/video2@640x480");
    ASSERT_TRUE(sized) << sized.Failure().Text();
    EXPECT_EQ(std::get<V4l2CameraOptions>(sized.Value()).device, "/dev/video2");
    EXPECT_EQ(std::get<V4l2CameraOptions>(sized.Value()).width, 640);

    const auto clip = ParseCameraSelection("clip:/data/demo@2x.y4m");
    ASSERT_TRUE(clip) << clip.Failure().Text();
    EXPECT_EQ(std::get<ClipSelection>(clip.Value()).path, "/data/demo@2x.y4m") << "clip paths are taken whole";

    const auto shortDevice = ParseCameraSelection("/dev/video1@640x480");
    ASSERT_TRUE(shortDevice) << shortDevice.Failure().Text();
    EXPECT_EQ(std::get<V4l2CameraOptions>(shortDevice.Value()).device, "/dev/video1");
    EXPECT_EQ(std::get<V4l2CameraOptions>(shortDevice.Value()).height, 480);
    // Without a prefix, a path under /dev/ was read as a device above; these are read as clips.
    // The @2 in the last one stays part of the path and is not taken for a size.
    for (const char* path : {"demo.y4m", "clips/frames", "/data/x@2.y4m"}) {
        const auto shortClip = ParseCameraSelection(path);
        ASSERT_TRUE(shortClip) << path;
        EXPECT_EQ(std::get<ClipSelection>(shortClip.Value()).path, path);
    }

    const auto synthetic = ParseCameraSelection("synthetic@640x480");
    ASSERT_TRUE(synthetic) << synthetic.Failure().Text();
    EXPECT_EQ(std::get<SyntheticSelection>(synthetic.Value()).height, 480);
}

TEST(CameraSelection, RefusesWhatItCannotRead) {
    // A bare word is not taken for a clip path, a size needs exactly two numbers, and zero or
    // oversized dimensions are refused: 480 is accepted elsewhere, so 99999 is what fails.
    for (const char* text : {"", "webcam", "clip:", "device@640", "device@0x0", "synthetic@99999x480",
                             "synthetic:extra", "device@640x480x3", "device:/dev/video0@big"}) {
        const auto result = ParseCameraSelection(text);
        ASSERT_FALSE(result) << text;
        EXPECT_NE(result.Failure().Message().find("camera \""), std::string::npos) << text;
    }
}

TEST(CameraSelection, MissingDevicesAndClipsFailToOpenWithAReason) {
    auto device = CreateCameraSource(V4l2CameraOptions{"/nonexistent/video9", 640, 480});
    const Result<void> deviceOpened = device->Open();
    ASSERT_FALSE(deviceOpened);
    EXPECT_EQ(deviceOpened.Failure().File(), "/nonexistent/video9");
    auto clip = CreateCameraSource(ClipSelection{"/nonexistent/clip.y4m"});
    const Result<void> clipOpened = clip->Open();
    ASSERT_FALSE(clipOpened);
    EXPECT_EQ(clipOpened.Failure().File(), "/nonexistent/clip.y4m");
    // Grabbing from a source that failed to open gives no frame.
    EXPECT_FALSE(device->Grab());
}

}  // namespace
}  // namespace engine
