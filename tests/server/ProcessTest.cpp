// The real binary as operators run it: killed mid-write and restarted, and two
// processes sharing one PostgreSQL database.

#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <iostream>
#include <mutex>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "server/storage/PostgresDatabase.h"
#include "server/storage/SqliteConnection.h"
#include "tests/server/support/LoopFileSystem.h"
#include "tests/server/support/PostgresCluster.h"
#include "tests/server/support/Processes.h"
#include "tests/server/support/TestServer.h"

namespace server::test {
namespace {

using nlohmann::json;
// The path is joined at compile time from adjacent string literals, so MARKERPLAY_BINARY_DIR has
// to be defined as a quoted string.
const std::string Binary = MARKERPLAY_BINARY_DIR "/server/markerplay-server";

// Splits each line at its first '=', so "A=b=c" gives key "A" with value "b=c". Lines without '='
// are skipped and a repeated key keeps its last value. A file that cannot be opened gives an empty
// map, which callers notice only when at() throws for a missing key.
std::map<std::string, std::string> ReadKeyValues(const std::filesystem::path& file) {
    std::map<std::string, std::string> values;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        auto eq = line.find('=');
        if (eq != std::string::npos) values[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return values;
}

// One `markerplay-server serve` child on a free port.
class ServerProcess {
public:
    // With `unreadPipe` its standard error goes into a pipe that nobody reads.
    ServerProcess(const std::filesystem::path& dir, std::vector<std::string> extra, const std::string& name,
                  bool unreadPipe = false)
        : portFile(dir / (name + ".port")) {
        // The wait below takes the file's existence as the sign that the server is up, so a file
        // left by an earlier run would end it at once with a stale port.
        std::filesystem::remove(portFile);
        // Port 0 lets the system pick a free port, and the port file is the only way the test
        // learns which one it was.
        std::vector<std::string> argv = {Binary, "serve", "--port", "0", "--port-file", portFile.string()};
        argv.insert(argv.end(), extra.begin(), extra.end());
        pid = unreadPipe ? StartProgramIntoPipe(argv, pipeEnd) : StartProgram(argv, (dir / (name + ".log")).string());
        // Polls 200 times at 25 ms, so a server gets about 5 seconds to start.
        for (int i = 0; i < 200 && !std::filesystem::exists(portFile); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        if (!std::filesystem::exists(portFile)) throw std::runtime_error("the server did not start; see its log");
        std::ifstream(portFile) >> port;
    }
    // A test that stops early still leaves no child behind: one that was not yet reaped is killed
    // and waited for. The pipe is closed only after that, so it stays open for as long as the
    // server may write to it.
    ~ServerProcess() {
        if (pid > 0) Signal(SIGKILL);
        if (pipeEnd >= 0) close(pipeEnd);
    }
    // Sends the signal and blocks until the child has ended, returning its exit code. The tests
    // expect 0 for a clean stop and 128 plus the signal number for a killed child, so 137 for
    // SIGKILL. Call it only while a child is held: pid is -1 afterwards, and kill() with -1
    // addresses every process the caller may signal.
    int Signal(int signal) {
        kill(pid, signal);
        int code = WaitProgram(pid);
        pid = -1;
        return code;
    }
    int Port() const { return port; }
    // Checks without blocking. A child found dead is reaped by this very call, so pid is cleared
    // and Signal must not be called after a false answer.
    bool Alive() {
        int status = 0;
        // waitpid with WNOHANG returns 0 while the child runs, which gives true here; without a
        // child the first test short-circuits and the answer is false.
        if (pid <= 0 || waitpid(pid, &status, WNOHANG) == 0) return pid > 0;
        pid = -1;
        return false;
    }
    // Each call makes a separate client, so every load thread can have its own connection. The
    // read timeout of 10 seconds turns a hung server into a failed request instead of a stuck
    // test.
    httplib::Client Client() const {
        httplib::Client client("127.0.0.1", port);
        client.set_read_timeout(10);
        return client;
    }

private:
    std::filesystem::path portFile;
    // -1 means there is no child left to signal or reap.
    pid_t pid = -1;
    int port = 0;
    // Stays -1 when the output goes to a log file, and the destructor then has nothing to close.
    int pipeEnd = -1;
};

// Fills the store named by the storage options and returns the KEY=VALUE lines the command
// printed, among them DEMO_LOGIN and DEMO_PASSWORD, which Login needs. The servers must be started
// with the same storage options, or they would not know the demo user.
std::map<std::string, std::string> SeedDemo(const test_support::TempFolder& dir,
                                            const std::vector<std::string>& storage) {
    std::vector<std::string> argv = {Binary, "seed-demo"};
    argv.insert(argv.end(), storage.begin(), storage.end());
    auto output = dir.Path() / "seed.out";
    if (RunProgram(argv, {}, output.string()) != 0) throw std::runtime_error("seed-demo failed");
    return ReadKeyValues(output);
}

// Throws instead of using ASSERT, since GoogleTest's fatal assertions work only in functions that
// return void.
json Login(httplib::Client& client, const std::map<std::string, std::string>& demo) {
    auto reply = client.Post("/api/login", json{{"login", demo.at("DEMO_LOGIN")}, {"password", demo.at("DEMO_PASSWORD")}}.dump(),
                             "application/json");
    if (!reply || reply->status != 200) throw std::runtime_error("login failed");
    return json::parse(reply->body);
}

httplib::Headers Bearer(const std::string& token) { return {{"Authorization", "Bearer " + token}}; }

// The body of the start and playability requests. AddLocationsAt in the list-results test uses the
// same coordinates, so the two have to change together.
const std::string Here = json{{"gameType", 2}, {"latitude", 52.2297}, {"longitude", 21.0122}}.dump();

// Clients that start games and send their results until `stop`, or until a
// start fails (the server died); the games whose results were answered 200
// are added to `acknowledged`.
class ResultLoad {
public:
    // The threads hold a reference to the server and a copy of the token, so the server object
    // must outlive the load. Killing the child in the meantime is fine: the threads only use the
    // port, which stays the same after construction.
    ResultLoad(ServerProcess& server, const std::string& token, int clients) {
        for (int w = 0; w < clients; ++w) {
            writers.emplace_back([this, &server, token] {
                auto c = server.Client();
                // The flag is read only between rounds, so a writer that has started a game still
                // sends its result before it ends.
                while (!stop) {
                    auto started = c.Post("/api/games/start", Bearer(token), Here, "application/json");
                    if (!started || started->status != 200) return;
                    auto gameId = json::parse(started->body)["gameId"].get<std::string>();
                    auto result =
                        c.Post("/api/games/result", Bearer(token),
                               json{{"gameId", gameId}, {"playTime", 12.5}, {"score", 60}}.dump(), "application/json");
                    // Without a reply nobody knows whether the result was stored, so the game is
                    // not counted as acknowledged and the writer ends.
                    if (!result) return;
                    if (result->status == 200) {
                        std::lock_guard lock(mutex);
                        acknowledged.push_back(gameId);
                    }
                }
            });
        }
    }
    // Destroying a thread that is still joinable ends the program, so the writers are joined even
    // when a failed assertion leaves the test early.
    ~ResultLoad() { Stop(); }
    // May be called more than once: joined threads are skipped, so the destructor's call after an
    // explicit one does nothing new. The list returned is a copy and is final, because all writers
    // have ended by then.
    std::vector<std::string> Stop() {
        stop = true;
        for (auto& t : writers)
            if (t.joinable()) t.join();
        std::lock_guard lock(mutex);
        return acknowledged;
    }

private:
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::vector<std::string> acknowledged;
    std::vector<std::thread> writers;
};

// Each acknowledged game has its result stored: a different score for it is a
// conflict, where for a lost one it would be accepted.
void ExpectStored(httplib::Client& client, const std::string& token, const std::vector<std::string>& acknowledged) {
    for (const auto& gameId : acknowledged) {
        auto reply =
            client.Post("/api/games/result", Bearer(token),
                        json{{"gameId", gameId}, {"playTime", 12.5}, {"score", 61}}.dump(), "application/json");
        // A fatal failure here leaves only this helper; the calling test carries on with its next
        // statement.
        ASSERT_TRUE(reply);
        // The load sent score 60 and this sends 61, so 409 shows that the first result is there to
        // conflict with.
        EXPECT_EQ(reply->status, 409) << gameId;
    }
}

// Puts a server under load, kills it with no chance to clean up, and starts a second one on the
// same data directory to ask for every acknowledged game.
TEST(ServerProcess, EveryAcknowledgedResultSurvivesSigkill) {
    test_support::TempFolder dir;
    std::vector<std::string> storage = {"--data-dir", (dir.Path() / "data").string()};
    auto demo = SeedDemo(dir, storage);
    auto first = std::make_unique<ServerProcess>(dir.Path(), storage, "first");
    auto client = first->Client();
    // The same token is used on the second process later, so this also relies on access tokens
    // staying valid across a restart on one data directory.
    auto token = AccessTokenOf(Login(client, demo));

    ResultLoad load(*first, token, 4);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    // The kill comes before load.Stop(), while requests are still in flight. Stopping the load
    // first would leave no write to interrupt.
    EXPECT_EQ(first->Signal(SIGKILL), 128 + SIGKILL);
    const auto acknowledged = load.Stop();
    // With an empty list ExpectStored would pass without checking anything.
    ASSERT_GT(acknowledged.size(), 10u) << "the load never got going";

    // The new name gives this process its own port file and log beside those of the first.
    ServerProcess second(dir.Path(), storage, "second");
    auto after = second.Client();
    ExpectStored(after, token, acknowledged);
    auto rewards = after.Get("/api/rewards", Bearer(token));
    ASSERT_TRUE(rewards);
    // At least as many, not exactly as many: a result can be stored just before the kill without
    // its answer arriving. With 100 acknowledged and 2 such results there may be 102 rewards.
    EXPECT_GE(json::parse(rewards->body)["rewards"].size(), acknowledged.size());  // each result earned a medal
    EXPECT_EQ(second.Signal(SIGTERM), 0);
}

// Both processes take load on one database and one of them is killed. The survivor must keep
// serving and must know the results that the dead one acknowledged.
TEST(ServerProcess, OneOfTwoProcessesOnPostgresKilledUnderLoadLosesNothing) {
    test_support::TempFolder dir;
    auto keyFile = dir.Path() / "shared.key";
    std::ofstream(keyFile) << std::string(64, 'b') << '\n';
    std::vector<std::string> storage = {"--database-url", PostgresCluster::Shared().CreateDatabase(), "--data-dir",
                                        (dir.Path() / "data").string()};
    auto demo = SeedDemo(dir, storage);
    // Both servers get the same key file, since the token issued by b is also used on a. It is
    // added after SeedDemo has run, so the seeding command does not get it.
    storage.insert(storage.end(), {"--key-file", keyFile.string()});
    ServerProcess a(dir.Path(), storage, "a"), b(dir.Path(), storage, "b");
    auto clientB = b.Client();
    auto token = AccessTokenOf(Login(clientB, demo));

    ResultLoad onA(a, token, 3), onB(b, token, 3);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_EQ(a.Signal(SIGKILL), 128 + SIGKILL);
    const auto fromA = onA.Stop();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // b goes on meanwhile
    const auto fromB = onB.Stop();
    ASSERT_GT(fromA.size(), 5u) << "the load never got going";
    ASSERT_GT(fromB.size(), 5u);
    // Process a is gone, so its results are looked up through b, which can find them only in the
    // shared database.
    ExpectStored(clientB, token, fromA);
    ExpectStored(clientB, token, fromB);
    EXPECT_EQ(b.Signal(SIGTERM), 0);
}

// Episodes of a full disk under result load: writes are refused with 503
// storage_full, reads go on, the process lives and writes again once room
// returns, and no acknowledged result is lost. MARKERPLAY_FULL_DISK_EPISODES
// sets how many (bench/server/full-disk runs 50).
TEST(ServerProcess, AFullDiskRefusesWritesAndRecoversInPlace) {
    test_support::TempFolder dir;
    // Room for the results of 50 episodes besides the filler.
    LoopFileSystem disk(dir.Path(), 48);
    // Where the small disk cannot be mounted the test is skipped with the reason, not failed.
    if (!disk.Mounted()) GTEST_SKIP() << disk.Reason();
    const char* episodesText = std::getenv("MARKERPLAY_FULL_DISK_EPISODES");
    // atoi gives 0 for text that is not a number and max raises that to 1, so a variable that is
    // set gives at least one episode. Unset means 4.
    const int episodes = episodesText ? std::max(1, std::atoi(episodesText)) : 4;
    const auto dataDir = disk.Root() / "data";
    std::vector<std::string> storage = {"--data-dir", dataDir.string()};
    auto demo = SeedDemo(dir, storage);
    // Declared after the disk, so it is destroyed first and no child still has files open there
    // when the disk object goes.
    ServerProcess server(dir.Path(), storage, "server");
    auto client = server.Client();
    auto token = AccessTokenOf(Login(client, demo));

    std::mutex mutex;
    std::vector<std::string> acknowledged;
    std::map<std::string, int> statuses;  // "start 200", "rewards 503", ...
    // Tallies replies under keys made of request and status; a request that got no reply counts as
    // "none". Several load threads call it, hence the lock.
    auto count = [&](const std::string& what, const httplib::Result& reply) {
        std::lock_guard lock(mutex);
        ++statuses[what + " " + (reply ? std::to_string(reply->status) : std::string("none"))];
    };
    std::atomic<bool> stop{false};
    std::vector<std::thread> load;
    for (int w = 0; w < 4; ++w) {
        load.emplace_back([&] {
            auto c = server.Client();
            while (!stop) {
                auto started = c.Post("/api/games/start", Bearer(token), Here, "application/json");
                count("start", started);
                // Unlike ResultLoad, a refused start does not end the writer: refusals are
                // expected while the disk is full, and the load must still be running when room
                // returns.
                if (!started || started->status != 200) continue;
                auto gameId = json::parse(started->body)["gameId"].get<std::string>();
                auto result = c.Post("/api/games/result", Bearer(token),
                                     json{{"gameId", gameId}, {"playTime", 12.5}, {"score", 60}}.dump(),
                                     "application/json");
                count("result", result);
                if (result && result->status == 200) {
                    std::lock_guard lock(mutex);
                    acknowledged.push_back(gameId);
                }
            }
        });
    }
    // One more thread keeps reading through all episodes, to show that reads are answered while
    // writes are refused.
    load.emplace_back([&] {
        auto c = server.Client();
        while (!stop) {
            count("rewards", c.Get("/api/rewards", Bearer(token)));
            count("ready", c.Get("/readyz"));
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    bool alive = true;
    // One episode is 300 ms with room and 500 ms with the disk full, so the default 4 take a
    // little over 3 seconds. The loop ends at the first death, as further episodes would tell
    // nothing.
    for (int episode = 0; episode < episodes && alive; ++episode) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        disk.Fill();
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        disk.Free();
        alive = server.Alive();
        EXPECT_TRUE(alive) << "the server died in episode " << episode << "; see server.log";
    }
    // Leaves the load running for a while after the last episode, so writes are also tried once
    // room has returned.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    stop = true;
    // From here on the counts and the acknowledged list are read without the lock, which is right
    // only because all the threads have ended.
    for (auto& t : load) t.join();

    std::string seen;
    int unexpected = 0;
    // Sorts the tallies into expected and not. "result 503" and "ready 503" are allowed, while
    // "rewards 503", "start 500" and "result none" add their counts to unexpected.
    for (const auto& [what, times] : statuses) {
        seen += what + ": " + std::to_string(times) + "\n";
        // Reads always answer; writes are stored or refused as storage_full.
        if (!(what.ends_with(" 200") || (!what.starts_with("rewards") && what.ends_with(" 503")))) unexpected += times;
    }
    // If the disk never ran full under a write, the rest of the test would prove nothing. A key
    // that was never counted reads as 0 here.
    EXPECT_GT(statuses["result 503"] + statuses["start 503"], 0) << "no write met the full disk\n" << seen;
    EXPECT_EQ(unexpected, 0) << seen;
    // Has to be fatal: Alive() has already reaped a dead child, and the Signal call below must not
    // run without one.
    ASSERT_TRUE(alive);
    // Recovered in place: the same process stores again.
    auto started = client.Post("/api/games/start", Bearer(token), Here, "application/json");
    ASSERT_TRUE(started);
    ASSERT_EQ(started->status, 200) << started->body << "\n" << seen;
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));  // past the probe's last answer
    auto ready = client.Get("/readyz");
    ASSERT_TRUE(ready);
    EXPECT_EQ(ready->status, 200);
    // The server is stopped before the listing and the integrity check, so both look at a store
    // that no longer changes.
    EXPECT_EQ(server.Signal(SIGTERM), 0);

    auto listing = dir.Path() / "results.out";
    ASSERT_EQ(RunProgram({Binary, "list-results", "--data-dir", dataDir.string()}, {}, listing.string()), 0);
    std::set<std::string> stored;
    std::ifstream lines(listing);
    for (std::string line; std::getline(lines, line);) stored.insert(json::parse(line)["gameId"].get<std::string>());
    // Only this direction is checked. The store may hold more games than were acknowledged, since
    // an answer can be lost after the result was written.
    for (const auto& gameId : acknowledged) EXPECT_TRUE(stored.contains(gameId)) << "lost " << gameId;
    EXPECT_GT(acknowledged.size(), 0u);
    SqliteConnection check(dataDir / "markerplay.db");
    auto integrity = check.Query("PRAGMA integrity_check", {});
    // SQLite answers the integrity check with a single row "ok" when it finds nothing, and
    // otherwise with rows that describe the problems.
    ASSERT_EQ(integrity.size(), 1u);
    EXPECT_EQ(AsText(integrity[0][0]), "ok");
    // The figures bench/server/full-disk reports.
    std::cout << episodes << " episodes, " << acknowledged.size() << " results acknowledged, all stored; integrity "
              << AsText(integrity[0][0]) << "\n"
              << seen;
}

// The child's standard error goes into a pipe that is held open but not read. Once that pipe is
// full a plain blocking write would wait forever, and the request behind it with it.
TEST(ServerProcess, AnUnreadLogPipeNeverHoldsUpAnswers) {
    test_support::TempFolder dir;
    ServerProcess server(dir.Path(), {"--data-dir", (dir.Path() / "data").string()}, "server", true);
    auto client = server.Client();
    // Far more access lines than a pipe holds.
    int answered = 0;
    for (int i = 0; i < 3000; ++i) {
        auto reply = client.Get("/api/version");
        // Stops at the first failure, because each hung request would cost the client's 10 second
        // timeout.
        if (!reply || reply->status != 200) break;
        ++answered;
    }
    EXPECT_EQ(answered, 3000);
    // Shutdown must end cleanly as well, although the log output still has no reader.
    EXPECT_EQ(server.Signal(SIGTERM), 0);
}

// Follows one login's chain of refresh tokens while switching between the processes at each step.
// It passes only if session state lives in the shared database and both accept tokens made with
// the same key.
TEST(ServerProcess, TwoProcessesOnOnePostgresShareSessions) {
    test_support::TempFolder dir;
    auto url = PostgresCluster::Shared().CreateDatabase();
    auto keyFile = dir.Path() / "shared.key";
    std::ofstream(keyFile) << std::string(64, 'a') << '\n';
    std::vector<std::string> storage = {"--database-url", url, "--data-dir", (dir.Path() / "data").string()};
    auto demo = SeedDemo(dir, storage);
    auto withKey = storage;
    withKey.insert(withKey.end(), {"--key-file", keyFile.string()});
    ServerProcess a(dir.Path(), withKey, "a"), b(dir.Path(), withKey, "b");
    auto clientA = a.Client(), clientB = b.Client();

    // The login is made on a and its access token is used on b.
    auto login = Login(clientA, demo);
    auto play = clientB.Post("/api/games/playability", Bearer(AccessTokenOf(login)), Here, "application/json");
    ASSERT_TRUE(play);
    EXPECT_EQ(play->status, 200);

    auto oldRefresh = json{{"refreshToken", RefreshTokenOf(login)}}.dump();
    auto refreshed = clientA.Post("/api/session/refresh", oldRefresh, "application/json");
    ASSERT_TRUE(refreshed);
    ASSERT_EQ(refreshed->status, 200);
    auto newRefresh = json{{"refreshToken", json::parse(refreshed->body)["sessionToken"]["refreshToken"]}}.dump();
    // Sent again to the other process at once, the old token gets the same successor.
    auto retried = clientB.Post("/api/session/refresh", oldRefresh, "application/json");
    ASSERT_TRUE(retried);
    ASSERT_EQ(retried->status, 200);
    const auto retriedRefresh =
        json{{"refreshToken", json::parse(retried->body)["sessionToken"]["refreshToken"]}}.dump();
    // Both answers are wrapped in the same JSON body before the comparison, so equal text means
    // equal refresh tokens.
    EXPECT_EQ(retriedRefresh, newRefresh);
    // Once the successor is spent, on the other process, the old one is reuse on both.
    auto next = clientB.Post("/api/session/refresh", newRefresh, "application/json");
    ASSERT_TRUE(next);
    ASSERT_EQ(next->status, 200);
    auto nextRefresh = json{{"refreshToken", json::parse(next->body)["sessionToken"]["refreshToken"]}}.dump();

    // Process b, where the successor was spent, is asked first and then a, so that each has to
    // refuse the old token.
    for (auto* client : {&clientB, &clientA}) {
        auto reused = client->Post("/api/session/refresh", oldRefresh, "application/json");
        ASSERT_TRUE(reused);
        EXPECT_EQ(reused->status, 401);
    }
    // The reuse revoked the family, so the latest token is dead on both as well.
    for (auto* client : {&clientB, &clientA}) {
        auto successor = client->Post("/api/session/refresh", nextRefresh, "application/json");
        ASSERT_TRUE(successor);
        EXPECT_EQ(successor->status, 401);
    }
    EXPECT_EQ(a.Signal(SIGTERM), 0);
    EXPECT_EQ(b.Signal(SIGTERM), 0);
}

// Twelve wrong logins race on two processes, and the failure limit of 3 has to hold for the sum of
// both.
TEST(ServerProcess, LoginLimitsHoldAcrossTwoProcessesOnOnePostgres) {
    test_support::TempFolder dir;
    auto url = PostgresCluster::Shared().CreateDatabase();
    auto settings = dir.Path() / "limits.toml";
    // The limit per address is set far above the 12 attempts, which all come from this machine, so
    // that only the limit per login can take effect.
    std::ofstream(settings) << "[limits]\nloginFailuresPerLogin = 3\nloginAttemptsPerAddress = 1000\n";
    std::vector<std::string> storage = {
        "--database-url", url, "--data-dir", (dir.Path() / "data").string(), "--settings", settings.string()};
    auto demo = SeedDemo(dir, storage);
    ServerProcess a(dir.Path(), storage, "a"), b(dir.Path(), storage, "b");
    // Wrong passwords sent to both at once: three tries in all, not three each.
    std::atomic<int> refused{0}, limited{0};
    std::vector<std::thread> attempts;
    for (int i = 0; i < 12; ++i)
        attempts.emplace_back([&, i] {
            // Even attempts go to a and odd ones to b, 6 each.
            auto client = (i % 2 == 0 ? a : b).Client();
            auto reply = client.Post("/api/login", json{{"login", demo.at("DEMO_LOGIN")}, {"password", "wrong"}}.dump(),
                                     "application/json");
            if (reply && reply->status == 401) ++refused;
            if (reply && reply->status == 429) ++limited;
        });
    for (auto& attempt : attempts) attempt.join();
    // Exactly 3 attempts get as far as the password check and the other 9 are turned away. If each
    // process counted alone, it would be 6 and 6.
    EXPECT_EQ(refused, 3);
    EXPECT_EQ(limited, 9);
    EXPECT_EQ(a.Signal(SIGTERM), 0);
    EXPECT_EQ(b.Signal(SIGTERM), 0);
}

TEST(PostgresPool, ConnectionsTheDatabaseDroppedAreReplacedWithoutAFailure) {
    const auto url = PostgresCluster::Shared().CreateDatabase();
    // The second pool is there to end the connections of the first. With one pool for both, the
    // session excluded from the termination would belong to the pool under test.
    PostgresDatabase database(url, 4), other(url, 1);
    // Returns 1 only if the query really ran, since the value starts at 0.
    auto one = [&] {
        std::int64_t value = 0;
        database.Transaction(TransactionMode::Read, [&](SqlSession& s) { value = AsInt(s.Query("SELECT 1")[0][0]); });
        return value;
    };
    // Makes the pool open a connection, so that there is one for the termination below to end.
    ASSERT_EQ(one(), 1);
    // What a database restart does to a pool: every connection but this one ends.
    other.Transaction(TransactionMode::Read, [&](SqlSession& s) {
        s.Query(
            "SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
            "WHERE datname = current_database() AND pid <> pg_backend_pid()");
    });
    // The first call after the drop must already succeed without the caller retrying, and the
    // second shows that the pool stays usable.
    EXPECT_EQ(one(), 1);
    EXPECT_EQ(one(), 1);
}

// Six callers share a pool limited to 2 connections, and the test records how many were ever
// inside a transaction at once.
TEST(PostgresPool, CallersWaitInsteadOfOpeningMoreThanTheLimit) {
    PostgresDatabase database(PostgresCluster::Shared().CreateDatabase(), 2);
    std::atomic<int> inside{0}, most{0}, done{0};
    std::vector<std::thread> callers;
    for (int i = 0; i < 6; ++i) {
        callers.emplace_back([&] {
            database.Transaction(TransactionMode::Read, [&](SqlSession& s) {
                int now = ++inside;
                // Raises the maximum without a lock. A failed exchange reloads seen, so with now =
                // 2 and seen = 1 either 2 is stored, or another thread's 2 is read back and the
                // loop ends.
                for (int seen = most; now > seen && !most.compare_exchange_weak(seen, now);) {
                }
                // Holds the connection long enough for the callers to overlap: six of them on two
                // connections take about three rounds of 0.1 seconds.
                s.Query("SELECT pg_sleep(0.1)");
                // Counted down while the connection is still held. After the transaction, another
                // caller could already be inside and the maximum would come out too high.
                --inside;
            });
            ++done;
        });
    }
    for (auto& t : callers) t.join();
    EXPECT_EQ(done, 6);
    // Equality checks both sides: the limit was kept, and the pool did use both connections
    // instead of running the callers one by one.
    EXPECT_EQ(most, 2);
}

TEST(ServerProcess, ASecondServerCannotTakeAPortInUse) {
    test_support::TempFolder dir;
    ServerProcess first(dir.Path(), {"--data-dir", (dir.Path() / "one").string()}, "first");
    // Gets a data directory of its own, so the port is the only thing the two servers compete for.
    // It is started directly because ServerProcess would wait for a port file and throw.
    pid_t second = StartProgram({Binary, "serve", "--data-dir", (dir.Path() / "two").string(), "--port",
                                 std::to_string(first.Port())},
                                (dir.Path() / "second.log").string());
    // The wait is bounded, so a second server that did start would fail the test instead of
    // hanging it.
    EXPECT_EQ(WaitProgramAtMost(second, 10), 1);
    EXPECT_EQ(first.Signal(SIGTERM), 0);
}

TEST(ServerProcess, BadSettingsStopTheServerWithTheReason) {
    test_support::TempFolder dir;
    auto settings = dir.Path() / "bad.toml";
    // "prot" is misspelt on purpose: an unknown key must stop the server, and the message must
    // name it together with its section.
    std::ofstream(settings) << "[server]\nprot = 1\n";
    auto out = dir.Path() / "out";
    pid_t pid = StartProgram({Binary, "serve", "--settings", settings.string()}, out.string());
    EXPECT_EQ(WaitProgramAtMost(pid, 10), 1);
    std::ostringstream read;
    read << std::ifstream(out).rdbuf();
    auto text = read.str();
    EXPECT_NE(text.find("unknown setting server.prot"), std::string::npos) << text;
}

// Copies the file byte for byte, line ends included, so callers can compare whole outputs. A file
// that cannot be opened reads as empty text.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(AdminCommands, EachCommandsHelpIsItsUsageAndAFailedAddUserPrintsNothing) {
    test_support::TempFolder dir;
    auto out = dir.Path() / "out";
    for (const char* command : {"serve", "add-user", "list-results", "revoke-sessions", "seed-demo"}) {
        EXPECT_EQ(RunProgram({Binary, command, "--help"}, {}, out.string()), 0) << command;
        EXPECT_TRUE(ReadText(out).starts_with(std::string("usage: markerplay-server ") + command)) << ReadText(out);
    }
    auto password = dir.Path() / "password";
    std::ofstream(password) << "short\n";
    EXPECT_EQ(RunProgram({Binary, "add-user", "--data-dir", dir.Path().string(), "--login", "ala", "--password-file",
                          password.string()},
                         {}, out.string()),
              1);
    // The command's output is meant to be captured, so a failure must show in the exit code alone
    // and leave nothing that could be taken for a result.
    EXPECT_EQ(ReadText(out), "");
}

TEST(AdminCommands, FailuresPrintNoIdAndReadingCommandsRefuseAMissingStore) {
    test_support::TempFolder dir;
    // data and typo differ by one letter, like a mistyped option; nothing in this test creates the
    // typo directory.
    const auto data = (dir.Path() / "data").string(), typo = (dir.Path() / "dta").string();
    auto out = dir.Path() / "out";
    // A reward rule with a name that is not allowed is refused before RULE_ID= is printed.
    EXPECT_EQ(RunProgram({Binary, "add-reward-rule", "--data-dir", data, "--game", "memo", "--min-score", "1", "--name",
                          "x", "--icon", "../x.png"},
                         {}, out.string()),
              1);
    EXPECT_EQ(ReadText(out), "");
    for (const char* command : {"list-results", "revoke-sessions"}) {
        std::vector<std::string> argv = {Binary, command, "--data-dir", typo};
        // revoke-sessions also gets a login, so that the missing store is what it fails on and not
        // a missing option.
        if (std::string_view(command) == "revoke-sessions") argv.insert(argv.end(), {"--login", "ala"});
        EXPECT_EQ(RunProgram(argv, {}, out.string()), 1) << command;
        EXPECT_EQ(ReadText(out), "") << command;
        // Opening a SQLite database normally creates it, so a command that only reads has to check
        // first, or a typo would leave an empty store behind.
        EXPECT_FALSE(std::filesystem::exists(typo)) << command;
    }
}

// Stores results through a server inside the test process and reads them back with the real
// binary, as a separate process on the same data directory.
TEST(AdminCommands, ListResultsPrintsOneJsonLinePerStoredResult) {
    std::string dataDir;
    {
        TestServer server(Backend::Sqlite);
        dataDir = server.DataDir().string();
        server.AddLocationsAt(52.2297, 21.0122);
        for (const char* login : {"ala", "ola"}) {
            auto token = AccessTokenOf(server.CreateAndLogin(login));
            auto started = server.Post("/api/games/start", Here, token).Json();
            auto result = json{{"gameId", started["gameId"]}, {"playTime", 12.5}, {"score", 60}}.dump();
            ASSERT_EQ(server.Post("/api/games/result", result, token).status, 200);
            // storedAt has whole seconds, so moving the clock by one second gives the two results
            // different times and a definite order, ala before ola.
            server.Time().AdvanceMs(1000);
        }
        auto out = server.DataDir() / "results";
        ASSERT_EQ(RunProgram({Binary, "list-results", "--data-dir", dataDir}, {}, out.string()), 0);
        // ordered_json keeps the keys as they were printed; plain json would sort them, and the
        // check of the key order below would mean nothing.
        std::vector<nlohmann::ordered_json> lines;
        std::istringstream text(ReadText(out));
        for (std::string line; std::getline(text, line);) lines.push_back(nlohmann::ordered_json::parse(line));
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0]["login"], "ala");
        EXPECT_EQ(lines[1]["login"], "ola");
        for (const auto& line : lines) {
            std::vector<std::string> keys;
            for (const auto& [key, value] : line.items()) keys.push_back(key);
            EXPECT_EQ(keys, (std::vector<std::string>{"gameId", "userId", "login", "gameType", "score", "playTime",
                                                      "storedAt"}));
            EXPECT_TRUE(std::regex_match(line["gameId"].get<std::string>(), std::regex("[0-9a-f]{32}")));
            // The game was started with the number 2 as its gameType, and the listing shows the
            // name instead.
            EXPECT_EQ(line["gameType"], "memo");
            EXPECT_EQ(line["score"], 60);
            EXPECT_EQ(line["playTime"], 12.5);
            EXPECT_TRUE(std::regex_match(line["storedAt"].get<std::string>(),
                                         std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)")));
        }
        ASSERT_EQ(RunProgram({Binary, "list-results", "--data-dir", dataDir, "--login", "ola"}, {}, out.string()), 0);
        // Also proves that the filter left a single line, because parse throws when more text
        // follows the first JSON value.
        EXPECT_EQ(json::parse(ReadText(out))["login"], "ola");
    }
}

TEST(AdminCommands, RevokedSessionsRefreshNoMoreWhileOtherUsersKeepTheirs) {
    TestServer server(Backend::Sqlite);
    const auto dataDir = server.DataDir().string();
    const auto ala = server.CreateAndLogin("ala");
    // A second login of the same user, so there are two sessions to revoke and the count below has
    // to be 2.
    const auto alaAgain = server.Post("/api/login", R"({"login":"ala","password":"correct horse"})").Json();
    const auto ola = server.CreateAndLogin("ola");
    const auto out = server.DataDir() / "revoked";

    ASSERT_EQ(RunProgram({Binary, "revoke-sessions", "--data-dir", dataDir, "--login", "ala"}, {}, out.string()), 0);
    EXPECT_EQ(ReadText(out), "SESSIONS_REVOKED=2\n") << "both of ala's logins were alive";
    for (const auto& login : {ala, alaAgain}) {
        const auto refused = server.Post("/api/session/refresh", json{{"refreshToken", RefreshTokenOf(login)}}.dump());
        EXPECT_EQ(refused.status, 401);
        EXPECT_EQ(refused.Error(), "invalid_token");
    }
    // The revocation is limited to the login that was named, so ola's refresh token still works.
    EXPECT_EQ(server.Post("/api/session/refresh", json{{"refreshToken", RefreshTokenOf(ola)}}.dump()).status, 200);
    EXPECT_EQ(server.Get("/api/rewards", AccessTokenOf(ala)).status, 200) << "an access token lives out its time";

    ASSERT_EQ(RunProgram({Binary, "revoke-sessions", "--data-dir", dataDir, "--login", "ala"}, {}, out.string()), 0);
    // A known user with no live sessions is a success with count 0, while the unknown login below
    // fails with exit code 1 and prints nothing. Scripts can tell the two apart.
    EXPECT_EQ(ReadText(out), "SESSIONS_REVOKED=0\n");
    EXPECT_EQ(RunProgram({Binary, "revoke-sessions", "--data-dir", dataDir, "--login", "nobody"}, {}, out.string()), 1);
    EXPECT_EQ(ReadText(out), "");
}

}  // namespace
}  // namespace server::test
