/*
 * Turns the device settings into the location, permission and culture services. The parsers for
 * position, gpsd address and denials serve twice: as validators attached when the settings are
 * registered, and again in the factory functions, which read the texts under the same keys. A text
 * that does not parse makes a factory fall back rather than fail. The location service has to be
 * made before the permissions, which keep asking it whether it has a provider.
 */
#include "engine/device/DeviceServices.h"

#include <charconv>
#include <cmath>

#include "engine/device/GpsdLocationProvider.h"

namespace engine {

namespace {

constexpr const char* positionKey = "location.position";
constexpr const char* gpsdKey = "location.gpsd";
constexpr const char* localeKey = "device.locale";
constexpr const char* denyKey = "permissions.deny";

std::optional<double> ParseDegrees(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    double value = 0;
    const char* end = text.data() + text.size();
    auto [stop, status] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so "52.2N" leaves stop short of end
    // and is refused. It does accept "inf" and "nan", which is why the value must also be finite.
    if (text.empty() || status != std::errc{} || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

struct Denials {
    bool camera = false;
    bool location = false;
};

// Any unknown item discards the whole list, while an empty text is valid and denies nothing.
std::optional<Denials> ParseDenials(std::string_view text) {
    Denials denials;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        if (item == "camera")
            denials.camera = true;
        else if (item == "location")
            denials.location = true;
        else
            return std::nullopt;
        // "camera,location" takes two rounds: the first leaves "location", the second finds no
        // comma and empties the text, which ends the loop.
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    }
    return denials;
}

// Splits at the last colon: "localhost:2947" gives "localhost" and "2947", and a text without a
// colon gets the default port. An empty text therefore succeeds with an empty host, which callers
// have to rule out themselves.
std::optional<std::pair<std::string, std::string>> SplitHostPort(const std::string& text) {
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos) return std::pair<std::string, std::string>{text, "2947"};
    const std::string port = text.substr(colon + 1);
    int number = 0;
    auto [stop, status] = std::from_chars(port.data(), port.data() + port.size(), number);
    // Comparing stop with the end of the port refuses trailing characters such as "2947x"; an
    // empty port already fails in from_chars.
    if (colon == 0 || status != std::errc{} || stop != port.data() + port.size() || number < 1 || number > 65535)
        return std::nullopt;
    return std::pair<std::string, std::string>{text.substr(0, colon), port};
}

}  // namespace

// Only the first comma separates, so a second one lands in the longitude and makes it fail. An
// empty text has no comma and gives nothing, which is how an unset position is recognised. The
// limits themselves, 90 and 180, are accepted.
std::optional<std::pair<double, double>> ParsePosition(std::string_view text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    std::optional<double> latitude = ParseDegrees(text.substr(0, comma));
    std::optional<double> longitude = ParseDegrees(text.substr(comma + 1));
    if (!latitude || !longitude || std::abs(*latitude) > 90 || std::abs(*longitude) > 180) return std::nullopt;
    return std::pair{*latitude, *longitude};
}

void RegisterDeviceSettings(SettingsTable& table) {
    table.AddText(positionKey, "position", "LAT,LON", "a fixed device position in degrees, e.g. 52.2297,21.0122")
        .validate = [](const SettingValue& value) {
        const auto& text = std::get<std::string>(value);
        // Empty stands for "not set" and has to be let through here, because ParsePosition would
        // refuse it.
        return Require(text.empty() || ParsePosition(text).has_value(),
                       "must be latitude,longitude in degrees (-90..90, -180..180)");
    };
    table.AddText(gpsdKey, "gpsd", "HOST[:PORT]", "read the position from gpsd there, e.g. localhost:2947")
        .validate = [](const SettingValue& value) {
        const auto& text = std::get<std::string>(value);
        return Require(text.empty() || SplitHostPort(text).has_value(), "must be HOST or HOST:PORT");
    };
    table.AddText(localeKey, "locale", "NAME",
                  "culture for reading dates and writing numbers, e.g. pl_PL (default: from LC_ALL, LC_TIME or LANG)");
    table.AddText(denyKey, "deny-permission", "camera|location|camera,location",
                  "start with these permissions revoked (the drive protocol can grant them)")
        .validate = [](const SettingValue& value) {
        return Require(ParseDenials(std::get<std::string>(value)).has_value(),
                       "must be camera, location or camera,location");
    };
}

std::unique_ptr<LocationService> MakeLocationService(const Settings& settings) {
    if (std::optional<std::pair<double, double>> position = ParsePosition(settings.Text(positionKey)))
        return std::make_unique<LocationService>(
            std::make_unique<FixedLocationProvider>(position->first, position->second));
    // An unset address still splits into an empty host and a port, so without the test on the host
    // it would produce a gpsd provider.
    if (std::optional<std::pair<std::string, std::string>> gpsd = SplitHostPort(settings.Text(gpsdKey));
        gpsd && !gpsd->first.empty())
        return std::make_unique<LocationService>(std::make_unique<GpsdLocationProvider>(gpsd->first, gpsd->second));
    return std::make_unique<LocationService>(nullptr);
}

std::unique_ptr<DesktopPermissions> MakeDesktopPermissions(const Settings& settings,
                                                           std::function<bool()> cameraAvailable,
                                                           const LocationService& location) {
    // The lambda holds a reference and looks at the provider on each call instead of storing the
    // answer now, so `location` must outlive the returned permissions.
    auto permissions = std::make_unique<DesktopPermissions>(
        std::move(cameraAvailable), [&location] { return location.HasProvider(); });
    const Denials denials = ParseDenials(settings.Text(denyKey)).value_or(Denials{});
    if (denials.camera) permissions->Revoke(DevicePermission::Camera);
    if (denials.location) permissions->Revoke(DevicePermission::Location);
    return permissions;
}

std::string CultureName(const Settings& settings) {
    const std::string& configured = settings.Text(localeKey);
    return configured.empty() ? CultureFromEnvironment() : configured;
}

std::unique_ptr<IcuDateCulture> MakeDateCulture(const Settings& settings) {
    return std::make_unique<IcuDateCulture>(CultureName(settings));
}

}  // namespace engine
