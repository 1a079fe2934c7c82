// Pieces of the server whose faults are easier to see alone than over HTTP.

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "server/admin/Admin.h"
#include "server/admin/LocationCsv.h"
#include "server/api/ApiRouter.h"
#include "server/auth/AccessTokens.h"
#include "server/auth/HashHelpers.h"
#include "server/auth/LoginGuard.h"
#include "server/auth/PasswordHasher.h"
#include "server/auth/RateLimiter.h"
#include "server/auth/SharedRateLimiter.h"
#include "server/auth/VerifiedTokens.h"
#include "server/core/Random.h"
#include "server/core/Settings.h"
#include "server/core/TimeText.h"
#include "server/games/GameService.h"
#include "server/games/LocationIndex.h"
#include "server/rewards/RewardNaming.h"
#include "server/rewards/RewardService.h"
#include "server/storage/Migrations.h"
#include "server/storage/SqlText.h"
#include "server/storage/SqliteDatabase.h"
#include "tests/support/TempFolder.h"

namespace server {
namespace {

using common::GameType;

TEST(LocationIndex, DistanceMatchesKnownGreatCircles) {
    EXPECT_NEAR(DistanceMetres(52.2297, 21.0122, 50.0647, 19.9450), 252000, 2000);  // two cities 252 km apart
    // One degree along the equator is 2 * pi * 6371000 / 360, about 111195 metres.
    EXPECT_NEAR(DistanceMetres(0, 0, 0, 1), 111195, 10);
    // The longitudes differ by 359.999 as numbers but only by 0.001 degrees on the ground, which
    // is 111.2 metres.
    EXPECT_NEAR(DistanceMetres(0, 179.9995, 0, -179.9995), 111.2, 0.5);  // across the date line
}

TEST(LocationIndex, FindsLocationsAcrossCellEdgesAndWideOnes) {
    // 52.2299 sits just above a cell edge; its circle reaches into the cell below.
    LocationIndex index({
        {"edge", GameType::Memo, 52.2301, 21.0, 50, {}, {}},
        {"wide", GameType::Quiz, 52.0, 21.0, 50000, {}, {}},
        {"dateline", GameType::Packages, 0.0, 179.9999, 100, {}, {}},
        {"later", GameType::SimonSays, 10.0, 10.0, 100, 2000, 3000},
    });
    // A null `expected` means that nothing may be found. The time cases fix the window's ends: it
    // opens at 2000 exactly and is already closed at 3000. The last two cases ask at one point
    // inside two circles, so only the game type can decide which is found.
    struct Case {
        GameType type;
        double lat, lon;
        std::int64_t now;
        const char* expected;
    } cases[] = {
        {GameType::Memo, 52.2298, 21.0, 0, "edge"},       // 33 m away, in the next cell down
        {GameType::Memo, 52.2296, 21.0, 0, nullptr},      // 56 m away
        {GameType::Quiz, 52.3, 21.2, 0, "wide"},          // 27 km away
        {GameType::Quiz, 52.5, 21.0, 0, nullptr},         // 56 km away
        {GameType::Packages, 0.0, -179.9999, 0, "dateline"},  // 22 m away, over the date line
        {GameType::SimonSays, 10.0, 10.0, 1999, nullptr},
        {GameType::SimonSays, 10.0, 10.0, 2000, "later"},
        {GameType::SimonSays, 10.0, 10.0, 3000, nullptr},
        {GameType::Memo, 52.2301, 21.0, 0, "edge"},
        {GameType::Quiz, 52.2301, 21.0, 0, "wide"},
    };
    for (const auto& c : cases) {
        auto found = index.FindPlayable(c.type, c.lat, c.lon, c.now);
        // The branch is needed because a std::string must not be built from a null pointer.
        if (c.expected) {
            EXPECT_EQ(found, std::optional<std::string>(c.expected)) << c.lat << "," << c.lon;
        } else {
            EXPECT_EQ(found, std::nullopt) << c.lat << "," << c.lon;
        }
    }
}

TEST(LocationIndex, AgreesWithCheckingEveryLocation) {
    // The fixed seed gives the same numbers on each run, so a failure can be repeated.
    std::mt19937 random(11);
    std::uniform_real_distribution<double> lat(49.0, 49.2), lon(19.0, 19.3), small(5, 400), large(4000, 8000);
    std::vector<LocationRecord> locations;
    // Mostly marker-sized circles, a few wide enough to skip the grid.
    for (int i = 0; i < 2000; ++i)
        locations.push_back({std::to_string(i), static_cast<GameType>(i % 4), lat(random), lon(random),
                             i % 97 == 0 ? large(random) : small(random), {}, {}});
    LocationIndex index(locations);
    int playable = 0;
    for (int probe = 0; probe < 5000; ++probe) {
        auto type = static_cast<GameType>(probe % 4);
        double pLat = lat(random), pLon = lon(random);
        // The plain answer to compare with: try each location of the type, the rim of its circle
        // included. It uses the same distance function as the test above, so this test is about
        // the lookup and not the formula.
        bool expected = std::any_of(locations.begin(), locations.end(), [&](const LocationRecord& l) {
            return l.gameType == type && DistanceMetres(pLat, pLon, l.latitude, l.longitude) <= l.radiusMetres;
        });
        // Only whether something was found is compared, since circles overlap and more than one id
        // can be right.
        ASSERT_EQ(index.FindPlayable(type, pLat, pLon, 0).has_value(), expected) << pLat << "," << pLon;
        playable += expected;
    }
    EXPECT_GT(playable, 500);  // the probes hit both answers often
    EXPECT_LT(playable, 4500);
}

TEST(TimeOrderedHex, SortsByTheMillisecondAndStaysUniqueWithinOne) {
    // The pairs sit where text order could go wrong: 15 and 16 are "f" and "10" in hex, which sort
    // correctly only when padded to one width. The last value is the largest that fits 48 bits.
    const std::vector<std::int64_t> times = {0, 1, 15, 16, 1798998742005, 1798998742006, (std::int64_t{1} << 48) - 1};
    std::vector<std::string> ids;
    for (auto ms : times) {
        ids.push_back(TimeOrderedHex(ms, 10));
        // 32 digits are what a 48-bit time (12 digits) and 10 bytes (20 digits) come to.
        EXPECT_EQ(ids.back().size(), 32u);
        EXPECT_EQ(ids.back().find_first_not_of("0123456789abcdef"), std::string::npos) << ids.back();
    }
    // The times above are in rising order, so ids that are sorted as text follow the time.
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    std::set<std::string> sameMillisecond;
    // A set drops duplicates, so a size of 1000 means that no id came twice.
    for (int i = 0; i < 1000; ++i) sameMillisecond.insert(TimeOrderedHex(times[4], 10));
    EXPECT_EQ(sameMillisecond.size(), 1000u);
}

TEST(HashHelpers, VerifyAsTheHasherDoesAndReplaceAHelperThatDied) {
    // The hash comes from the hasher in this process and is checked by the helpers, so the two
    // must agree on its format.
    const PasswordHasher hasher;
    const auto hash = hasher.Hash("correct horse");
    // Two helpers serve the four callers below, so verifying also has to work when there are more
    // callers than helpers.
    HashHelpers helpers(2);
    ASSERT_EQ(helpers.IdleProcesses().size(), 2u);
    // Threads count their wrong answers here, and the total is read after all have been joined.
    std::atomic<int> wrongAnswers{0};
    std::vector<std::thread> callers;
    for (int i = 0; i < 4; ++i)
        callers.emplace_back([&, i] {
            // Even callers send the right password, odd ones a password that differs in its last
            // letter, so an answer handed to the wrong caller can show.
            const bool right = i % 2 == 0;
            if (helpers.Verify(hash, right ? "correct horse" : "correct horsf") != right) ++wrongAnswers;
        });
    for (auto& caller : callers) caller.join();
    EXPECT_EQ(wrongAnswers, 0);

    // All callers are done, so both helpers are idle and the list names each of them.
    const auto killed = helpers.IdleProcesses();
    for (auto pid : killed) kill(pid, SIGKILL);
    // The first call after the kill must already give the right answer, not merely notice that its
    // helper is gone.
    EXPECT_TRUE(helpers.Verify(hash, "correct horse"));
    EXPECT_FALSE(helpers.Verify(hash, ""));
    // Text that is not a hash is a plain refusal, not an exception.
    EXPECT_FALSE(helpers.Verify("not a hash", "correct horse"));
    const auto replaced = helpers.IdleProcesses();
    ASSERT_EQ(replaced.size(), 2u);
    // Two helpers are idle again, and neither is one of those killed.
    for (auto pid : replaced) EXPECT_EQ(std::count(killed.begin(), killed.end(), pid), 0) << pid;
}

TEST(AccessTokens, AcceptOnlyTheirOwnUnexpiredTokens) {
    // Keys of 32 bytes are accepted, while one of 31 is refused at the end of this test.
    AccessTokens tokens(std::string(32, 'k')), other(std::string(32, 'q'));
    // Issued at 1000 for 500 ms, so the token holds up to 1499 and is refused from 1500 on.
    auto token = tokens.Issue("user-1", 1000, 500);
    EXPECT_EQ(tokens.Verify(token, 1499), std::optional<std::string>("user-1"));
    EXPECT_EQ(tokens.Verify(token, 1500), std::nullopt);
    // Asked at the moment of issue, so expiry cannot be the reason for the refusal: only the key
    // differs.
    EXPECT_EQ(other.Verify(token, 1000), std::nullopt);
    // Cuts off the last dot and all that follows it; a token without its last part must not pass.
    EXPECT_EQ(tokens.Verify(token.substr(0, token.rfind('.')), 1000), std::nullopt);
    EXPECT_EQ(tokens.Verify("", 1000), std::nullopt);
    EXPECT_THROW(AccessTokens(std::string(31, 'k')), std::invalid_argument);
}

TEST(VerifiedTokens, FindOnlyTheSameBytesUntilTheirExpiry) {
    VerifiedTokens verified(64);
    verified.Remember("token-a", "user-a", 2000);
    EXPECT_EQ(verified.Find("token-a", 1999), std::optional<std::string>("user-a"));
    EXPECT_EQ(verified.Find("token-a", 2000), std::nullopt);
    // Near misses: another last letter, one letter short, one too many, and nothing at all. Time 0
    // rules out expiry as the reason.
    for (const char* other : {"token-b", "token-", "token-aa", ""}) EXPECT_EQ(verified.Find(other, 0), std::nullopt);

    // A fixed number of places: many more tokens than places leave most of
    // them forgotten, each remembered one still under its own user.
    for (int i = 0; i < 1000; ++i) verified.Remember("t" + std::to_string(i), "u" + std::to_string(i), 5000);
    int found = 0;
    for (int i = 0; i < 1000; ++i) {
        auto user = verified.Find("t" + std::to_string(i), 0);
        // Forgetting a token is allowed, since it can be verified again; returning another token's
        // user is not.
        if (!user) continue;
        ++found;
        EXPECT_EQ(*user, "u" + std::to_string(i));
    }
    EXPECT_GT(found, 0);
    // The bound is the number of places passed to the constructor.
    EXPECT_LE(found, 64);
}

// The in-memory windows and the ones kept in a database behave alike.
class Limiters : public ::testing::TestWithParam<bool> {
protected:
    // The test parameter picks the kind: false gives the in-memory limiter, true the one in a
    // database. The database is made and migrated on the first call and shared by later ones in
    // the same test.
    std::unique_ptr<AttemptLimiter> Make(int limit, std::int64_t windowMs) {
        if (!GetParam()) return std::make_unique<RateLimiter>(limit, windowMs);
        if (!database) {
            database = std::make_unique<SqliteDatabase>(folder.Path() / "markerplay.db");
            Migrate(*database);
        }
        return std::make_unique<SharedRateLimiter>(*database, "test:", limit, windowMs);
    }
    test_support::TempFolder folder;
    // Declared after the folder so that it is destroyed first, before the folder that holds its
    // file.
    std::unique_ptr<SqliteDatabase> database;
};

TEST_P(Limiters, BlockAtTheLimitUntilTheWindowEndsAndTakeBackReleasedSlots) {
    // Reserve returns 0 when a slot was taken and otherwise the milliseconds to wait. The first
    // call at 0 opens a window that ends at 1000.
    auto limiter = Make(2, 1000);
    EXPECT_EQ(limiter->Reserve("a", 0), 0);
    EXPECT_EQ(limiter->Reserve("a", 100), 0);
    // Both slots are taken, and 1000 - 400 leaves 600 to wait. The two refused calls take no slot,
    // or the single release below would not be enough to let the next caller in.
    EXPECT_EQ(limiter->Reserve("a", 400), 600);
    EXPECT_EQ(limiter->Reserve("a", 450), 550);
    // Each key has its own window.
    EXPECT_EQ(limiter->Reserve("b", 400), 0);
    // The time passed is that of the reservation, which tells the limiter which window the slot
    // came from.
    limiter->Release("a", 100);
    EXPECT_EQ(limiter->Reserve("a", 500), 0);
    limiter->Release("a", -5);  // a slot of a window gone by frees nothing now
    // Still full: the release at 100 made room for the call at 500, and the one at -5 made none.
    EXPECT_EQ(limiter->Reserve("a", 600), 400);
    // The whole window ends at once, 1000 ms after its first slot, and not slot by slot.
    EXPECT_EQ(limiter->Reserve("a", 1000), 0);
}

TEST_P(Limiters, SimultaneousCallersGetNoMoreThanTheLimit) {
    auto limiter = Make(5, 60000);
    std::atomic<int> taken{0};
    std::vector<std::thread> callers;
    // All 30 callers use one key and one time, so they compete for the same window, and counting
    // and taking a slot must be one step.
    for (int i = 0; i < 30; ++i) callers.emplace_back([&] { taken += limiter->Reserve("ala", 10) == 0 ? 1 : 0; });
    for (auto& caller : callers) caller.join();
    EXPECT_EQ(taken, 5);
}

// Bool() runs each test for false and for true; the function turns these into readable names.
INSTANTIATE_TEST_SUITE_P(InMemoryAndShared, Limiters, ::testing::Bool(),
                         [](const auto& suite) { return suite.param ? "Shared" : "InMemory"; });

TEST(LoginGuard, StrangersExhaustALoginButNotItsOwnersKnownAddress) {
    Settings settings;
    // Two limits are at work: 2 failures for a login and 3 attempts from an address.
    settings.loginFailuresPerLogin = 2;
    settings.loginAttemptsPerAddress = 3;
    LoginGuard guard(settings);
    // The owner logs in from home once.
    auto home = guard.Admit("ala", "10.0.0.1", 0);
    ASSERT_EQ(home.waitMs, 0);
    // Success gives the login's slot back and makes this address known for the login, so the
    // strangers below find both slots free.
    guard.Succeeded(home, "ala", "10.0.0.1");
    // Strangers fail twice from two addresses; a third stranger is refused
    // even before trying.
    EXPECT_EQ(guard.Admit("ala", "10.9.0.1", 1).waitMs, 0);
    // Nothing reports a failure: an attempt counts as failed from its admission until success is
    // reported for it.
    EXPECT_EQ(guard.Admit("ala", "10.9.0.2", 2).waitMs, 0);
    EXPECT_GT(guard.Admit("ala", "10.9.0.3", 3).waitMs, 0);
    // The owner at home still gets in.
    EXPECT_EQ(guard.Admit("ala", "10.0.0.1", 4).waitMs, 0);
    // A right password from a new place gives its slot back: the slot a
    // stranger could not get is free for the next stranger.
    LoginGuard fresh(settings);
    auto first = fresh.Admit("ola", "10.1.0.1", 0);
    EXPECT_EQ(fresh.Admit("ola", "10.1.0.2", 0).waitMs, 0);
    // The first two attempts took both slots. This gives one back, the next stranger takes it, and
    // the one after that is refused.
    fresh.Succeeded(first, "ola", "10.1.0.1");
    EXPECT_EQ(fresh.Admit("ola", "10.1.0.3", 0).waitMs, 0);
    EXPECT_GT(fresh.Admit("ola", "10.1.0.4", 0).waitMs, 0);
    // The address window counts every attempt, known or not.
    EXPECT_EQ(guard.Admit("ala", "10.0.0.1", 5).waitMs, 0);
    // The owner's address was admitted at 0, 4 and 5, which fills its limit of 3. The success at 0
    // gave back the login's slot but not the address's.
    EXPECT_GT(guard.Admit("ala", "10.0.0.1", 6).waitMs, 0);
}

TEST(Settings, FileOverridesOnlyWhatItNames) {
    Settings s;
    LoadSettingsText(R"(
[server]
port = 9000
[auth]
accessTokenSeconds = 60.5
[games.scores.memo]
min = -10
max = 120
)",
                     "test.toml", s);
    EXPECT_EQ(s.port, 9000);
    EXPECT_DOUBLE_EQ(s.accessTokenSeconds, 60.5);
    // The scores are an array indexed by game type, so the memo table changes one entry and quiz
    // keeps its default.
    EXPECT_EQ(s.scores[static_cast<std::size_t>(GameType::Memo)].min, -10);
    EXPECT_EQ(s.scores[static_cast<std::size_t>(GameType::Quiz)].max, 1000000);
    // The file has a [server] table without an address, so the default must survive beside the new
    // port.
    EXPECT_EQ(s.address, "127.0.0.1");
}

TEST(Settings, RefusesUnknownKeysWrongKindsAndBadValues) {
    // In order: a misspelt key, text for a number, a port above 65535, a negative time, a zero
    // time, a timeout that is too long, a minimum above its maximum, an unknown game, and text
    // that does not parse. All must end in the same exception type.
    const char* bad[] = {
        "[server]\nprot = 1",
        "[server]\nport = \"80\"",
        "[server]\nport = 70000",
        "[auth]\naccessTokenSeconds = -1",
        "[server]\nheaderTimeoutSeconds = 0",
        "[server]\nbodyTimeoutSeconds = 7200",
        "[games.scores.memo]\nmin = 5\nmax = 1",
        "[games.scores.chess]\nmin = 1",
        "this is not toml",
    };
    for (const char* text : bad) {
        // Fresh settings for each text, so nothing a refused file may have set reaches the next
        // case.
        Settings s;
        EXPECT_THROW(LoadSettingsText(text, "bad.toml", s), SettingsError) << text;
    }
}

TEST(RewardNaming, NamesAndIconFilesAreSafeAsFileNames) {
    // Spaces, apostrophes and letters outside ASCII are allowed in a name.
    for (const char* ok : {"Złoty puchar", "Medal-1_a", "O'Brien"}) EXPECT_TRUE(IsValidRewardName(ok)) << ok;
    // Separators, control characters, a leading dot or space, and characters that some file
    // systems reserve are not.
    for (const char* bad : {"", ".hidden", "..", "a/b", "a\\b", "tab\there", " lead", "x:y", "q?"})
        EXPECT_FALSE(IsValidRewardName(bad)) << bad;
    // The name is plain ASCII, so it is 65 long in bytes and in characters alike.
    EXPECT_FALSE(IsValidRewardName(std::string(65, 'a')));
    // Icon files follow a stricter rule than names: there must be something before the ending, the
    // ending must be a lower-case ".png", and no second dot, slash or percent sign is accepted.
    for (const char* ok : {"gold-cup.png", "A_1.png"}) EXPECT_TRUE(IsValidIconFile(ok)) << ok;
    for (const char* bad : {".png", "a.PNG", "../a.png", "a.b.png", "a.png.exe", "a%2f.png"})
        EXPECT_FALSE(IsValidIconFile(bad)) << bad;
}

TEST(SqlText, PlaceholdersAndStatementEndsAreSyntaxOnlyOutsideQuotesAndComments) {
    // Pairs of input and expected output. The number rises only when a mark is replaced: in the
    // first pair the quoted '?' is passed over, so the next mark is $2. Doubled quotes do not end
    // a string, block comments nest, dollar quotes end only at their own tag, and an unclosed
    // string runs to the end of the text.
    const std::pair<const char*, const char*> placeholders[] = {
        {"SELECT ? , '?', ? || 'a''?'", "SELECT $1 , '?', $2 || 'a''?'"},
        {R"(SELECT "wh?t", ? FROM "a""?")", R"(SELECT "wh?t", $1 FROM "a""?")"},
        {"SELECT ? -- why?\n, ?", "SELECT $1 -- why?\n, $2"},
        {"SELECT /* a? /* b? */ c? */ ?", "SELECT /* a? /* b? */ c? */ $1"},
        {"SELECT $$?$$, $q$ ? $q$, ?", "SELECT $$?$$, $q$ ? $q$, $1"},
        {"SELECT 'unterminated ?", "SELECT 'unterminated ?"},
    };
    for (const auto& [sql, numbered] : placeholders) EXPECT_EQ(NumberPlaceholders(sql), numbered) << sql;

    // The semicolon that ends a statement is dropped, while the line break and comment before a
    // statement stay with it. What follows the last semicolon is only space and a comment, so it
    // makes no statement.
    EXPECT_EQ(SplitStatements("CREATE TABLE a (x TEXT DEFAULT ';');\n-- done; really\nINSERT INTO \"b;c\" VALUES (1)"
                              ";\n /* trailing; */ \n"),
              (std::vector<std::string>{"CREATE TABLE a (x TEXT DEFAULT ';')", "\n-- done; really\nINSERT INTO \"b;c\" VALUES (1)"}));
    // The semicolon inside the dollar-quoted body belongs to the function; splitting there would
    // leave two broken statements.
    EXPECT_EQ(SplitStatements("CREATE FUNCTION f() RETURNS int AS $$ BEGIN RETURN 1; END $$ LANGUAGE plpgsql;"),
              (std::vector<std::string>{"CREATE FUNCTION f() RETURNS int AS $$ BEGIN RETURN 1; END $$ LANGUAGE plpgsql"}));
}

}  // namespace
}  // namespace server

