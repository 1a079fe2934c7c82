// The Markerplay client: reads its settings, then runs the desktop composition.

#include <cstdio>
#include <string>
#include <vector>

#include "app/Main/Client.h"
#include "app/Main/ClientSettings.h"
#include "engine/settings/Settings.h"
#include "engine/settings/UserFolders.h"

int main(int argc, char** argv) {
    engine::SettingsTable table;
    app::RegisterClientSettings(table);
    const std::vector<std::string> args(argv + 1, argv + argc);
    const auto userFolders = engine::UserFolders::FromEnvironment();
    auto load = engine::Settings::Load(table, args, userFolders.DefaultSettingsFile());
    if (load.helpRequested) {
        std::fputs(table.HelpText("markerplay").c_str(), stdout);
        return 0;
    }
    if (!load.settings) {
        std::fprintf(stderr, "markerplay: %s\n(markerplay --help lists the settings)\n", load.error.c_str());
        return 2;
    }
    app::Client client(*load.settings, userFolders);
    return client.Run();
}
