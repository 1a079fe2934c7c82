// The server's HTTP contract, over real HTTP on loopback, against both
// storage engines.

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <regex>
#include <set>
#include <sstream>
#include <thread>
#include <tuple>

#include "tests/server/support/TestServer.h"

namespace server::test {
namespace {

using nlohmann::json;

// One position serves both as the place where tests add locations and as the place requests are
// sent from, so a game is playable unless a test shifts one of the two or leaves the location out.
constexpr double Lat = 52.2297, Lon = 21.0122;

// The game type is a plain int rather than the enum, so the number goes on the wire as it is.
// Position(2, Lat, Lon) gives {"gameType":2,"latitude":52.2297,"longitude":21.0122}.
std::string Position(int gameType, double lat, double lon) {
    return json{{"gameType", gameType}, {"latitude", lat}, {"longitude", lon}}.dump();
}

// Equal arguments give byte-identical bodies, and the double is written with enough digits to read
// back as the same value; the resend test relies on both. A score beyond int cannot be built here
// and has to be written by hand.
std::string Result(const std::string& gameId, double playTime, int score) {
    return json{{"gameId", gameId}, {"playTime", playTime}, {"score", score}}.dump();
}

// The keys of the object as written in `body` (or of its member `nested`).
std::vector<std::string> KeysInOrder(const std::string& body, const std::string& nested = {}) {
    std::vector<std::string> keys;
    // ordered_json keeps members as they stand in the text, while plain json sorts them by name.
    // Order can therefore be checked only by parsing the raw body again, not through a reply's
    // Json().
    auto object = nlohmann::ordered_json::parse(body);
    // at() throws when the member is missing, so a reply without it fails the test instead of
    // giving an empty key list.
    if (!nested.empty()) object = object.at(nested);
    for (auto& [key, value] : object.items()) keys.push_back(key);
    return keys;
}

// Each test runs once for each backend, on a fixture of its own, so users, failures and clock
// shifts do not carry over between tests. A test that needs other settings starts from Defaults(),
// changes them and replaces `server`; tokens and locations must then be set up after the
// replacement.
class Contract : public ::testing::TestWithParam<Backend> {
protected:
    Settings Defaults() {
        Settings s;
        // The half second shows that fractions survive into the login answer, and the short life
        // lets a test expire a token by moving the clock 91 s.
        s.accessTokenSeconds = 90.5;
        // Three is the number the lockout tests count on: three refusals with 401, then 429.
        s.loginFailuresPerLogin = 3;
        return s;
    }
    // The new server is handed to the caller and not stored, so a test can either replace `server`
    // or run a second one beside it.
    std::unique_ptr<TestServer> Start(Settings settings) {
        return std::make_unique<TestServer>(GetParam(), std::move(settings));
    }
    void SetUp() override { server = Start(Defaults()); }

    // Needs a location already added at Lat, Lon and a live token. It uses EXPECT because gtest's
    // ASSERT macros cannot be used in a function that returns a value; if an error object comes
    // back, the id is empty and the caller's next step fails too. The default type 2 is Memo.
    std::string StartGame(const std::string& token, int gameType = 2) {
        auto reply = server->Post("/api/games/start", Position(gameType, Lat, Lon), token);
        EXPECT_EQ(reply.status, 200) << reply.body;
        return reply.Json().value("gameId", "");
    }

