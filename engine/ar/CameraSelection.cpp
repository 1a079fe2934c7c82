/*
 * Turns a camera description into a variant of device, clip or synthetic settings, and that
 * variant into a frame source or the name to open. Parsing peels off an optional size first, then
 * matches the remaining body, and falls back to treating the whole text as a clip path.
 * CreateCameraSource builds the source without opening it.
 */
#include "engine/ar/CameraSelection.h"

#include <charconv>

#include "engine/ar/SyntheticCameraSource.h"

namespace engine {

namespace {

constexpr int MaxSide = 8192;

// "WIDTHxHEIGHT" after an '@'; false when present but unreadable.
bool ParseSize(std::string_view text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) return false;
    const auto readSide = [](std::string_view digits, int& side) {
        int value = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // from_chars stops at the first character it cannot use, so the end check rejects "720p",
        // and "640x480x2" fails on its right half "480x2".
        if (error != std::errc() || end != digits.data() + digits.size() || value < 16 || value > MaxSide) return false;
        side = value;
        return true;
    };
    int w = 0;
    int h = 0;
    if (!readSide(text.substr(0, x), w) || !readSide(text.substr(x + 1), h)) return false;
    // Written after both sides have passed, so a bad height never leaves a new width behind.
    width = w;
    height = h;
    return true;
}

// Splits "body@size" and applies the size when there is one.
bool TakeSize(std::string_view& body, int& width, int& height) {
    // Splits at the last '@', so earlier ones stay in the body: "device:/dev/a@b@640x480" leaves
    // "device:/dev/a@b".
    const auto at = body.rfind('@');
    if (at == std::string_view::npos) return true;
    const bool ok = ParseSize(body.substr(at + 1), width, height);
    body = body.substr(0, at);
    return ok;
}

Error Failure(std::string_view text, std::string_view why) {
    return Error("camera \"" + std::string(text) + "\": " + std::string(why));
}

}  // namespace

Result<CameraSelection> ParseCameraSelection(std::string_view text) {
    constexpr std::string_view ClipPrefix = "clip:";
    constexpr std::string_view DevicePrefix = "device:";
    // Tested before any size is split off, so a clip path keeps its '@' characters.
    if (text.starts_with(ClipPrefix)) {
        if (text.size() == ClipPrefix.size()) return Failure(text, "a clip needs a path (clip:PATH)");
        return CameraSelection{ClipSelection{std::string(text.substr(ClipPrefix.size()))}};
    }
    std::string_view body = text;
    V4l2CameraOptions device;
    const bool sizeReadable = TakeSize(body, device.width, device.height);
    if (sizeReadable) {
        if (body == "synthetic") return CameraSelection{SyntheticSelection{device.width, device.height}};
        if (body == "device" || body.starts_with(DevicePrefix)) {
            // A bare "device" or "device:" fails this length test and keeps the default path.
            if (body.size() > DevicePrefix.size()) device.device = std::string(body.substr(DevicePrefix.size()));
            return CameraSelection{device};
        }
        if (body.starts_with("/dev/")) {
            device.device = std::string(body);
            return CameraSelection{device};
        }
    }
    // Anything else that looks like a path is a clip, '@' and all.
    const bool namedKind = text.starts_with("device") || text.starts_with("synthetic");
    // Uses the full text because TakeSize has already shortened body: "clips/run@2" has no
    // readable size but is still a clip. Named kinds are excluded so that "device:/dev/video2@big"
    // reports its bad size instead of passing as a path because of its slashes.
    if (!namedKind && (text.find('/') != std::string_view::npos || text.ends_with(".y4m"))) {
        return CameraSelection{ClipSelection{std::string(text)}};
    }
    if (!sizeReadable) return Failure(text, "expected a size WIDTHxHEIGHT after '@'");
    return Failure(text, "unknown kind (device, clip or synthetic)");
}

std::unique_ptr<ICameraSource> CreateCameraSource(const CameraSelection& selection) {
    struct Factory {
        std::unique_ptr<ICameraSource> operator()(const V4l2CameraOptions& options) const {
            return std::make_unique<V4l2CameraSource>(options);
        }
        std::unique_ptr<ICameraSource> operator()(const ClipSelection& clip) const {
            return std::make_unique<RecordedClipSource>(clip.path);
        }
        std::unique_ptr<ICameraSource> operator()(const SyntheticSelection& synthetic) const {
            SyntheticView view;
            view.width = synthetic.width;
            view.height = synthetic.height;
            return std::make_unique<SyntheticCameraSource>(view);
        }
    };
    // The visitor needs an overload for every alternative; adding one to CameraSelection without
    // it stops this from compiling.
    return std::visit(Factory{}, selection);
}

std::string CameraOpenTarget(const CameraSelection& selection) {
    if (const auto* device = std::get_if<V4l2CameraOptions>(&selection)) return device->device;
    if (const auto* clip = std::get_if<ClipSelection>(&selection)) return clip->path;
    return "synthetic";
}

}  // namespace engine