namespace server {
namespace {

TEST(ApiRouter, RoutesByMethodAndPathAndRefusesASecondHandlerForOne) {
    std::ostringstream logText;
    Logger log(logText);
    ApiRouter router(log);
    auto answering = [](std::string body) {
        // The handler runs long after this call has returned, so it keeps its own copy of the
        // text.
        return [body](const HttpRequest&) { return HttpResponse{200, "text/plain", body, {}, {}}; };
    };
    router.Add("GET", "/thing", ApiRouter::Cost::Quick, answering("got"));
    router.Add("POST", "/thing", ApiRouter::Cost::Blocking, answering("posted"));
    // Method and path alone identify a route; a different cost does not make it a new one.
    EXPECT_THROW(router.Add("POST", "/thing", ApiRouter::Cost::Quick, answering("again")), std::logic_error);

    EXPECT_EQ(router.Handle({"GET", "/thing", {}, {}, {}, {}}).body, "got");
    EXPECT_EQ(router.Handle({"POST", "/thing", {}, {}, {}, {}}).body, "posted");
    // No HEAD handler was added, so the GET one answers. The router leaves the body in place.
    EXPECT_EQ(router.Handle({"HEAD", "/thing", {}, {}, {}, {}}).body, "got");
    EXPECT_TRUE(router.IsQuick({"GET", "/thing", {}, {}, {}, {}}));
    // Quickness belongs to the method and path together: the GET on this same path is quick.
    EXPECT_FALSE(router.IsQuick({"POST", "/thing", {}, {}, {}, {}}));
    auto refused = router.Handle({"DELETE", "/thing", {}, {}, {}, {}});
    EXPECT_EQ(refused.status, 405);
    EXPECT_EQ(refused.route, "/thing");
    ASSERT_EQ(refused.headers.size(), 1u);
    // HEAD is listed because GET brings it along, though it was never added.
    EXPECT_EQ(refused.headers[0], (std::pair<std::string, std::string>{"Allow", "GET, HEAD, POST"}));
}

}  // namespace
}  // namespace server

