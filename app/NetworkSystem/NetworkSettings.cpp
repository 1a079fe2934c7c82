/*
 * Registers the server address as a text setting and turns a given value into the override that
 * the network connection prefers. Both functions use the same key, so they cannot drift apart.
 */
#include "app/NetworkSystem/NetworkSettings.h"

#include <string>

#include "app/NetworkSystem/Data/ServerUrl.h"

namespace app {

namespace {
constexpr const char* ServerKey = "network.server";
}

void RegisterNetworkSettings(engine::SettingsTable& table) {
    auto& server = table.AddText(ServerKey, "server", "URL",
                                 "the game server's address, used for every request instead of the content's",
                                 "http://127.0.0.1:8080");
    // Success passes through unchanged; a failure is worded as the whole rule, with the specific
    // reason in brackets.
    server.validate = [](const engine::SettingValue& value) -> engine::Result<void> {
        auto checked = CheckServerAddress(std::get<std::string>(value));
        if (checked) return checked;
        return engine::Error("must be an http or https URL without a trailing '/' (" + checked.Failure().Message() + ")");
    };
}

std::optional<ServerAddressOverride> ServerAddressOverrideFrom(const engine::Settings& settings) {
    if (!settings.IsSet(ServerKey)) {
        return std::nullopt;
    }
    return ServerAddressOverride{settings.Text(ServerKey)};
}

}  // namespace app
