/*
 * Turns the program's arguments into one admin command or a running server. RunCommandLine() finds
 * the command in a table, parses the remaining words into a map of options and calls the command's
 * function. Each function takes the options it knows out of the map, refuses whatever is left, and
 * only then opens the database or binds the server. Failures travel as exceptions to
 * RunCommandLine(), which turns them into messages and exit codes: 2 for wrong usage, 1 for other
 * errors.
 */
#include "server/admin/CommandLine.h"

#include <signal.h>

#include <charconv>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "server/admin/Admin.h"
#include "server/admin/DemoSeed.h"
#include "server/admin/LocationCsv.h"
#include "server/api/ServerInstance.h"
#include "server/core/TimeText.h"
#include "common/GameTypeNames.h"
#include "server/storage/OpenDatabase.h"

namespace server {

namespace {

constexpr const char* CommonOptions = R"(options of every command:
  --settings FILE    TOML settings (see docs/server-api.md)
  --data-dir DIR     SQLite file, signing key and icons
  --database-url URL PostgreSQL instead of SQLite
games: simonSays quiz memo packages (or 0..3)
)";

// One row of the command table. The function receives the parsed options, consumes them and
// returns the process's exit code; the usage text starts with the command's own name, so it can
// follow the program name directly.
struct Command {
    std::string_view name;
    int (*run)(std::map<std::string, std::string>&);
    const char* usage;
};

// Thrown for a mistake in the arguments or in a file they name. RunCommandLine() answers it with
// the usage text and exit code 2, which other exceptions do not get.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// `COMMAND --help`: not an error, the command's usage is the answer.
struct HelpRequested {};

using Options = std::map<std::string, std::string>;

// Parsing starts at index 2, after the program and command names. "--port 0" becomes the entry
// "port" = "0", and an option given twice keeps its last value.
Options ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 2; i < argc; ++i) {
        std::string key = argv[i];
        if (key == "--help" || key == "-h") throw HelpRequested{};
        if (!key.starts_with("--") || i + 1 >= argc) throw UsageError("expected --option value at " + key);
        // The word after an option is taken as it stands, so "--lat -33.5" and "--file -" work
        // although their values begin with a dash.
        options[key.substr(2)] = argv[++i];
    }
    return options;
}

// Removes the option it returns. RefuseLeftovers() relies on this: what remains in the map was
// asked for by nobody. The value is copied first, because erase() destroys the entry.
std::string Take(Options& options, const std::string& key) {
    auto it = options.find(key);
    if (it == options.end()) throw UsageError("missing --" + key);
    auto value = it->second;
    options.erase(it);
    return value;
}

std::optional<std::string> TakeOptional(Options& options, const std::string& key) {
    if (!options.contains(key)) return std::nullopt;
    return Take(options, key);
}

// The whole text must be used up: "12abc" stops early and is refused, as are an empty text and a
// leading space. The words "inf" and "nan" do parse, so add-location depends on CheckLocation() to
// refuse them.
double ParseNumber(const std::string& text, const std::string& what) {
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) throw UsageError(what + " must be a number: " + text);
    return value;
}

// "1.5" stops at the dot and is refused, and a number too large for 64 bits fails with an
// out-of-range code instead of wrapping.
std::int64_t ParseInteger(const std::string& text, const std::string& what) {
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        throw UsageError(what + " must be a whole number: " + text);
    return value;
}

common::GameType ParseGame(const std::string& text) {
    auto type = common::ParseGameType(text);
    if (!type) throw UsageError("unknown game " + text);
    return *type;
}

std::int64_t ParseUtc(const std::string& text) {
    auto ms = ParseUtcTime(text);
    if (!ms) throw UsageError("expected a UTC time like 2026-01-01T00:00:00Z: " + text);
    return *ms;
}

// The name "-" reads standard input to its end. An empty input gives an empty string, not an
// error; only a file that cannot be opened throws.
std::string ReadAll(const std::string& file) {
    std::stringstream text;
    if (file == "-") {
        text << std::cin.rdbuf();
    } else {
        std::ifstream in(file);
        if (!in) throw UsageError("cannot read " + file);
        text << in.rdbuf();
    }
    return text.str();
}

// The settings every command shares: the file first, then options over it.
Settings LoadSettings(Options& options) {
    // Later assignments win, so --data-dir replaces a data directory set in the file, and what
    // neither source sets keeps its default.
    Settings settings;
    if (auto file = TakeOptional(options, "settings")) LoadSettingsFile(*file, settings);
    if (auto dir = TakeOptional(options, "data-dir")) settings.dataDir = *dir;
    if (auto url = TakeOptional(options, "database-url")) settings.databaseUrl = *url;
    return settings;
}

