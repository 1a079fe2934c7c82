// The request configurations shipped in content/ load, cover every request
// type once, and point at the reference server's endpoints.

#include <gtest/gtest.h>

#include <set>

#include "fixtures/ShippedContent.h"
#include "tests/app/NetworkSystem/NetworkTestWorld.h"

namespace app::test {
namespace {

// Files and expected rows are matched by index, so the order of RequestConfigurationFiles is part
// of what is tested. A new request type needs a file in that list, a row at the same position in
// the table and a higher final count.
TEST(ContentConfiguration, OneRequestConfigurationPerTypeMatchingTheServerApi) {
    fixtures::ShippedContent content;
    engine::SceneManager& assets = content.scenes;
    struct Expected {
        RequestType type;
        const char* method;
        const char* endpoint;
        bool image;
        bool authorized;
    };
    // The icon row is the only image request. Its path comes with each request's payload, not from
    // the configuration.
    const Expected expected[] = {
        {RequestType::Login, "POST", "/api/login", false, false},
        {RequestType::RefreshSession, "POST", "/api/session/refresh", false, false},
        {RequestType::CheckPlayability, "POST", "/api/games/playability", false, true},
        {RequestType::StartGame, "POST", "/api/games/start", false, true},
        {RequestType::ProcessGameResult, "POST", "/api/games/result", false, true},
        {RequestType::GetRewards, "GET", "/api/rewards", false, true},
        {RequestType::GetRewardIcon, "GET", "", true, false},
        {RequestType::Version, "GET", "/api/version", false, false},
    };
    std::set<RequestType> seen;
    for (std::size_t i = 0; i < RequestConfigurationFiles().size(); ++i) {
        const std::string& file = RequestConfigurationFiles()[i];
        const auto loaded = assets.LoadAsset<RequestConfiguration>(file);
        ASSERT_TRUE(loaded) << file << ": " << loaded.Failure().Text();
        const auto& configuration = loaded.Value();
        // insert reports false for a type already seen, so a second configuration for one type
        // fails here with the file's name.
        EXPECT_TRUE(seen.insert(configuration->RequestType()).second) << file;
        EXPECT_EQ(configuration->RequestType(), expected[i].type) << file;
        EXPECT_EQ(configuration->RequestMethod(), expected[i].method) << file;
        EXPECT_EQ(configuration->Endpoint(), expected[i].endpoint) << file;
        EXPECT_EQ(configuration->IsImageRequest(), expected[i].image) << file;
        EXPECT_EQ(configuration->IsAuthorizationRequired(), expected[i].authorized) << file;
    }
    // Counts distinct types, so a list that is too short is caught even when each file it does
    // name matches its row.
    EXPECT_EQ(seen.size(), 8u);

    const auto loadedAddress = assets.LoadAsset<ConnectionAddressConfiguration>("config/ConnectionAddress.json");
    ASSERT_TRUE(loadedAddress) << loadedAddress.Failure().Text();
    const auto& address = loadedAddress.Value();
    EXPECT_EQ(address->ServerAddress(), "http://127.0.0.1:8080");
    // The shipped address must also pass the check that the application itself provides, not just
    // equal the text above.
    EXPECT_TRUE(CheckServerAddress(address->ServerAddress()));
}

}  // namespace
}  // namespace app::test