namespace server {
namespace {

// Counts the transactions its callers open.
class CountingDatabase final : public Database {
public:
    // Keeps only a reference, so the wrapped database must outlive this object.
    explicit CountingDatabase(Database& inner_) : inner(inner_) {}
    void Transaction(TransactionMode mode, const std::function<void(SqlSession&)>& work) override {
        // Counted before the work runs, so a transaction that throws is counted as well.
        ++transactions;
        inner.Transaction(mode, work);
    }
    Dialect Kind() const override { return inner.Kind(); }
    int transactions = 0;

private:
    Database& inner;
};

TEST(GameService, AResultAndTheRewardsItGrantsAreOneTransaction) {
    const test_support::TempFolder folder;
    SqliteDatabase sqlite(folder.Path() / "markerplay.db");
    Migrate(sqlite);
    // The set-up goes to the inner database directly and so past the counter.
    Admin admin(sqlite);
    const auto userId = admin.AddUser("ala", "correct horse");
    admin.AddLocations({{{}, GameType::Memo, 52, 21, 100, {}, {}}});
    // The thresholds are 10 and 50, and both numbers submitted below, 30 and 20, lie between them:
    // the first rule is met and the second is not.
    admin.AddRewardRule({{}, GameType::Memo, 10, "Brąz", "bronze.png"});
    admin.AddRewardRule({{}, GameType::Memo, 50, "Złoto", "gold.png"});

    CountingDatabase counted(sqlite);
    std::ostringstream logText;
    Logger log(logText);
    Settings settings;
    ManualClock clock(1'000'000);
    LocationCache locations(counted, log, 0);
    GameService games(locations, counted, settings, clock);
    const auto started = games.Start(userId, GameType::Memo, 52, 21);
    ASSERT_EQ(started.status, StartStatus::Started);

    // Starting the game may have opened transactions of its own, so the count begins anew here.
    counted.transactions = 0;
    EXPECT_EQ(games.SubmitResult(userId, started.gameId, 30, 20), ResultStatus::Stored);
    EXPECT_EQ(counted.transactions, 1);
    // Sending the same result again is recognised by its game and must not grant the reward twice,
    // which the size check below would show.
    EXPECT_EQ(games.SubmitResult(userId, started.gameId, 30, 20), ResultStatus::AlreadyStored);
    // Read through a separate service on the inner database, so the reward must really have been
    // stored.
    RewardService rewards(sqlite);
    const auto won = rewards.RewardsOf(userId);
    ASSERT_EQ(won.size(), 1u);
    EXPECT_EQ(won[0].name, "Brąz");
}

}  // namespace
}  // namespace server