// Must come after the last Take() of a command, or a valid option would be reported as unknown.
// Called before the database is opened, it stops a misspelt option from changing stored data. Of
// several leftovers, the first in alphabetical order is named.
void RefuseLeftovers(const Options& options) {
    if (!options.empty()) throw UsageError("unknown option --" + options.begin()->first);
}

// The caller must have blocked the given signals already, since sigwait() needs them blocked to
// receive them. Returns the exit code: 0 when the server ran and stopped normally, 1 when binding
// or serving failed.
int ServeWith(Options& options, Logger& log, const sigset_t& signals) {
    Settings settings = LoadSettings(options);
    if (auto address = TakeOptional(options, "address")) settings.address = *address;
    if (auto port = TakeOptional(options, "port")) {
        // The range is checked on the 64-bit value, before the cast to int could cut it short:
        // 65536 is refused here.
        auto number = ParseInteger(*port, "port");
        if (number < 0 || number > 65535) throw UsageError("port must lie within 0..65535");
        settings.port = static_cast<int>(number);
    }
    if (auto key = TakeOptional(options, "key-file")) settings.signingKeyFile = *key;
    if (auto accessLog = TakeOptional(options, "access-log")) settings.accessLog = *accessLog;
    if (auto web = TakeOptional(options, "web")) settings.webDir = *web;
    if (auto certificate = TakeOptional(options, "tls-cert")) settings.tlsCertificateFile = *certificate;
    if (auto key = TakeOptional(options, "tls-key")) settings.tlsKeyFile = *key;
    auto portFile = TakeOptional(options, "port-file");
    RefuseLeftovers(options);

    // The clock is declared before the instance that uses it, so it is destroyed after it.
    SystemClock clock;
    ServerInstance instance(settings, log, clock);
    // The bound port is kept apart from settings.port because they differ when port 0 asks for a
    // free one; the port file gets the bound port.
    int port = instance.Bind();
    if (port <= 0) {
        log.Error("bind_failed", {{"address", settings.address}, {"port", settings.port}});
        return 1;
    }
    if (portFile) {
        // The number is written to a second file, which the end of this statement closes, and then
        // renamed into place. A script that waits for the port file therefore finds a complete
        // number in it, not a half-written one.
        std::ofstream(*portFile + ".tmp") << port << '\n';
        std::filesystem::rename(*portFile + ".tmp", *portFile);
    }
    // Waits for a signal on a thread of its own, because Run() occupies this one. Stop() is then
    // called as ordinary code, free of the limits on signal handlers.
    std::thread waiter([&] {
        int received = 0;
        sigwait(&signals, &received);
        log.Info("stopping", {{"signal", received}});
        instance.Stop();
    });
    bool served = instance.Run();
    if (waiter.joinable()) {
        // Run() ended without a signal (the socket failed): wake the waiter.
        pthread_kill(waiter.native_handle(), SIGTERM);
        // The waiter uses the instance, the log and the signal set by reference, so it has to end
        // before they go. Destroying a thread that is still joinable would also terminate the
        // program.
        waiter.join();
    }
    log.Info("stopped");
    return served ? 0 : 1;
}

int Serve(Options& options) {
    // Signals go to one waiting thread only, so shutdown is an ordinary call
    // rather than work done inside a signal handler; blocked before any thread
    // starts, the log's writer included.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    // New threads inherit the mask of the thread that creates them, so this one call covers the
    // threads started later from here.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    ::signal(SIGPIPE, SIG_IGN);
    Logger log(std::cerr);
    // The code is kept in a variable so that both ways out below, with and without the exit
    // handlers, report the same result.
    int code = ServeWith(options, log, signals);
    // Standard error's lock is held by a log write that a reader who stopped
    // reading never lets finish; the exit handlers would wait on it for ever.
    if (!log.Close()) std::_Exit(code);
    return code;
}

// The password comes from a file or standard input and does not appear among the process's
// arguments. Line ends are stripped from its end only: "secret12" followed by a newline is stored
// as eight characters, while spaces and inner line breaks stay.
int AddUser(Options& options) {
    auto settings = LoadSettings(options);
    auto login = Take(options, "login");
    auto password = ReadAll(Take(options, "password-file"));
    RefuseLeftovers(options);
    while (!password.empty() && (password.back() == '\n' || password.back() == '\r')) password.pop_back();
    auto database = OpenDatabase(settings);
    // Nothing is printed until the user exists: a script reads USER_ID= as success.
    const auto userId = Admin(*database).AddUser(login, password);
    std::cout << "USER_ID=" << userId << '\n';
    return 0;
}

