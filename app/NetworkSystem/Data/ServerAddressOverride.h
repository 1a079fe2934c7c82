#pragma once
// A server address chosen when the application is started (a command-line
// flag or a setting) that takes the place of the designer-set addresses, so
// the same content runs against a test server on any port. Installed as a
// world service by whoever composes the application; absent by default. Check
// the text with CheckServerAddress (ServerUrl.h) before installing it.

#include <string>

namespace app {

struct ServerAddressOverride {
    std::string address;
};

}  // namespace app
