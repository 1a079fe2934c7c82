/*
 * Answers whether a camera source could be opened now, without keeping it open. Calling the object
 * returns the last answer unless that is at least a second old, in which case CanOpen looks at the
 * source again.
 */
#include "engine/device/CameraSourceCheck.h"

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

bool IsCaptureDevice(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    v4l2_capability capability{};
    const bool queried = ::ioctl(fd, VIDIOC_QUERYCAP, &capability) == 0;
    ::close(fd);
    if (!queried) return false;
    // The capabilities field covers the whole physical device; device_caps, when the driver fills
    // it in, covers just the opened node, which may be one that delivers no video.
    const unsigned caps =
        (capability.capabilities & V4L2_CAP_DEVICE_CAPS) != 0 ? capability.device_caps : capability.capabilities;
    return (caps & V4L2_CAP_VIDEO_CAPTURE) != 0;
}

}  // namespace

CameraSourceCheck::CameraSourceCheck(std::string cameraSource) : source(std::move(cameraSource)) {}

bool CameraSourceCheck::CanOpen(const std::string& source) {
    if (source.empty()) return false;
    if (source == "synthetic") return true;
    struct stat status {};
    if (::stat(source.c_str(), &status) != 0) return false;
    // stat follows links, so a link to a device is treated as the device; directories, pipes and
    // the like are refused.
    if (S_ISCHR(status.st_mode)) return IsCaptureDevice(source);
    return S_ISREG(status.st_mode) && ::access(source.c_str(), R_OK) == 0;
}

bool CameraSourceCheck::operator()() {
    const auto now = std::chrono::steady_clock::now();
    if (!checked || now - checkedAt >= std::chrono::seconds(1)) {
        available = CanOpen(source);
        checkedAt = now;
        checked = true;
    }
    return available;
}

}  // namespace engine
