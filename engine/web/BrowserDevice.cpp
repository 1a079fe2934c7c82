/*
 * Carries the device interfaces over to the page's script, turning arguments into C strings or
 * integers and a zero answer into false or an empty optional. Nothing here waits: a permission
 * request or position watch is only started, and its outcome shows in later IsGranted or Poll
 * calls.
 */
#include "engine/web/BrowserDevice.h"

#include "engine/core/Log.h"
#include "engine/web/BrowserCalls.h"

namespace engine {

bool BrowserUrlOpener::Open(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        const auto colon = url.find(':');
        // Only the scheme is logged, never the rest of the link; a text without a colon logs an
        // empty one.
        Log::Warning("Not opening a link with the scheme \"" +
                     std::string(colon == std::string_view::npos ? std::string_view() : url.substr(0, colon)) + "\"");
        return false;
    }
    return markerplay_open_url(std::string(url).c_str()) != 0;
}

bool BrowserPermissions::IsGranted(DevicePermission permission) const {
    // The page takes 0 for the camera and 1 otherwise, the same mapping as in Request.
    return markerplay_permission_granted(permission == DevicePermission::Camera ? 0 : 1) != 0;
}

void BrowserPermissions::Request(DevicePermission permission) {
    markerplay_permission_request(permission == DevicePermission::Camera ? 0 : 1);
}

bool BrowserLocationProvider::Open() {
    markerplay_position_watch(1);
    return true;
}

void BrowserLocationProvider::Close() { markerplay_position_watch(0); }

std::optional<LocationReading> BrowserLocationProvider::Poll() {
    double fix[4] = {};
    // Without this check the zeroed array would pass for a reading at 0, 0.
    if (markerplay_position_take(fix) == 0) return std::nullopt;
    return LocationReading{fix[0], fix[1], fix[2], fix[3]};
}

std::optional<DateTime> IntlDateCulture::Parse(std::string_view text) const {
    int fields[7] = {};
    if (markerplay_date_parse(std::string(text).c_str(), fields) == 0) return std::nullopt;
    return DateTime{fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], fields[6]};
}

IntlNumberCulture::IntlNumberCulture() : minusSign(browser::TakeText(markerplay_minus_sign())) {}

}  // namespace engine