    // Assigning a new server destroys the one before it, but only after the new one has been
    // built.
    std::unique_ptr<TestServer> server;
};

TEST_P(Contract, VersionAndHealthNeedNoLogin) {
    auto version = server->Get("/api/version");
    EXPECT_EQ(version.status, 200);
    EXPECT_EQ(version.contentType, "application/json");
    EXPECT_EQ(version.Json(), json({{"version", MARKERPLAY_VERSION}}));
    EXPECT_EQ(server->Get("/healthz").Json()["status"], "ok");
    EXPECT_EQ(server->Get("/readyz").Json()["status"], "ready");
}

TEST_P(Contract, AGeneratedSigningKeyIsPrivateToItsOwner) {
    auto key = server->DataDir() / "signing.key";
    ASSERT_TRUE(std::filesystem::exists(key));
    // The mask leaves only the nine read, write and execute bits, so the comparison is with mode
    // 0600 exactly: a key readable by the group fails, and so does one its owner cannot write.
    EXPECT_EQ(std::filesystem::status(key).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_P(Contract, LoginAnswersTheClientsRecordsWithWorkingTokens) {
    server->AddLocationsAt(Lat, Lon);
    // The unknown member "extra" must not make the request malformed. A 401 instead of a 400 shows
    // that the body was accepted and only the login was refused.
    auto reply = server->Post("/api/login", R"({"login":"ala","password":"correct horse","extra":1})");
    ASSERT_EQ(reply.status, 401);  // no such user yet

    server->Administer().AddUser("ala", "correct horse");
    reply = server->Post("/api/login", R"({"login":"ala","password":"correct horse"})");
    ASSERT_EQ(reply.status, 200);
    auto login = reply.Json();
    EXPECT_FALSE(login["userId"].get<std::string>().empty());
    const auto& token = login["tokenData"];
    // The client's records fix the order of the members as well as their names, so both levels are
    // compared as ordered lists.
    EXPECT_EQ(KeysInOrder(reply.body), (std::vector<std::string>{"userId", "tokenData"}));
    EXPECT_EQ(KeysInOrder(reply.body, "tokenData"),
              (std::vector<std::string>{"accessTokenExpiresIn", "refreshTokenExpiresIn", "refreshToken",
                                        "accessToken", "tokenType"}));
    EXPECT_DOUBLE_EQ(token["accessTokenExpiresIn"].get<double>(), 90.5);
    // Defaults() leaves this setting alone, so the value is the server's own default: 30 days, or
    // 2,592,000 s.
    EXPECT_DOUBLE_EQ(token["refreshTokenExpiresIn"].get<double>(), 30 * 24 * 3600.0);
    EXPECT_EQ(token["tokenType"], "Bearer");
    // Base64url carries 6 bits in each character, so 256 bits need 43 characters without padding
    // (42 would hold only 252).
    EXPECT_GE(token["refreshToken"].get<std::string>().size(), 43u);  // 256 bits in base64url

    // Using the access token is what proves it works; the checks above look only at the shape of
    // the answer.
    auto play = server->Post("/api/games/playability", Position(2, Lat, Lon), AccessTokenOf(login));
    EXPECT_EQ(play.status, 200);
    // Comparing the raw text pins member order and spacing too, which a comparison of parsed JSON
    // would let pass.
    EXPECT_EQ(play.body, R"({"canPlay":true,"gameType":2})");
}

// The client's request configurations are designer data; if one drifts from
// the routes here, the client fails in the field, so check them together.
TEST_P(Contract, TheClientsRequestConfigurationsReachTheirEndpoints) {
    auto token = AccessTokenOf(server->CreateAndLogin("ala"));
    int checked = 0;
    for (const auto& file :
         std::filesystem::directory_iterator(std::filesystem::path(MARKERPLAY_SOURCE_DIR) / "content/config/requests")) {
        std::ifstream in(file.path());
        auto config = json::parse(in);
        if (config["isImageRequest"].get<bool>()) continue;
        auto endpoint = config["endpoint"].get<std::string>();
        // The method by name, or by its number (POST is 0).
        const bool post = config["requestMethod"] == "POST" || config["requestMethod"] == 0;
        // POST endpoints get an empty object, which lacks the fields many of them need. The checks
        // below therefore ask only whether the route exists with this method, not whether the
        // request succeeds.
        auto send = [&](const std::string& withToken) {
            return post ? server->Post(endpoint, "{}", withToken) : server->Get(endpoint, withToken);
        };
        auto authorized = send(token);
        EXPECT_NE(authorized.status, 404) << file.path();
        EXPECT_NE(authorized.status, 405) << file.path();
        auto anonymous = send("");
        if (config["isAuthorizationRequired"].get<bool>()) {
            EXPECT_EQ(anonymous.status, 401) << file.path();
        } else {
            // An open endpoint may still refuse the empty object for other reasons, so the only
            // answer ruled out is the one about a missing or bad token.
            EXPECT_NE(anonymous.Error(), "invalid_token") << file.path();
        }
        ++checked;
    }
    // An empty folder, or one with nothing but image requests, would pass the loop without a
    // single check; the minimum turns that into a failure.
    EXPECT_GE(checked, 7);
}

TEST_P(Contract, UnknownLoginAndWrongPasswordGetTheSameAnswer) {
    server->CreateAndLogin("ala");
    auto wrong = server->Post("/api/login", R"({"login":"ala","password":"wrong one"})");
    auto unknown = server->Post("/api/login", R"({"login":"ola","password":"wrong one"})");
    EXPECT_EQ(wrong.status, 401);
    EXPECT_EQ(wrong.Error(), "invalid_credentials");
    // The whole bodies are compared, since a difference in wording would tell a caller which
    // logins exist even with equal status codes.
    EXPECT_EQ(wrong.body, unknown.body);
}

TEST_P(Contract, RepeatedFailuresLockTheLoginForAddressesItWasNeverUsedFrom) {
    server->Administer().AddUser("ala", "correct horse");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(server->Post("/api/login", R"({"login":"ala","password":"wrong one"})").status, 401);
    // The password is right this time, so the 429 shows that the limit is applied whatever the
    // password: three failures were allowed and the fourth attempt is turned away.
    auto limited = server->Post("/api/login", R"({"login":"ala","password":"correct horse"})");
    EXPECT_EQ(limited.status, 429);
    EXPECT_EQ(limited.Error(), "rate_limited");
    // Moves the server's test clock without real waiting; after 301 s the earlier failures no
    // longer block the login.
    server->Time().AdvanceMs(301 * 1000);
    EXPECT_EQ(server->Post("/api/login", R"({"login":"ala","password":"correct horse"})").status, 200);
    // This address has logged in to the login now: further failures from
    // elsewhere (all tests share one address, so none here) cannot lock it out.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(server->Post("/api/login", R"({"login":"ala","password":"wrong one"})").status, 401);
    EXPECT_EQ(server->Post("/api/login", R"({"login":"ala","password":"correct horse"})").status, 200);
}

// The limit has to hold while attempts overlap. If a failure were counted only after its password
// had been checked, several threads could pass the limit together and more than three would see
// 401.
TEST_P(Contract, SimultaneousWrongPasswordsGetNoMoreTriesThanTheLimit) {
    server->Administer().AddUser("ala", "correct horse");
    std::atomic<int> refused{0}, limited{0};
    std::vector<std::thread> attempts;
    for (int i = 0; i < 12; ++i)
        attempts.emplace_back([&] {
            // Each thread has its own client, so the requests travel on separate connections and
            // really overlap.
            httplib::Client client(server->BaseUrl());
            auto reply = client.Post("/api/login", R"({"login":"ala","password":"wrong one"})", "application/json");
            // A request that got no answer at all has a null reply and is counted in neither
            // total, so a dropped connection also breaks the exact sums of 3 and 9 below.
            if (reply && reply->status == 401) ++refused;
            if (reply && reply->status == 429) ++limited;
        });
    for (auto& attempt : attempts) attempt.join();
    EXPECT_EQ(refused, 3);
    EXPECT_EQ(limited, 9);
}

TEST_P(Contract, LoginsBeyondTheHashQueueAreToldToComeBackWhileGamesGoOn) {
    auto settings = Defaults();
    // With one hash running and two logins waiting, ten logins sent at once overflow the queue.
    // The limit for each address is raised so that none of them is turned away with 429 instead.
    settings.hashMemoryMiB = 64;  // one hash at a time
    settings.loginQueueLength = 2;
    settings.loginAttemptsPerAddress = 1000;
    server = Start(settings);
    server->AddLocationsAt(Lat, Lon);
    auto token = AccessTokenOf(server->CreateAndLogin("ala"));
    std::atomic<int> refused{0}, busy{0}, retryAfter{0};
    std::vector<std::thread> logins;
    // `i` is captured by value because the loop changes it while the threads run. Every login name
    // is different, so the limit of three failures for each login does not come into play either.
    for (int i = 0; i < 10; ++i)
        logins.emplace_back([&, i] {
            httplib::Client client(server->BaseUrl());
            // The raw strings are cut around the number: for i = 3 the body is
            // {"login":"user3","password":"x"}.
            auto body = R"({"login":"user)" + std::to_string(i) + R"(","password":"x"})";
            auto reply = client.Post("/api/login", body, "application/json");
            if (reply && reply->status == 401) ++refused;
            if (reply && reply->status == 503 && reply->body.find("\"busy\"") != std::string::npos) ++busy;
            if (reply && reply->get_header_value("Retry-After") == "1") ++retryAfter;
        });
    // Games do not queue behind the logins.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // By now the logins have had time to fill the queue. If game requests waited behind them or
    // shared their limit, this one could get the busy answer.
    EXPECT_EQ(server->Post("/api/games/start", Position(2, Lat, Lon), token).status, 200);
    for (auto& login : logins) login.join();
    // How many logins find a place depends on timing, so only the sum is fixed. Each must end in
    // one of the two answers, with neither a hang nor a dropped connection.
    EXPECT_EQ(refused + busy, 10);
    EXPECT_GT(busy, 0);
    // Equality works both ways: every busy answer carries the header, and no 401 does.
    EXPECT_EQ(retryAfter, busy);
}

TEST_P(Contract, ConnectionsBeyondTheCapGetOneAnswerAndHealthStillAnswers) {
    auto settings = Defaults();
    settings.maxConnections = 2;
    server = Start(settings);
    std::vector<std::unique_ptr<httplib::Client>> held;
    for (int i = 0; i < 2; ++i) {
        // The clients are kept in `held` because destroying one closes its connection and would
        // free the place this test wants occupied.
        held.push_back(std::make_unique<httplib::Client>(server->BaseUrl()));
        held.back()->set_keep_alive(true);
        ASSERT_EQ(held.back()->Get("/api/version")->status, 200);
    }
    // This client does not keep its connection alive, so each of its requests opens a new one and
    // meets the cap afresh: the health check gets through and the version request is refused.
    httplib::Client extra(server->BaseUrl());
    auto health = extra.Get("/healthz");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 200);
    auto refused = extra.Get("/api/version");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 503);
    EXPECT_NE(refused->body.find("too_many_connections"), std::string::npos);
    held.clear();  // closing them frees their places
    // The server learns of the closed connections a little later, on its own threads, so the next
    // request must not come at once.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(extra.Get("/api/version")->status, 200);
}

TEST_P(Contract, AHugeLoginReachesTheLogOnlyAsAShortPrefix) {
    std::string login(10000, 'x');
    // The letter takes two bytes in UTF-8 and replaces bytes 60 and 61. A cut after 61 bytes would
    // leave half of it, which is invalid UTF-8 and would make the log line fail to parse.
    login.replace(60, 2, "ł");  // the cut must not split it
    // A line break copied unescaped into the log would split one entry in two, and neither half
    // would parse as JSON below.
    login[10] = '\n';
    EXPECT_EQ(server->Post("/api/login", json{{"login", login}, {"password", "wrong one"}}.dump()).status, 401);
    std::istringstream lines(server->ServerLog());
    int refusals = 0;
    for (std::string line; std::getline(lines, line);) {
        // The bound applies to every line of the log, so the 10,000-byte login may not appear in
        // full in some other entry either.
        EXPECT_LT(line.size(), 400u);
        // The third argument turns parse exceptions off; a bad line comes back as a discarded
        // value, so the next check can print it.
        auto fields = json::parse(line, nullptr, false);
        ASSERT_FALSE(fields.is_discarded()) << line;
        if (fields["event"] != "login_refused") continue;
        ++refusals;
        // The parsed value has its escapes undone, so it is compared with the original bytes,
        // including the real line break at position 10.
        EXPECT_TRUE(fields["login"].get<std::string>().starts_with(login.substr(0, 60)));
    }
    EXPECT_EQ(refusals, 1);
}

TEST_P(Contract, OneAddressCannotSprayManyLogins) {
    auto settings = Defaults();
    settings.loginAttemptsPerAddress = 2;
    server = Start(settings);
    EXPECT_EQ(server->Post("/api/login", R"({"login":"a1","password":"x"})").status, 401);
    EXPECT_EQ(server->Post("/api/login", R"({"login":"a2","password":"x"})").status, 401);
    // Each login has been tried only once, so the limit for a single login cannot be the cause:
    // with two attempts allowed for the address, the third is refused.
    EXPECT_EQ(server->Post("/api/login", R"({"login":"a3","password":"x"})").status, 429);
}

TEST_P(Contract, BadAccessTokensAreRefused) {
    server->AddLocationsAt(Lat, Lon);
    auto token = AccessTokenOf(server->CreateAndLogin("ala"));
    std::string tampered = token;
    // This is the third character after the first dot. Flipping its lowest bit always yields a
    // different character, J becoming K for example, while the length and the rest of the token
    // stay the same.
    tampered[tampered.find('.') + 3] ^= 1;  // a changed claim, signature kept
    auto otherServer = Start(Defaults());    // signs with its own random key
    auto foreign = AccessTokenOf(otherServer->CreateAndLogin("ala"));

    // Run twice, before and after the good token is accepted, because a remembered good token must
    // not help a bad one through. The list covers no token, text that is no token, a changed one,
    // one signed by another key and one with a character added.
    auto refused = [&] {
        for (const auto& bad : {std::string(), std::string("garbage"), tampered, foreign, token + "x"}) {
            auto reply = server->Post("/api/games/playability", Position(1, Lat, Lon), bad);
            EXPECT_EQ(reply.status, 401) << bad;
            EXPECT_EQ(reply.Error(), "invalid_token");
        }
    };
    refused();
    EXPECT_EQ(server->Post("/api/games/playability", Position(1, Lat, Lon), token).status, 200);
    // Once the good token has been seen, its near copies are still checked.
    refused();
    EXPECT_EQ(server->Post("/api/games/playability", Position(1, Lat, Lon), token).status, 200);
    // 91 s is past the token's life of 90.5 s, so the same token that has just worked is refused
    // for its age alone.
    server->Time().AdvanceMs(91 * 1000);
    EXPECT_EQ(server->Post("/api/games/playability", Position(1, Lat, Lon), token).status, 401);
}

// Walks one chain of tokens: the first is exchanged for the second, a quick repeat gives the
// second again, and a late repeat ends the whole chain. The order matters, since each step depends
// on what the earlier ones left on the server.
TEST_P(Contract, RefreshRotatesAndReuseRevokesTheFamily) {
    server->AddLocationsAt(Lat, Lon);
    auto login = server->CreateAndLogin("ala");
    auto first = RefreshTokenOf(login);

    auto refreshed = server->Post("/api/session/refresh", json{{"refreshToken", first}}.dump());
    ASSERT_EQ(refreshed.status, 200) << refreshed.body;
    auto body = refreshed.Json();
    EXPECT_EQ(body["userId"], login["userId"]);
    EXPECT_EQ(KeysInOrder(refreshed.body), (std::vector<std::string>{"userId", "sessionToken"}));
    auto second = body["sessionToken"]["refreshToken"].get<std::string>();
    EXPECT_NE(second, first);
    // The access token that came with the refresh is used once, as proof that it works.
    EXPECT_EQ(server->Post("/api/games/playability", Position(0, Lat, Lon),
                           body["sessionToken"]["accessToken"].get<std::string>())
                  .status,
              200);

    // Sent again at once (its answer lost, say): the same successor.
    auto again = server->Post("/api/session/refresh", json{{"refreshToken", first}}.dump());
    ASSERT_EQ(again.status, 200) << again.body;
    EXPECT_EQ(again.Json()["sessionToken"]["refreshToken"], second);

    // Eleven seconds is far less than the life of either refresh token, so the refusals that
    // follow cannot come from expiry.
    server->Time().AdvanceMs(11 * 1000);  // past the grace
    auto reused = server->Post("/api/session/refresh", json{{"refreshToken", first}}.dump());
    EXPECT_EQ(reused.status, 401);
    EXPECT_EQ(reused.Error(), "refresh_token_reused");
    // The second token was itself never used, yet it is refused too: the late reuse of the first
    // took it down. Its error is the general one, because only the first token was reused.
    auto successor = server->Post("/api/session/refresh", json{{"refreshToken", second}}.dump());
    EXPECT_EQ(successor.status, 401);
    EXPECT_EQ(successor.Error(), "invalid_token");
}

TEST_P(Contract, ParallelRefreshesOfOneTokenAllGetTheOneSuccessor) {
    auto first = RefreshTokenOf(server->CreateAndLogin("ala"));
    std::mutex mutex;
    // A set folds equal tokens into one entry, so its size is the number of different successors
    // handed out; twenty answers must leave exactly one.
    std::set<std::string> successors;
    std::atomic<int> refused{0};
    std::vector<std::thread> refreshes;
    for (int i = 0; i < 20; ++i)
        refreshes.emplace_back([&] {
            httplib::Client client(server->BaseUrl());
            auto reply = client.Post("/api/session/refresh", json{{"refreshToken", first}}.dump(), "application/json");
            // A missing answer counts as refused as well, so all twenty requests must come back
            // with 200.
            if (!reply || reply->status != 200) {
                ++refused;
                return;
            }
            // std::set does not allow concurrent inserts, so the threads take turns here; the
            // counter is atomic and needs no lock.
            std::lock_guard lock(mutex);
            successors.insert(json::parse(reply->body)["sessionToken"]["refreshToken"].get<std::string>());
        });
    for (auto& refresh : refreshes) refresh.join();
    EXPECT_EQ(refused, 0);
    ASSERT_EQ(successors.size(), 1u);
    // The successor is alive: it refreshes, and once it has, the first token
    // is reuse even within the grace.
    EXPECT_EQ(server->Post("/api/session/refresh", json{{"refreshToken", *successors.begin()}}.dump()).status, 200);
    EXPECT_EQ(server->Post("/api/session/refresh", json{{"refreshToken", first}}.dump()).Error(),
              "refresh_token_reused");
}

TEST_P(Contract, UnknownExpiredAndLoggedOutRefreshTokensAreRefused) {
    auto login = server->CreateAndLogin("ala");
    EXPECT_EQ(server->Post("/api/session/refresh", R"({"refreshToken":"nope"})").Error(), "invalid_token");

    // A second login of the same user gets its own refresh token. Logging that one out leaves the
    // first to be tested for expiry below.
    auto other = server->Post("/api/login", R"({"login":"ala","password":"correct horse"})").Json();
    // Logout takes the refresh token in its body and needs no access token. Success is 204, with
    // no content.
    EXPECT_EQ(server->Post("/api/session/logout", json{{"refreshToken", RefreshTokenOf(other)}}.dump()).status, 204);
    EXPECT_EQ(server->Post("/api/session/refresh", json{{"refreshToken", RefreshTokenOf(other)}}.dump()).status, 401);

    // One day past the 30-day default. The LL suffix is needed: the product is 2,678,400,000, more
    // than a 32-bit int can hold (2,147,483,647).
    server->Time().AdvanceMs(31LL * 24 * 3600 * 1000);
    EXPECT_EQ(server->Post("/api/session/refresh", json{{"refreshToken", RefreshTokenOf(login)}}.dump()).Error(),
              "invalid_token");
}

TEST_P(Contract, PlayabilityFollowsRadiusGameTypeAndActiveWindow) {
    // The active windows are built from the server's own clock, which tests can move, and not from
    // the system's.
    auto now = server->Time().NowMs();
    // All three locations share a centre and a radius of 100 m and differ in game type and window:
    // Memo is always active, Quiz starts in an hour, and Packages ended a millisecond ago.
    server->Administer().AddLocations({
        {{}, common::GameType::Memo, Lat, Lon, 100, {}, {}},
        {{}, common::GameType::Quiz, Lat, Lon, 100, now + 3600 * 1000, {}},
        {{}, common::GameType::Packages, Lat, Lon, 100, {}, now - 1},
    });
    server->RefreshLocations();
    auto token = AccessTokenOf(server->CreateAndLogin("ala"));
    // The second and third cases bracket the 100 m radius. The last three stand at the exact
    // centre, so only the game type or the window can make them unplayable.
    struct Case {
        int gameType;
        double lat, lon;
        bool canPlay;
    } cases[] = {
        {2, Lat, Lon, true},
        {2, Lat + 0.0008, Lon, true},    // about 89 m north
        {2, Lat + 0.0010, Lon, false},   // about 111 m north
        {0, Lat, Lon, false},            // no Simon Says here
        {1, Lat, Lon, false},            // not active yet
        {3, Lat, Lon, false},            // no longer active
    };
    for (const auto& c : cases) {
        auto reply = server->Post("/api/games/playability", Position(c.gameType, c.lat, c.lon), token);
        // A game that cannot be played here is a normal answer with canPlay false, not an error
        // status.
        ASSERT_EQ(reply.status, 200);
        EXPECT_EQ(reply.Json(), json({{"canPlay", c.canPlay}, {"gameType", c.gameType}}))
            << c.gameType << " at " << c.lat;
    }
}

TEST_P(Contract, MalformedPayloadsAreRefusedWithTheirReason) {
    auto token = AccessTokenOf(server->CreateAndLogin("ala"));
    // The bodies go from no JSON at all, through JSON of the wrong shape, to one wrong field at a
    // time: a missing longitude, an unknown type, a string, a fraction, coordinates out of range,
    // and last a string that is not valid UTF-8.
    const char* bodies[] = {
        "",
        "not json",
        "[1,2]",
        R"({"gameType":2,"latitude":52.2})",
        R"({"gameType":7,"latitude":52.2,"longitude":21.0})",
        R"({"gameType":"2","latitude":52.2,"longitude":21.0})",
        R"({"gameType":2.5,"latitude":52.2,"longitude":21.0})",
        R"({"gameType":2,"latitude":91,"longitude":21.0})",
        R"({"gameType":2,"latitude":52.2,"longitude":-180.5})",
        "{\"gameType\":2,\"latitude\":52.2,\"longitude\":21.0,\"x\":\"\xff\xfe\"}",
    };
    std::vector<std::string> all(std::begin(bodies), std::end(bodies));
    all.push_back(std::string(60000, '['));  // deep nesting must not exhaust the stack
    // The brackets are balanced and sit in a member the request does not use, so the depth itself
    // is what gets refused. Both deep bodies are about 60,000 bytes, below the size that is
    // answered with 413.
    all.push_back(R"({"gameType":2,"latitude":52.2,"longitude":21.0,"x":)" + std::string(30000, '[') +
                  std::string(30000, ']') + "}");
    for (const auto& body : all) {
        auto reply = server->Post("/api/games/playability", body, token);
        // Only the first 80 characters are printed on failure, to keep the deep bodies out of the
        // test output.
        EXPECT_EQ(reply.status, 400) << body.substr(0, 80);
        EXPECT_EQ(reply.Error(), "malformed_request") << body.substr(0, 80);
    }
    EXPECT_EQ(server->Post("/api/login", R"({"login":5,"password":"x"})").Error(), "malformed_request");
    // 3,000,000,000 does not fit a 32-bit int. It must be refused as malformed, and not wrap round
    // to a negative score that would be reported as out of range.
    EXPECT_EQ(server->Post("/api/games/result", R"({"gameId":"a","playTime":1,"score":3000000000})", token).Error(),
              "malformed_request");
}

TEST_P(Contract, OversizedBodiesUnknownPathsAndWrongMethodsGetJsonErrors) {
    // 71,680 bytes that are not JSON either: the answer is 413 and not 400, so size is judged
    // before content.
    auto big = server->Post("/api/login", std::string(70 * 1024, 'x'));
    EXPECT_EQ(big.status, 413);
    EXPECT_EQ(big.Error(), "payload_too_large");
    auto missing = server->Get("/api/nothing");
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.Error(), "not_found");
    // The path exists but takes only POST, hence 405 where an unknown path gets 404.
    auto method = server->Get("/api/login");
    EXPECT_EQ(method.status, 405);
    EXPECT_EQ(method.Error(), "method_not_allowed");
}

TEST_P(Contract, UnreadableRequestsAreRefusedAndLargeBodiesNeedNoWait) {
    // Sent as raw bytes, since an HTTP client would not write such requests. The last one
    // announces 99,999,999 bytes and sends none, so the server has to refuse it from the headers
    // alone.
    for (const char* bytes : {"GARBAGE\r\n\r\n", "GET /healthz HTTP/1.1\r\nContent-Length: x\r\n\r\n",
                              "POST /api/login HTTP/1.1\r\nContent-Length: 99999999\r\n\r\n"}) {
        auto answer = server->Raw(bytes);
        EXPECT_TRUE(answer.starts_with("HTTP/1.1 400") || answer.starts_with("HTTP/1.1 413")) << bytes << answer;
        EXPECT_NE(answer.find(R"("error":)"), std::string::npos) << answer;
    }
    // Built only for its length, 27 + 3000 + 2 = 3029 bytes. The body is never sent, so the server
    // must give its interim answer on the headers, without waiting for it.
    std::string body = R"({"login":"ala","password":")" + std::string(3000, 'x') + R"("})";
    auto answer = server->Raw("POST /api/login HTTP/1.1\r\nHost: x\r\nConnection: close\r\nExpect: 100-continue\r\n"
                              "Content-Type: application/json\r\nContent-Length: " +
                              std::to_string(body.size()) + "\r\n\r\n",
                              "\r\n\r\n");
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 100 Continue")) << answer;
}

TEST_P(Contract, StartingAGameChecksThePositionAndGivesAnUnguessableId) {
    server->AddLocationsAt(Lat, Lon);
    auto token = AccessTokenOf(server->CreateAndLogin("ala"));
    auto started = server->Post("/api/games/start", Position(3, Lat, Lon), token);
    ASSERT_EQ(started.status, 200);
    EXPECT_EQ(KeysInOrder(started.body), (std::vector<std::string>{"gameId", "gameType"}));
    // regex_match has to cover the whole string, so the id is exactly 32 lowercase hex digits,
    // which is 128 bits.
    EXPECT_TRUE(std::regex_match(started.Json()["gameId"].get<std::string>(), std::regex("[0-9a-f]{32}")));
    EXPECT_EQ(started.Json()["gameType"], 3);
    EXPECT_NE(StartGame(token, 3), started.Json()["gameId"]);

    // One degree of latitude is about 111 km. Where the playability check would answer 200 with
    // canPlay false, starting a game there is an error.
    auto far = server->Post("/api/games/start", Position(3, Lat + 1, Lon), token);
    EXPECT_EQ(far.status, 403);
    EXPECT_EQ(far.Error(), "not_playable_here");
}

TEST_P(Contract, AResultIsStoredOnceAndAnIdenticalResendSucceeds) {
    server->AddLocationsAt(Lat, Lon);
    auto token = AccessTokenOf(server->CreateAndLogin("ala"));
    auto gameId = StartGame(token);
    // The many decimals matter: a storage engine that rounded the play time would take the
    // identical resend for a changed result and answer 409.
    EXPECT_EQ(server->Post("/api/games/result", Result(gameId, 95.123456789, 40), token).status, 200);
    EXPECT_EQ(server->Post("/api/games/result", Result(gameId, 95.123456789, 40), token).status, 200);
    // One point more is enough to conflict. The stored result must stay as it was, since the
    // original is sent again after the hour and still succeeds.
    auto changed = server->Post("/api/games/result", Result(gameId, 95.123456789, 41), token);
    EXPECT_EQ(changed.status, 409);
    EXPECT_EQ(changed.Error(), "result_conflict");

    // A resend long after the window still gets the answer the lost one had.
    server->Time().AdvanceMs(3600 * 1000);
    // The hour has also outlived the 90.5 s access token, so a new login is needed before the
    // resend can be judged at all.
    token = AccessTokenOf(server->Post("/api/login", R"({"login":"ala","password":"correct horse"})").Json());
    EXPECT_EQ(server->Post("/api/games/result", Result(gameId, 95.123456789, 40), token).status, 200);
}

TEST_P(Contract, ResultsAreAcceptedOnlyFromTheStarterInTimeAndInBounds) {
    auto settings = Defaults();
    // The score bounds are indexed by game type. With 0 to 120 for Memo, 121 and -1 below are the
    // nearest values outside.
    settings.scores[static_cast<std::size_t>(common::GameType::Memo)] = {0, 120};
    server = Start(settings);
    server->AddLocationsAt(Lat, Lon);
    auto ala = AccessTokenOf(server->CreateAndLogin("ala"));
    auto ola = AccessTokenOf(server->CreateAndLogin("ola"));
    auto gameId = StartGame(ala);

    // Another player's game and a game that does not exist get the same 404, so the answer does
    // not reveal that an id is in use. The other cases come from the right player and break a
    // single bound each.
    struct Case {
        std::string token, gameId;
        double playTime;
        int score;
        int status;
        const char* error;
    } cases[] = {
        {ola, gameId, 10, 10, 404, "not_found"},
        {ala, "0123456789abcdef0123456789abcdef", 10, 10, 404, "not_found"},
        {ala, gameId, -0.5, 10, 400, "result_out_of_range"},
        {ala, gameId, 210.5, 10, 400, "result_out_of_range"},
        {ala, gameId, 10, 121, 400, "result_out_of_range"},
        {ala, gameId, 10, -1, 400, "result_out_of_range"},
    };
    for (const auto& c : cases) {
        auto reply = server->Post("/api/games/result", Result(c.gameId, c.playTime, c.score), c.token);
        EXPECT_EQ(reply.status, c.status) << c.playTime << " " << c.score;
        EXPECT_EQ(reply.Error(), c.error);
    }
    // Both values sit exactly on their upper limits, so the bounds are inclusive. This also shows
    // that none of the refused reports above was stored or closed the game, or a differing result
    // would get 409.
    EXPECT_EQ(server->Post("/api/games/result", Result(gameId, 210, 120), ala).status, 200);

    auto late = StartGame(ala);
    // Moves the clock 331 s after the start. The result sent next is within all bounds and comes
    // from the starter, so only its lateness can be the reason for refusal.
    server->Time().AdvanceMs((120 + 180 + 30 + 1) * 1000);
    // The access token expired along the way; without a new login the answer would be 401 and the
    // window would not be tested.
    ala = AccessTokenOf(server->Post("/api/login", R"({"login":"ala","password":"correct horse"})").Json());
    auto reply = server->Post("/api/games/result", Result(late, 100, 10), ala);
    EXPECT_EQ(reply.status, 403);
    EXPECT_EQ(reply.Error(), "result_window_closed");
}

TEST_P(Contract, ResultsGrantRewardsWhoseIconsAreServed) {
    server->AddLocationsAt(Lat, Lon);
    std::filesystem::create_directories(server->DataDir() / "icons");
    std::ofstream(server->DataDir() / "icons" / "gold-cup.png", std::ios::binary) << "\x89PNG fake";
    // A score of 70 reaches the first Memo rule (50) but not the second (100), and the Quiz rule
    // is for another game, so exactly one reward is due.
    server->Administer().AddRewardRule({{}, common::GameType::Memo, 50, "Złoty puchar", "gold-cup.png"});
    server->Administer().AddRewardRule({{}, common::GameType::Memo, 100, "Diament", "gold-cup.png"});
    server->Administer().AddRewardRule({{}, common::GameType::Quiz, 1, "Quiz", "gold-cup.png"});
    auto ala = AccessTokenOf(server->CreateAndLogin("ala"));
    auto ola = AccessTokenOf(server->CreateAndLogin("ola"));

    EXPECT_EQ(server->Get("/api/rewards", ala).body, R"({"rewards":[]})");
    ASSERT_EQ(server->Post("/api/games/result", Result(StartGame(ala), 60, 70), ala).status, 200);

    auto rewards = server->Get("/api/rewards", ala);
    ASSERT_EQ(rewards.status, 200);
    auto list = rewards.Json()["rewards"];
    ASSERT_EQ(list.size(), 1u);
    // The reward sits inside an array, which KeysInOrder cannot reach by name. It is cut out with
    // ordered_json and written back as text, which keeps the server's order.
    EXPECT_EQ(KeysInOrder(nlohmann::ordered_json::parse(rewards.body)["rewards"][0].dump()),
              (std::vector<std::string>{"id", "name", "wonDate", "imageUrl"}));
    EXPECT_EQ(list[0]["name"], "Złoty puchar");
    EXPECT_TRUE(std::regex_match(list[0]["wonDate"].get<std::string>(),
                                 std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d)")));
    EXPECT_EQ(list[0]["imageUrl"], "/icons/gold-cup.png");
    EXPECT_EQ(server->Get("/api/rewards", ola).Json()["rewards"].size(), 0u);
    EXPECT_EQ(server->Get("/api/rewards").status, 401);

    // Fetched from the address the reward gave and without a token, unlike the reward list itself.
    auto icon = server->Get(list[0]["imageUrl"].get<std::string>());
    EXPECT_EQ(icon.status, 200);
    EXPECT_EQ(icon.contentType, "image/png");
    EXPECT_EQ(icon.body, "\x89PNG fake");
}

TEST_P(Contract, IconPathsCannotLeaveTheIconsFolder) {
    // The folder has to exist, or every path below would get 404 simply because there was nothing
    // to serve from.
    std::filesystem::create_directories(server->DataDir() / "icons");
    // The climb out of the folder is written plainly, with an encoded slash, and with encoded dots
    // as well, since decoding at the wrong moment could let one of them through. The others name a
    // file without the image ending, a missing icon, an ending with no name, and an encoded NUL
    // before the ending.
    for (const char* path : {"/icons/../signing.key", "/icons/..%2Fsigning.key", "/icons/%2e%2e%2fsigning.key",
                             "/icons/..%2F..%2Fetc%2Fpasswd", "/icons/signing.key", "/icons/missing.png",
                             "/icons/.png", "/icons/%00.png"}) {
        auto reply = server->Get(path);
        EXPECT_EQ(reply.status, 404) << path;
        EXPECT_EQ(reply.body.find(std::string("\n")), std::string::npos) << path;  // not the key file's line
    }
}

TEST_P(Contract, SqlMetacharactersAreJustText) {
    server->AddLocationsAt(Lat, Lon);
    // Holds a closing quote and bracket, a second statement, a comment mark, a double quote, a
    // backslash and the LIKE wildcards % and _. Pasted into a statement as it stands, it would
    // change the statement's meaning.
    const std::string nasty = "x'); DROP TABLE users; --\"\\%_";
    auto login = server->CreateAndLogin(nasty, "p' OR '1'='1");
    auto token = AccessTokenOf(login);
    EXPECT_EQ(server->Post("/api/login", json{{"login", nasty}, {"password", "' OR '1'='1"}}.dump()).status, 401);
    EXPECT_EQ(server->Post("/api/login", json{{"login", "' OR '1'='1"}, {"password", "x"}}.dump()).status, 401);
    EXPECT_EQ(server->Post("/api/session/refresh", json{{"refreshToken", "' OR '1'='1"}}.dump()).status, 401);
    // The game id is compared as text and found nowhere, so the answer is 404, not a storage
    // error.
    EXPECT_EQ(server->Post("/api/games/result", Result("' OR '1'='1", 1, 1), token).status, 404);
    server->Administer().AddRewardRule({{}, common::GameType::Memo, 0, "O'Brien %_;--", "gold-cup.png"});
    ASSERT_EQ(server->Post("/api/games/result", Result(StartGame(token), 1, 1), token).status, 200);
    EXPECT_EQ(server->Get("/api/rewards", token).Json()["rewards"][0]["name"], "O'Brien %_;--");
    // Done last on purpose: the user can still log in with the exact login and password, so no
    // statement along the way removed or altered the users.
    EXPECT_EQ(server->Post("/api/login", json{{"login", nasty}, {"password", "p' OR '1'='1"}}.dump()).status, 200);
}

// HTTP details that do not depend on the storage engine.
class Http : public ::testing::Test {
protected:
    // Starts with the server's default settings, not those of Contract::Defaults(). Tests that
    // need others replace it.
    std::unique_ptr<TestServer> server = std::make_unique<TestServer>(Backend::Sqlite);
};

TEST_F(Http, HeadAnswersHeadersOnlySoAKeptAliveConnectionStaysInStep) {
    // The body of a plain GET gives the length that the HEAD answer must announce without sending
    // it.
    const std::string version = server->Get("/api/version").body;
    // Both requests go out together on one connection. Any body after the HEAD answer would land
    // in front of the second status line and be read as the start of the next answer.
    auto answer = server->Raw("HEAD /api/version HTTP/1.1\r\nHost: x\r\n\r\n"
                              "GET /healthz HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    auto end = answer.find("\r\n\r\n");
    ASSERT_NE(end, std::string::npos) << answer;
    // The four added characters keep the blank line with the head, so `rest` begins exactly where
    // the second answer should.
    const std::string head = answer.substr(0, end + 4), rest = answer.substr(end + 4);
    EXPECT_TRUE(head.starts_with("HTTP/1.1 200")) << head;
    EXPECT_NE(head.find("Content-Length: " + std::to_string(version.size()) + "\r\n"), std::string::npos) << head;
    EXPECT_TRUE(rest.starts_with("HTTP/1.1 200")) << "the HEAD answer carried a body: " << rest;
    EXPECT_TRUE(rest.ends_with(R"({"status":"ok"})")) << rest;
}

TEST_F(Http, AnswersKeepOrCloseTheConnectionAsTheRequestsVersionAndHeaderSay) {
    const std::string health = "GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n";
    const std::string healthOld = "GET /healthz HTTP/1.0\r\n\r\n";
    const std::string closing = "GET /healthz HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
    // By default HTTP/1.1 keeps the connection and HTTP/1.0 closes it, so in the second case the
    // request after the old one goes unanswered. The third asks an HTTP/1.0 connection to stay,
    // and the fourth checks that a bodiless 204 leaves the next answer where a client expects it.
    const struct {
        std::string bytes;
        int answers;                     // before the server closes; the requests sent are always two
        std::vector<std::string> heads;  // one text each answer's head holds, in order
    } cases[] = {
        {health + closing, 2, {"HTTP/1.1 200 OK\r\n", "\r\nConnection: close\r\n"}},
        {healthOld + health, 1, {"HTTP/1.0 200 OK\r\n"}},
        {"GET /healthz HTTP/1.0\r\nConnection: keep-alive\r\n\r\n" + closing,
         2,
         {"\r\nConnection: keep-alive\r\n", "\r\nConnection: close\r\n"}},
        {"POST /api/session/logout HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nContent-Length: 20\r\n\r\n"
         "{\"refreshToken\":\"x\"}" +
             closing,
         2,
         {"HTTP/1.1 204 No Content\r\n", "HTTP/1.1 200 OK\r\n"}},
    };
    for (const auto& [bytes, answers, heads] : cases) {
        const auto answer = server->Raw(bytes);
        std::vector<std::string> got;
        // Splits the stream into heads by their version text. Each piece runs through the line
        // break of its last header, so a pattern such as "\r\nConnection: close\r\n" matches
        // wherever the header stands. The ++at steps past the match so that it is not found again.
        for (std::size_t at = 0; (at = answer.find("HTTP/1.", at)) != std::string::npos; ++at)
            got.push_back(answer.substr(at, answer.find("\r\n\r\n", at) + 2 - at));
        // This must stop the test when the count is wrong, because the lines below index `got`
        // without checking.
        ASSERT_EQ(got.size(), static_cast<std::size_t>(answers)) << bytes << "\n---\n" << answer;
        for (std::size_t i = 0; i < heads.size(); ++i) EXPECT_NE(got[i].find(heads[i]), std::string::npos) << got[i];
        // A kept connection is never told it closes, a closed one never told it stays.
        EXPECT_EQ(got[0].find("Connection: close"), std::string::npos) << got[0];
        // An HTTP/1.0 answer that ends the connection must not promise to keep it; in the other
        // HTTP/1.0 case the header is required.
        if (got[0].starts_with("HTTP/1.0") && answers == 1) {
            EXPECT_EQ(got[0].find("Connection: keep-alive"), std::string::npos) << got[0];
        }
        // A 204 has no body, and HTTP does not allow it a Content-Length, not even zero.
        if (got[0].starts_with("HTTP/1.1 204")) {
            EXPECT_EQ(got[0].find("Content-Length"), std::string::npos) << got[0];
        }
    }
}

TEST_F(Http, AnswersCarryTheHeadersTheirStatusCallsFor) {
    auto wrongMethod = server->Get("/api/login");
    EXPECT_EQ(wrongMethod.status, 405);
    EXPECT_EQ(wrongMethod.Header("Allow"), "POST");
    // HEAD is listed beside GET even though the route is known as a GET route, since it answers
    // both.
    EXPECT_EQ(server->Post("/api/version", "{}").Header("Allow"), "GET, HEAD");

    // Three ways to get a 401: no token, a forged one, and a failed login. All of them must name
    // the scheme to use.
    for (const auto& unauthorized : {server->Get("/api/rewards"), server->Get("/api/rewards", "forged"),
                                     server->Post("/api/login", R"({"login":"nobody","password":"whatever1"})")}) {
        EXPECT_EQ(unauthorized.status, 401);
        EXPECT_EQ(unauthorized.Header("WWW-Authenticate"), "Bearer");
    }

    auto login = server->CreateAndLogin("ala");
    auto again = server->Post("/api/login", R"({"login":"ala","password":"correct horse"})");
    auto refreshed = server->Post("/api/session/refresh", json{{"refreshToken", RefreshTokenOf(login)}}.dump());
    // Both answers carry tokens, so no cache on the way may keep them.
    for (const auto& tokens : {again, refreshed}) {
        EXPECT_EQ(tokens.status, 200);
        EXPECT_EQ(tokens.Header("Cache-Control"), "no-store");
    }

    // Every number has a fixed width, so a day or hour without its leading zero fails. So do a
    // time zone other than GMT and local day or month names.
    const std::regex imfFixdate(R"((Mon|Tue|Wed|Thu|Fri|Sat|Sun), \d\d (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) )"
                                R"(\d{4} \d\d:\d\d:\d\d GMT)");
    for (const auto& any : {wrongMethod, again, server->Get("/healthz"), server->Get("/icons/none.png")})
        EXPECT_TRUE(std::regex_match(any.Header("Date"), imfFixdate)) << any.Header("Date");
}

TEST_F(Http, ASlowClientIsDisconnectedAfterTheHeaderOrBodyTimeOut) {
    Settings settings;
    settings.headerTimeoutSeconds = 0.2;
    settings.bodyTimeoutSeconds = 0.2;
    server = std::make_unique<TestServer>(Backend::Sqlite, settings);
    // The first request stops before the blank line that ends its headers. The second completes
    // them and promises 40 bytes of body but sends four, so it runs into the other time-out.
    for (const char* stalled : {"GET /healthz HTTP/1.1\r\nHost: x\r\n",
                                "POST /api/login HTTP/1.1\r\nHost: x\r\nContent-Length: 40\r\n\r\n{\"lo"}) {
        const auto started = std::chrono::steady_clock::now();
        // Nothing at all is expected back: the connection is closed without an error answer.
        EXPECT_EQ(server->Raw(stalled), "");
        // Raw gives up by itself after 5 s; the server must close well before.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3)) << stalled;
    }
    // The same short time-outs still apply here, so they must not cut off a complete request, and
    // the stalled clients must leave the server able to serve.
    EXPECT_TRUE(server->Raw("GET /healthz HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n").starts_with("HTTP/1.1 200"));
}

TEST_F(Http, TheAccessLogHasOneLinePerRequestAndNoSecrets) {
    auto login = server->CreateAndLogin("ala", "secret password");
    const auto access = AccessTokenOf(login), refresh = RefreshTokenOf(login);
    auto rewards = server->Get("/api/rewards", access);
    server->Post("/api/session/refresh", json{{"refreshToken", refresh}}.dump());
    server->Get("/icons/gold-cup.png");
    // The path matches no route and has a query. The log must show an empty route and the path
    // without the query, where a token might stand.
    server->Get("/nowhere?token=x");

    auto lines = server->AccessLog();
    ASSERT_EQ(lines.size(), 5u);
    const std::vector<std::tuple<std::string, std::string, int>> expected = {
        {"POST", "/api/login", 200}, {"GET", "/api/rewards", 200}, {"POST", "/api/session/refresh", 200},
        {"GET", "/icons/<name>.png", 404}, {"GET", "", 404}};
    // Ids are collected into a set, so a repeated one would make it smaller than the number of
    // lines.
    std::set<std::string> ids;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto& line = lines[i];
        EXPECT_EQ(line["event"], "request");
        EXPECT_EQ(std::make_tuple(line["method"].get<std::string>(), line["route"].get<std::string>(),
                                  line["status"].get<int>()),
                  expected[i]);
        EXPECT_TRUE(line["durationMs"].is_number()) << line;
        ids.insert(line["requestId"].get<std::string>());
    }
    EXPECT_EQ(lines[3]["path"], "/icons/gold-cup.png");
    EXPECT_EQ(lines[4]["path"], "/nowhere");
    EXPECT_EQ(ids.size(), lines.size());
    // The id sent to the client is the one in the log, which lets a reported answer be traced to
    // its line.
    EXPECT_TRUE(ids.contains(rewards.Header("X-Request-Id")));

    // Read as plain text instead of parsed lines, so a secret is found wherever it stands, even in
    // a field the checks above do not know. The name "refreshToken" stands for any request body
    // that was logged whole.
    std::ifstream in(server->DataDir() / "access.log");
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    for (const auto& secret : {access, refresh, std::string("secret password"), std::string("refreshToken")})
        EXPECT_EQ(text.find(secret), std::string::npos) << secret;
}

// The slow-request lines of `log` for `path`, parsed.
std::vector<json> SlowRequests(const std::string& log, const std::string& path) {
    std::vector<json> found;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        auto fields = json::parse(line, nullptr, false);
        // Lines that are not JSON are skipped. `fields` is not const, so asking for a member that
        // an entry lacks gives null, which matches nothing.
        if (!fields.is_discarded() && fields["event"] == "slow_request" && fields["path"] == path)
            found.push_back(fields);
    }
    return found;
}

TEST_F(Http, ASlowAnswerIsLoggedWithWhereItsTimeWent) {
    // The default threshold of a second keeps quick answers out of the log.
    server->AddLocationsAt(Lat, Lon);
    auto token = AccessTokenOf(server->CreateAndLogin("ala"));
    EXPECT_EQ(server->Post("/api/games/start", Position(2, Lat, Lon), token).status, 200);
    EXPECT_TRUE(SlowRequests(server->ServerLog(), "/api/games/start").empty());

    Settings settings;
    // A billionth of a second makes every answer slow enough to be logged, so the test needs no
    // artificial delay.
    settings.slowRequestSeconds = 1e-9;
    server = std::make_unique<TestServer>(Backend::Sqlite, settings);
    // The replacement server needs its own location and user; the earlier token belongs to the
    // server just destroyed.
    server->AddLocationsAt(Lat, Lon);
    token = AccessTokenOf(server->CreateAndLogin("ala"));
    auto started = server->Post("/api/games/start", Position(2, Lat, Lon), token);
    ASSERT_EQ(started.status, 200);
    EXPECT_EQ(server->Post("/api/games/playability", Position(2, Lat, Lon), token).status, 200);
    // Logged once the answer has left, so possibly a moment after it arrived.
    std::vector<json> start, playability;
    // Polls for at most 200 rounds of 10 ms, about two seconds, and stops once both entries are
    // there. The log is read once each round, so both searches see the same text.
    for (int i = 0; i < 200 && (start.empty() || playability.empty()); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const auto log = server->ServerLog();
        start = SlowRequests(log, "/api/games/start");
        playability = SlowRequests(log, "/api/games/playability");
    }
    ASSERT_EQ(start.size(), 1u) << server->ServerLog();
    ASSERT_EQ(playability.size(), 1u);
    EXPECT_EQ(start[0]["requestId"], started.Header("X-Request-Id"));
    EXPECT_EQ(start[0]["status"], 200);
    EXPECT_GE(start[0]["batch"].get<int>(), 1);

    // Starting a game is a write, so its answer passes through the three store stages and is
    // handled only after the store has synced. A playability check has none of them: it is
    // answered without the store.
    const std::vector<std::string> written = {"body",        "handler", "storeQueued", "storeCommitting",
                                              "storeSynced", "handled", "replying",    "written"};
    const std::vector<std::string> answeredOnTheLoop = {"body", "handler", "handled", "replying", "written"};
    for (const auto& [line, expected] : {std::pair{start[0], written}, std::pair{playability[0], answeredOnTheLoop}}) {
        std::vector<std::string> names;
        // Each stage is a name with a time. The times are measured from one common start and are
        // not the lengths of the stages, so they may never fall, and the last may not exceed the
        // total in "ms".
        double previous = 0;
        for (const auto& stage : line["stages"]) {
            names.push_back(stage[0]);
            EXPECT_GE(stage[1].get<double>(), previous) << line;
            previous = stage[1];
        }
        EXPECT_EQ(names, expected) << line;
        EXPECT_LE(previous, line["ms"].get<double>());
    }
}

TEST_F(Http, TheAccessLogCanBeTurnedOff) {
    Settings settings;
    settings.accessLog = "off";
    server = std::make_unique<TestServer>(Backend::Sqlite, settings);
    // A request has to be served first; otherwise the missing file would prove nothing.
    EXPECT_EQ(server->Get("/healthz").status, 200);
    EXPECT_FALSE(std::filesystem::exists(server->DataDir() / "access.log"));
}

// Runs one statement on the PostgreSQL cluster that holds `databaseUrl`'s
// database, from outside the server, as an operator or an outage would.
void OnTheCluster(const std::string& databaseUrl, const std::string& sql) {
    const std::size_t start = databaseUrl.find("///") + 3;
    const std::string maintenance =
        databaseUrl.substr(0, start) + "postgres" + databaseUrl.substr(databaseUrl.find('?'));
    // A failed connection needs no check of its own: the statement then fails as well, and the
    // message below tells why.
    PGconn* connection = PQconnectdb(maintenance.c_str());
    PGresult* result = PQexec(connection, sql.c_str());
    // ALTER DATABASE reports success as a finished command and SELECT as returned rows, so either
    // counts.
    const bool done = PQresultStatus(result) == PGRES_COMMAND_OK || PQresultStatus(result) == PGRES_TUPLES_OK;
    // Copied into a string because the text belongs to the connection and is gone after PQfinish.
    const std::string message = PQerrorMessage(connection);
    PQclear(result);
    PQfinish(connection);
    // Placed after the clean-up because a failed ASSERT returns at once. It leaves only this
    // function, so the calling test goes on and reports its own failures too.
    ASSERT_TRUE(done) << sql << ": " << message;
}

// The store going away mid-run is the documented 503 with a time to come
// back, on every lane (logins, reads, writes), and the server serves again
// once the store is back, without a restart.
TEST(StorageOutage, RequestsWhileTheStoreIsGoneAreToldToComeBackAndWorkAfterwards) {
    TestServer server(Backend::Postgres);
    server.AddLocationsAt(Lat, Lon);
    const std::string token = AccessTokenOf(server.CreateAndLogin("ala"));
    // Shows that the read works beforehand, so the 503 below can only come from the outage.
    ASSERT_EQ(server.Get("/api/rewards", token).status, 200);

    const std::string url = server.DatabaseUrl();
    const std::string name = url.substr(url.find("///") + 3, url.find('?') - url.find("///") - 3);
    // New connections are forbidden before the open ones are ended. In the other order the server
    // could reconnect in between and carry on as if nothing had happened.
    OnTheCluster(url, "ALTER DATABASE " + name + " ALLOW_CONNECTIONS false");
    OnTheCluster(url, "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = '" + name + "'");

    const std::string login = R"({"login":"ala","password":"correct horse"})";
    // All three requests are sent while the list is built, before the first check, and the token
    // is still good, so a 401 cannot hide the storage error.
    for (const Reply& reply : {server.Post("/api/login", login), server.Get("/api/rewards", token),
                               server.Post("/api/games/start", Position(2, Lat, Lon), token)}) {
        EXPECT_EQ(reply.status, 503) << reply.body;
        EXPECT_EQ(reply.Error(), "storage_unavailable") << reply.body;
        EXPECT_EQ(reply.Header("Retry-After"), "5");
    }
    EXPECT_NE(server.ServerLog().find("storage_failed"), std::string::npos) << server.ServerLog();
    // Health does not depend on the store, so it stays 200 through the outage.
    EXPECT_EQ(server.Get("/healthz").status, 200);

    OnTheCluster(url, "ALTER DATABASE " + name + " ALLOW_CONNECTIONS true");
    // Sent to the same running server, and the old token is used again after it, so both the
    // server's connections and its sessions must have survived the outage.
    EXPECT_EQ(server.Post("/api/login", login).status, 200);
    EXPECT_EQ(server.Get("/api/rewards", token).status, 200);
    EXPECT_EQ(server.Post("/api/games/start", Position(2, Lat, Lon), token).status, 200);
}

// Runs every Contract test on both engines. The last argument gives each run its backend's name in
// place of a number; gtest requires these names to be unique and made only of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Storage, Contract, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& test) { return BackendName(test.param); });

}  // namespace
}  // namespace server::test
