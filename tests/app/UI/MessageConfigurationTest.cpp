// The message and icon configurations: their lookups and fallbacks, and the
// assets shipped in content/config/.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>

#include "app/UI/Data/ErrorMessagesConfiguration.h"
#include "app/UI/Data/GameMessagesConfiguration.h"
#include "app/UI/Data/GamesIcons.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"

namespace app {
namespace {

// The request type is matched first, then the code within that type's list, and the first match
// wins: Login lists 401 twice and yields "A", not the later text. Code 0 is an ordinary key like
// any other.
TEST(ErrorMessagesConfiguration, CodesMatchExactlyWithinTheirRequestTypeElseTheFallback) {
    const ErrorMessagesConfiguration configuration(
        "Błąd", "Nieznany błąd",
        {{RequestType::Login, {{401, "A"}, {0, "brak sieci"}, {401, "later duplicate"}}},
         {RequestType::GetRewards, {}}});
    EXPECT_EQ(configuration.ErrorTitle(), "Błąd");
    EXPECT_EQ(configuration.GetErrorMessage(RequestType::Login, 401), "A");
    EXPECT_EQ(configuration.GetErrorMessage(RequestType::Login, 0), "brak sieci");
    // Four ways to miss: a code the type does not list, a type with no entry, a type with an empty
    // list, and 401 + 2^32 = 4294967697. The low 32 bits of that last code are 401, so it would
    // wrongly find "A" if codes were narrowed to 32 bits.
    for (const auto& [type, code] : std::vector<std::pair<RequestType, std::int64_t>>{
             {RequestType::Login, 500}, {RequestType::StartGame, 401}, {RequestType::GetRewards, 401},
             {RequestType::Login, 401 + (std::int64_t{1} << 32)}}) {
        EXPECT_EQ(configuration.GetErrorMessage(type, code), "Nieznany błąd") << static_cast<int>(type) << " " << code;
    }
}

// Big and small icons are looked up separately, so Memo has a picture in one list and none in the
// other. A miss gives null, which callers must check, and logs the type's number.
TEST(GamesIcons, AGameTypeLeftOutIsAReportedFailureNotAPicture) {
    engine::LogCapture log;
    const auto picture = std::make_shared<const engine::Sprite>(
        engine::Sprite::Whole(std::make_shared<const engine::Texture>(2, 2)));
    const GamesIcons icons({{common::GameType::Memo, picture}}, {});
    EXPECT_EQ(icons.BigIconByType(common::GameType::Memo), picture);
    EXPECT_EQ(icons.BigIconByType(common::GameType::Quiz), nullptr);
    EXPECT_EQ(icons.SmallIconByType(common::GameType::Memo), nullptr);
    EXPECT_TRUE(log.Contains("GamesIcons: no big icon for game type 1", engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("GamesIcons: no small icon for game type 2", engine::LogLevel::Error));
}

// The statuses the server's API documentation lists, read from its table.
std::set<std::int64_t> DocumentedStatuses() {
    // A file that cannot be opened gives no lines and so an empty set, without an error; the
    // caller has to check for statuses it knows.
    std::ifstream doc(MARKERPLAY_SOURCE_DIR "/docs/server-api.md");
    std::set<std::int64_t> statuses;
    // Matches only rows whose first cell is a three-digit number and whose second opens with a
    // backtick, so a table's header and separator rows add nothing.
    const std::regex row(R"(^\| (\d{3}) \| `)");
    for (std::string line; std::getline(doc, line);) {
        std::smatch match;
        if (std::regex_search(line, match, row)) statuses.insert(std::stoll(match[1]));
    }
    return statuses;
}

struct ShippedConfiguration : ::testing::Test {
    engine::VirtualClock clock;
    engine::World world{clock, 1};
    engine::ComponentRegistry registry;
    engine::SceneManager assets{world, registry, MARKERPLAY_SOURCE_DIR "/content"};

    template <class T>
    std::shared_ptr<const T> Load(const std::string& file) {
        // A failed load is recorded with its reason and returned as null, because a fatal
        // assertion cannot be used in a function that returns a value. Callers assert the pointer
        // before they use it.
        auto asset = assets.LoadAsset<T>(file);
        EXPECT_TRUE(asset) << file << ": " << (asset ? std::string() : asset.Failure().Text());
        return asset ? asset.Value() : nullptr;
    }
};

TEST_F(ShippedConfiguration, EveryRequestTypeHasItsOwnMessageForEveryDocumentedStatusAndNoAnswer) {
    const auto configuration = Load<ErrorMessagesConfiguration>("config/ErrorMessages.json");
    ASSERT_TRUE(configuration);
    std::set<std::int64_t> codes = DocumentedStatuses();
    ASSERT_TRUE(codes.contains(429) && codes.contains(413)) << "the status table of docs/server-api.md moved";
    // 503 comes from proxies and overloaded hosts in front of the server; 0
    // is the client's own code for an exchange that got no answer.
    codes.insert({503, 0});
    EXPECT_FALSE(configuration->ErrorTitle().empty());
    EXPECT_FALSE(configuration->GetErrorMessage(RequestType::Login, 999).empty());

    // Lookups stop at the first match, so a second entry for the same type and code would never be
    // seen. Collecting the pairs across all blocks also catches a type split over two of them.
    std::set<std::pair<int, std::int64_t>> listed;
    for (const RequestErrorMessages& byType : configuration->ErrorMessages()) {
        for (const ErrorCodeMessage& entry : byType.messages) {
            EXPECT_TRUE(listed.insert({static_cast<int>(byType.requestType), entry.errorCode}).second)
                << "listed twice: " << static_cast<int>(byType.requestType) << " " << entry.errorCode;
        }
    }
    for (int type = 0; type <= static_cast<int>(RequestType::Version); ++type) {
        std::set<std::string> texts;
        for (const std::int64_t code : codes) {
            SCOPED_TRACE(std::to_string(type) + " " + std::to_string(code));
            const std::string& message = configuration->GetErrorMessage(static_cast<RequestType>(type), code);
            // Code 999 stands for an unlisted code and yields the fallback; a status missing from
            // the type's list would yield the same text and fail here.
            EXPECT_NE(message, configuration->GetErrorMessage(static_cast<RequestType>(type), 999));
            // The set is new for each request type, so two types may share a text but two statuses
            // of one type may not.
            EXPECT_TRUE(texts.insert(message).second) << "one text for two statuses of a request type: " << message;
        }
    }
}

TEST_F(ShippedConfiguration, GameTextsAreSetAndEveryGameHasBothIcons) {
    const auto messages = Load<GameMessagesConfiguration>("config/GameMessages.json");
    ASSERT_TRUE(messages);
    for (const std::string* text :
         {&messages->TimeoutTitle(), &messages->TimeoutMessage(), &messages->MissingGameTitle(),
          &messages->MissingGameMessage(), &messages->UnplayableGameTitle(), &messages->UnplayableGameMessage()}) {
        EXPECT_FALSE(text->empty());
    }
    const auto icons = Load<GamesIcons>("config/GamesIcons.json");
    ASSERT_TRUE(icons);
    for (const common::GameType game : common::AllGameTypes) {
        const auto big = icons->BigIconByType(game);
        // Fatal, because the next line dereferences the icon.
        ASSERT_TRUE(big) << static_cast<int>(game);
        EXPECT_FALSE(big->GetTexture().Empty());
        EXPECT_TRUE(icons->SmallIconByType(game));
    }
}

}  // namespace
}  // namespace app