namespace server {
namespace {

TEST(Admin, LoginsAndPasswordsAreCountedInCharactersAndLoginsHoldNoControlCharacters) {
    test_support::TempFolder folder;
    SqliteDatabase sqlite(folder.Path() / "markerplay.db");
    Migrate(sqlite);
    Admin admin(sqlite);
    std::string polish;
    for (int i = 0; i < 128; ++i) polish += "ł";         // 256 bytes, 128 characters
    EXPECT_NO_THROW(admin.AddUser(polish, "zażółćgę"));  // 8 characters, 13 bytes
    // One character more makes 129, which is over the limit.
    EXPECT_THROW(admin.AddUser(polish + "a", "correct horse"), AdminError);
    // Six characters but 10 bytes: counting bytes would let it pass a minimum of 8.
    EXPECT_THROW(admin.AddUser("ala", "zażółć"), AdminError);
    // A line break could fake a line of output, and an escape sequence could drive a terminal.
    // "\xc2\x85" is one control character, U+0085, in two bytes. The next two are not valid UTF-8,
    // the second being an overlong form of "/". The last login is empty.
    for (const std::string& login : {std::string("ala\nFORGED"), std::string("ala\x1b[2J"), std::string("ala\xc2\x85"),
                                     std::string("\xff\xfe"), std::string("ala\xc0\xaf"), std::string()})
        EXPECT_THROW(admin.AddUser(login, "correct horse"), AdminError) << login;
}

TEST(AdminText, LocationImportAndUtcTimesAreReadStrictly) {
    // The comment line and the blank line give no record, both kinds of line end are read, and the
    // game's name may be in any case.
    auto read = ParseLocationsCsv("# game,lat,lon,radius\r\nmemo,52.5,21,100\r\n\r\nQUIZ,-1,2.5,3\n");
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].gameType, GameType::Memo);
    EXPECT_EQ(read[1].gameType, GameType::Quiz);
    EXPECT_EQ(read[1].longitude, 2.5);
    // Too few fields, an extra empty one, an unknown game, a word for a number, and an empty
    // number on the second line after a good first one.
    for (const char* bad : {"memo,1,2", "memo,1,2,3,", "chess,1,2,3", "memo,1,x,3", "memo,1,2,3\nquiz,,2,3"}) {
        try {
            ParseLocationsCsv(bad);
            ADD_FAILURE() << bad;
        } catch (const AdminError& e) {
            // rfind with position 0 looks only at the start, so this checks that the message
            // begins with the line at fault.
            EXPECT_EQ(std::string(e.what()).rfind("line ", 0), 0u) << e.what();
        }
    }

    EXPECT_EQ(ParseUtcTime("2026-01-01T00:00:00Z"), 1767225600000);
    // The 999 milliseconds are cut off, not rounded up to the next second.
    EXPECT_EQ(FormatUtcTime(1767225600999), "2026-01-01T00:00:00Z");
    // A date alone, a missing Z, text after the Z, a year far out of range, and a time one second
    // before 1970, which would be negative.
    for (const char* bad : {"2026-01-01", "2026-01-01T00:00:00", "2026-01-01T00:00:00Zx", "99999999-01-01T00:00:00Z",
                            "1969-12-31T23:59:59Z"})
        EXPECT_EQ(ParseUtcTime(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace server