// Text that is no number fails here as wrong usage, with exit code 2. A number out of range, such
// as a latitude of 95, parses well and is refused by AddLocations() instead, with exit code 1.
// Without --from or --until that side of the active window stays unset.
int AddLocation(Options& options) {
    auto settings = LoadSettings(options);
    LocationRecord l;
    l.gameType = ParseGame(Take(options, "game"));
    l.latitude = ParseNumber(Take(options, "lat"), "lat");
    l.longitude = ParseNumber(Take(options, "lon"), "lon");
    l.radiusMetres = ParseNumber(Take(options, "radius"), "radius");
    if (auto from = TakeOptional(options, "from")) l.activeFromMs = ParseUtc(*from);
    if (auto until = TakeOptional(options, "until")) l.activeUntilMs = ParseUtc(*until);
    RefuseLeftovers(options);
    auto database = OpenDatabase(settings);
    std::cout << "LOCATION_ID=" << Admin(*database).AddLocations({l}).front() << '\n';
    return 0;
}

int ImportLocations(Options& options) {
    auto settings = LoadSettings(options);
    const auto text = ReadAll(Take(options, "file"));
    RefuseLeftovers(options);
    std::vector<LocationRecord> locations;
    try {
        // The whole text is parsed before the database is opened, so a faulty line adds nothing.
        // The AdminError is changed into a UsageError to give exit code 2 and show the usage,
        // which describes the line format.
        locations = ParseLocationsCsv(text);
    } catch (const AdminError& e) {
        throw UsageError(e.what());
    }
    auto database = OpenDatabase(settings);
    std::cout << "LOCATIONS_ADDED=" << Admin(*database).AddLocations(locations).size() << '\n';
    return 0;
}

int AddRewardRule(Options& options) {
    auto settings = LoadSettings(options);
    RewardRuleRecord rule;
    rule.gameType = ParseGame(Take(options, "game"));
    rule.minScore = ParseInteger(Take(options, "min-score"), "min-score");
    rule.name = Take(options, "name");
    rule.icon = Take(options, "icon");
    RefuseLeftovers(options);
    auto database = OpenDatabase(settings);
    // Printed only once the rule exists: a script reads RULE_ID= as success.
    const auto ruleId = Admin(*database).AddRewardRule(rule);
    std::cout << "RULE_ID=" << ruleId << '\n';
    // The icon may be supplied after the rule, so a missing file gives only a note and the exit
    // code stays 0. The note goes to standard error, which keeps standard output to the RULE_ID=
    // line. The file name was already checked by AddRewardRule() before it is joined to the path
    // here.
    if (!std::filesystem::exists(settings.dataDir / "icons" / rule.icon))
        std::cerr << "note: " << (settings.dataDir / "icons" / rule.icon).string() << " does not exist yet\n";
    return 0;
}

int ListResults(Options& options) {
    auto settings = LoadSettings(options);
    auto login = TakeOptional(options, "login");
    RefuseLeftovers(options);
    // Listing only reads, so the store is opened with creation refused, unlike in the commands
    // that add data.
    auto database = OpenDatabase(settings, StoreCreation::Refused);
    for (const auto& result : Admin(*database).ListResults(login)) {
        // ordered_json keeps the keys in the order written here; plain json would sort them by
        // name.
        nlohmann::ordered_json line = {{"gameId", result.gameId},
                                       {"userId", result.userId},
                                       {"login", result.login},
                                       {"gameType", common::GameTypeName(result.gameType)},
                                       {"score", result.score},
                                       {"playTime", result.playTime},
                                       {"storedAt", FormatUtcTime(result.storedAtMs)}};
        // An indent of -1 keeps each object on one line. Bytes that are not valid UTF-8 are
        // replaced, because the default handler would throw and end the listing halfway.
        std::cout << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    }
    return 0;
}

// An unknown login ends as an AdminError with exit code 1, while a known login with no session
// left to revoke succeeds and prints 0.
int RevokeSessions(Options& options) {
    auto settings = LoadSettings(options);
    auto login = Take(options, "login");
    RefuseLeftovers(options);
    auto database = OpenDatabase(settings, StoreCreation::Refused);
    // Nothing is printed for an unknown login: a script reads the line as success.
    const auto revoked = Admin(*database).RevokeSessions(login);
    std::cout << "SESSIONS_REVOKED=" << revoked << '\n';
    return 0;
}

