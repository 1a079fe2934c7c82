// The Markerplay client: reads its settings, then runs the desktop composition.

#include <cstdio>
#include <string>
#include <variant>
#include <vector>

#include "app/Main/Client.h"
#include "app/Main/ClientSettings.h"
#include "engine/core/Overloaded.h"
#include "engine/settings/Settings.h"
#include "engine/settings/UserFolders.h"

// Loading the settings ends in one of three ways, and each decides the exit code: the client's own
// result, 0 after printing help, or 2 for settings that could not be loaded.
int main(int argc, char** argv) {
    engine::SettingsTable table;
    app::RegisterClientSettings(table);
    // Skips the program name, so "markerplay --help" leaves just "--help".
    const std::vector<std::string> args(argv + 1, argv + argc);
    const auto userFolders = engine::UserFolders::FromEnvironment();
    const auto load = engine::Settings::Load(table, args, userFolders.DefaultSettingsFile());
    // The visitor must accept every alternative of the load result and return int from each, or
    // this does not compile.
    return std::visit(engine::Overloaded{
                          [&](const engine::Settings& settings) {
                              app::Client client(settings, userFolders);
                              return client.Run();
                          },
                          [&](engine::HelpRequested) {
                              std::fputs(table.HelpText("markerplay").c_str(), stdout);
                              return 0;
                          },
                          [](const engine::Error& error) {
                              // Errors go to stderr while the requested help goes to stdout, so
                              // piped output stays free of messages.
                              std::fprintf(stderr, "markerplay: %s\n(markerplay --help lists the settings)\n",
                                           error.Text().c_str());
                              return 2;
                          },
                      },
                      load);
}
