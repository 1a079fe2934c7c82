#pragma once
// Whether a configured camera source can be opened: "synthetic" always can, a
// V4L2 device when it opens and captures video, a video file when it is a
// readable regular file. An empty source is no camera.
//
// The answer is kept for a second: the permission check runs every frame and
// opening a device that often would disturb it.

#include <chrono>
#include <string>

namespace engine {

class CameraSourceCheck {
public:
    explicit CameraSourceCheck(std::string source);
    bool operator()();

    static bool CanOpen(const std::string& source);

private:
    std::string source;
    std::chrono::steady_clock::time_point checkedAt;
    bool available = false;
    bool checked = false;
};

}  // namespace engine