int SeedDemoCommand(Options& options) {
    auto settings = LoadSettings(options);
    // The defaults are texts so that they pass through the same parser as given values. Each
    // stands alone: giving only --lat keeps the default longitude.
    double lat = ParseNumber(TakeOptional(options, "lat").value_or("52.2297"), "lat");
    double lon = ParseNumber(TakeOptional(options, "lon").value_or("21.0122"), "lon");
    RefuseLeftovers(options);
    auto database = OpenDatabase(settings);
    auto credentials = SeedDemo(*database, settings.dataDir, lat, lon);
    std::cout << "DEMO_LOGIN=" << credentials.login << "\nDEMO_PASSWORD=" << credentials.password << '\n';
    return 0;
}

// RunCommandLine() looks names up here and PrintUsage() lists the rows in this order, so a new
// command needs its function and one row. Usage texts end with a line break, which the printing
// code relies on.
const Command Commands[] = {
    {"serve", Serve,
     "serve [--address A] [--port P] [--key-file FILE] [--port-file FILE] [--access-log FILE|off] [--web DIR]\n"
     "      [--tls-cert PEM --tls-key PEM]\n"
     "  runs the game server until SIGTERM or SIGINT; --port 0 takes any free port;\n"
     "  --web serves the built web client in DIR at / (docs/web.md);\n"
     "  --tls-cert and --tls-key serve HTTPS with that certificate chain and its unencrypted key\n"},
    {"add-user", AddUser,
     "add-user --login L --password-file FILE\n"
     "  adds a user; - reads the password from standard input; at least 8 characters\n"},
    {"add-location", AddLocation,
     "add-location --game G --lat DEG --lon DEG --radius METRES [--from 2026-01-01T00:00:00Z] [--until ...]\n"
     "  adds a marker location\n"},
    {"import-locations", ImportLocations,
     "import-locations --file CSV\n"
     "  adds marker locations; - reads standard input; lines: game,lat,lon,radius\n"},
    {"add-reward-rule", AddRewardRule,
     "add-reward-rule --game G --min-score N --name NAME --icon FILE.png\n"
     "  grants a reward NAME to every result of game G scoring at least N\n"},
    {"list-results", ListResults,
     "list-results [--login L]\n"
     "  prints the stored results, oldest first, one JSON object a line\n"},
    {"revoke-sessions", RevokeSessions,
     "revoke-sessions --login L\n"
     "  refuses every refresh token of L from now on (a lost phone, a changed password); prints SESSIONS_REVOKED=\n"},
    {"seed-demo", SeedDemoCommand,
     "seed-demo [--lat DEG --lon DEG]\n"
     "  adds a demo user, locations and reward rules; prints DEMO_LOGIN= and DEMO_PASSWORD=\n"},
};

// The stream is a parameter because requested help goes to standard output, and the text after an
// unknown command to standard error.
void PrintUsage(std::ostream& out) {
    out << "usage: markerplay-server COMMAND [OPTIONS]   (COMMAND --help: that command alone)\n\ncommands:\n";
    for (const auto& command : Commands) out << "  " << command.usage;
    out << '\n' << CommonOptions;
}

}  // namespace

// Returns the exit code for the process. Running with no arguments prints the same text as --help
// but returns 2, so a script does not take it for success.
int RunCommandLine(int argc, char** argv) {
    if (argc < 2 || std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "help") {
        PrintUsage(std::cout);
        return argc < 2 ? 2 : 0;
    }
    // Declared outside the try block so that the handlers can print this command's usage. It stays
    // null for an unknown name, and the UsageError handler then prints the full list.
    const Command* command = nullptr;
    for (const auto& candidate : Commands)
        if (candidate.name == argv[1]) command = &candidate;
    try {
        if (command == nullptr) throw UsageError(std::string("unknown command ") + argv[1]);
        auto options = ParseOptions(argc, argv);
        return command->run(options);
    } catch (const HelpRequested&) {
        // The pointer cannot be null here: HelpRequested is thrown only by ParseOptions(), which
        // runs after the check for an unknown command.
        std::cout << "usage: markerplay-server " << command->usage << '\n' << CommonOptions;
        return 0;
    } catch (const UsageError& e) {
        // This handler has to stand before the one for std::exception, from which UsageError
        // derives; in the other order usage mistakes would return 1 and show no usage.
        std::cerr << "markerplay-server: " << e.what() << "\n\n";
        if (command != nullptr)
            std::cerr << "usage: markerplay-server " << command->usage << '\n' << CommonOptions;
        else
            PrintUsage(std::cerr);
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "markerplay-server: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace server
