/*
 * Open() agrees on RGB24 with the driver and records the size and line length it settled on;
 * Grab() relies on those to read one picture into a reused buffer and repack it as RGBA. Pictures
 * arrive through plain reads, with select() doing the waiting. A descriptor of -1 marks the camera
 * closed: Grab() and SetContinuousAutoFocus() then return at once, and Close() can be repeated.
 */
#include "engine/ar/V4l2CameraSource.h"

#include <fcntl.h>
#include <libv4l2.h>
#include <linux/videodev2.h>
#include <sys/select.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {

namespace {

int Ioctl(int fd, unsigned long request, void* argument) {
    int result = 0;
    do {
        // A signal can interrupt the call before it completes; that is no device failure, so it is
        // repeated.
        result = v4l2_ioctl(fd, request, argument);
    } while (result == -1 && errno == EINTR);
    return result;
}

}  // namespace

Result<void> V4l2CameraSource::Open() {
    Close();
    // Non-blocking mode keeps a read from hanging when select() reported data but no picture is
    // ready.
    fd = v4l2_open(options.device.c_str(), O_RDWR | O_NONBLOCK, 0);
    if (fd < 0) return Error(std::string("cannot open: ") + std::strerror(errno)).InFile(options.device);

    v4l2_capability capability{};
    if (Ioctl(fd, VIDIOC_QUERYCAP, &capability) < 0 || (capability.capabilities & V4L2_CAP_VIDEO_CAPTURE) == 0) {
        Close();
        return Error("not a video capture device").InFile(options.device);
    }

    v4l2_format format{};
    format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    format.fmt.pix.width = static_cast<std::uint32_t>(options.width);
    format.fmt.pix.height = static_cast<std::uint32_t>(options.height);
    format.fmt.pix.pixelformat = V4L2_PIX_FMT_RGB24;
    format.fmt.pix.field = V4L2_FIELD_ANY;
    // The driver writes back what it will really deliver, so success alone does not prove RGB24,
    // and the size must be taken from the struct afterwards.
    if (Ioctl(fd, VIDIOC_S_FMT, &format) < 0 || format.fmt.pix.pixelformat != V4L2_PIX_FMT_RGB24) {
        Close();
        return Error("cannot deliver RGB pictures").InFile(options.device);
    }
    width = static_cast<int>(format.fmt.pix.width);
    height = static_cast<int>(format.fmt.pix.height);
    // Lines may be padded. At 1280 pixels the minimum is 3840 bytes, which also replaces a smaller
    // reported value.
    bytesPerLine = static_cast<int>(std::max(format.fmt.pix.bytesperline, format.fmt.pix.width * 3));
    if (width <= 0 || height <= 0) {
        Close();
        return Error("reported an empty picture size").InFile(options.device);
    }
    buffer.assign(static_cast<std::size_t>(bytesPerLine) * static_cast<std::size_t>(height), 0);
    return Success();
}

void V4l2CameraSource::Close() {
    if (fd >= 0) v4l2_close(fd);
    fd = -1;
    buffer.clear();
}

std::optional<CameraFrame> V4l2CameraSource::Grab() {
    if (fd < 0) return std::nullopt;
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(fd, &readable);
    timeval timeout{0, 100000};
    // Zero is a timeout and a negative value an error; both just mean no picture this time.
    if (select(fd + 1, &readable, nullptr, nullptr, &timeout) <= 0) return std::nullopt;
    const ssize_t got = v4l2_read(fd, buffer.data(), buffer.size());
    // The last line may lack its padding: 1280 by 720 with 4096-byte lines needs 4096 * 719 + 3840
    // = 2948864 bytes. The signed comparison lets a result of -1 count as too short.
    if (got < static_cast<ssize_t>(static_cast<std::size_t>(bytesPerLine) * static_cast<std::size_t>(height - 1) +
                                   static_cast<std::size_t>(width) * 3)) {
        return std::nullopt;  // EAGAIN or a short picture: try again next time
    }

    CameraFrame frame;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        // Input advances by the padded line length and output by width * 4, which drops the
        // padding.
        const std::uint8_t* in = buffer.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(bytesPerLine);
        std::uint8_t* out = rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4;
        for (int x = 0; x < width; ++x, in += 3, out += 4) {
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
            out[3] = 255;
        }
    }
    frame.rgba = Texture::FromBytes(width, height, std::move(rgba)).value_or(Texture());
    frame.luma = ToGray(frame.rgba);
    frame.sequence = ++sequence;
    return frame;
}

bool V4l2CameraSource::SetContinuousAutoFocus(bool enabled) {
    if (fd < 0) return false;
    v4l2_queryctrl query{};
    query.id = V4L2_CID_FOCUS_AUTO;
    // Cameras without this control, or with it disabled, are answered with false before anything
    // is set.
    if (Ioctl(fd, VIDIOC_QUERYCTRL, &query) < 0 || (query.flags & V4L2_CTRL_FLAG_DISABLED) != 0) return false;
    v4l2_control control{};
    control.id = V4L2_CID_FOCUS_AUTO;
    control.value = enabled ? 1 : 0;
    return Ioctl(fd, VIDIOC_S_CTRL, &control) == 0;
}

}  // namespace engine
