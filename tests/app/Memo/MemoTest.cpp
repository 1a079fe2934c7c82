/*
 * Plays the memo game on a board built in code, then checks the shipped board. The fixture
 * registers a scene builder, launches the controller and clicks cards through their Button
 * components, so input takes the same path as a pointer click. Effects are read from the recorded
 * panel scores and times, the sprite names on the cards, the screen journal and the results. Time
 * moves only when a test asks for a frame or for the ending's beat, and a normal finish delivers
 * its result only after that beat.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "app/Main/AppComponents.h"
#include "app/Memo/Card.h"
#include "app/Memo/MemoSystem.h"
#include "app/UI/ButtonWrappers/CardButtonWrapper.h"
#include "engine/core/Log.h"
#include "engine/image/Texture.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/app/Games/MiniGameWorld.h"
#include "tests/app/Games/ShippedScene.h"

namespace app {
namespace {

// The pixels do not matter; tests tell sprites apart by the name given here.
std::shared_ptr<const engine::Sprite> SpriteNamed(const std::string& name) {
    auto texture = std::make_shared<engine::Texture>(2, 2, engine::Rgba8{0, 0, 0, 255});
    return std::make_shared<engine::Sprite>(engine::Sprite::Whole(texture, name));
}

struct MemoTest : ::testing::Test {
    test::MiniGameWorld t;
    std::vector<std::shared_ptr<const CardData>> pictures;
    std::shared_ptr<const engine::Sprite> back = SpriteNamed("back");
    int cardCount = 24;

    // Set cardCount and pictures before calling this, since the builder reads them when the scene
    // is made.
    void Launch() {
        t.scenes.builders["Memo"] = [this](engine::Scene& scene) {
            engine::SceneObject& board = scene.CreateRoot("Board");
            board.AddComponent<ReferencesParent>("CARDS_PARENT");
            for (int i = 0; i < cardCount; ++i) {
                engine::SceneObject& card = board.CreateChild("Card" + std::to_string(i));
                card.AddComponent<engine::Image>();
                card.AddComponent<engine::Button>();
                card.AddComponent<Card>();
                card.AddComponent<CardButtonWrapper>();
            }
            auto& system = scene.CreateRoot("Memo").AddComponent<MemoSystem>();
            fixtures::SetField(system, "cardsData", pictures);
            fixtures::SetField(system, "reverseSprite", back);
        };
        // Tops the list up to twelve pictures with ids 0 to 11 and leaves entries that are already
        // there. Picture 3 shows the sprite "face3".
        for (int id = static_cast<int>(pictures.size()); id < 12; ++id) {
            auto data = std::make_shared<CardData>();
            fixtures::SetField(*data, "id", id);
            fixtures::SetField(*data, "revealedCardSprite", SpriteNamed("face" + std::to_string(id)));
            pictures.push_back(data);
        }
        t.memo->Launch();
        // An odd board ends during the launch, so a living system is demanded only for an even
        // one.
        if (cardCount % 2 == 0) {
            ASSERT_NE(t.memo->System(), nullptr);
        }
    }
    MemoSystem& System() { return *t.memo->System(); }
    const std::vector<Card*>& Cards() { return System().Cards(); }
    static void Click(Card& card) { card.Object().GetComponent<engine::Button>()->OnPointerClick({}); }
    static std::string Shown(const Card& card) {
        return card.Object().GetComponent<engine::Image>()->SpriteName();
    }
    // Two cards of different pictures.
    std::pair<Card*, Card*> Mismatch() {
        for (Card* other : Cards()) {
            if (other->Id() != Cards()[0]->Id()) return {Cards()[0], other};
        }
        return {};
    }
    Card* PartnerOf(const Card& card) {
        for (Card* other : Cards()) {
            // The address check keeps a card from being its own partner, since both copies carry
            // the same id.
            if (other != &card && other->Id() == card.Id()) return other;
        }
        return nullptr;
    }
};

TEST_F(MemoTest, TheBoardIsDealtInPairsFaceDownAndAPerfectGameScoresTheBest) {
    Launch();
    ASSERT_EQ(Cards().size(), 24U);
    std::map<int, int> copies;
    for (Card* card : Cards()) {
        ++copies[card->Id()];
        EXPECT_FALSE(card->IsRevealed());
        EXPECT_EQ(Shown(*card), "back");
    }
    EXPECT_EQ(copies.size(), 12U);
    for (const auto& [id, count] : copies) EXPECT_EQ(count, 2) << "picture " << id;
    EXPECT_EQ(pictures[0]->ReversSprite(), back) << "the card data carry the system's back";
    EXPECT_EQ(t.memoPanel->scores.front(), 0);
    EXPECT_FLOAT_EQ(t.memoPanel->times.back(), 180.0F);

    // A copy of the pointers, so the loop does not depend on the system's own list while clicks
    // change the game.
    std::vector<Card*> order(Cards().begin(), Cards().end());
    std::map<int, bool> done;
    t.Frame(10.0);
    for (Card* card : order) {
        // The second copy was already turned over as a partner, so each picture is played once.
        if (done[card->Id()]) continue;
        done[card->Id()] = true;
        Click(*card);
        EXPECT_EQ(Shown(*card), "face" + std::to_string(card->Id()));
        Click(*PartnerOf(*card));
    }
    EXPECT_TRUE(t.results.empty()) << "the cleared board is shown for the ending's beat";
    t.EndingBeat();
    ASSERT_EQ(t.results.size(), 1U);
    EXPECT_EQ(t.results[0].Ending(), GameEnding::Cleared);
    // Twelve pairs at 10 points each, with no mismatch to pay for.
    EXPECT_EQ(t.results[0].Score(), 120);
    EXPECT_EQ(t.results[0].GameType(), common::GameType::Memo);
    // Only the 10-second frame before the first click counts; the ending's beat is not play time.
    EXPECT_NEAR(t.results[0].PlayTime(), 10.0F, 1e-3);
    EXPECT_TRUE(t.screens->Saw("cancel popup hidden"));
    t.Frame();
    EXPECT_FALSE(t.SceneLoaded("Memo")) << "the memo scene is unloaded after the result";
}

TEST_F(MemoTest, MismatchesStayUpUntilTheNextClickAndCostOnlyAboveZero) {
    Launch();
    auto [a, b] = Mismatch();
    Click(*a);
    Click(*a);  // the first card again: nothing
    // The single entry is the 0 presented at the start.
    EXPECT_EQ(t.memoPanel->scores.size(), 1U);
    Click(*b);
    EXPECT_TRUE(a->IsRevealed() && b->IsRevealed());
    EXPECT_EQ(t.memoPanel->scores.back(), 0) << "no penalty at zero";

    Card* third = PartnerOf(*a);
    Click(*third);  // a third card turns the mismatch down and starts the next pair
    EXPECT_FALSE(a->IsRevealed());
    EXPECT_FALSE(b->IsRevealed());
    Click(*a);  // a's partner: a pair
    EXPECT_EQ(t.memoPanel->scores.back(), 10);
    Click(*a);  // a found pair no longer listens
    // The entries are 0 and 10: the mismatch at zero presented no new score.
    EXPECT_EQ(t.memoPanel->scores.size(), 2U);

    Card* c = b;
    Card* d = nullptr;
    for (Card* other : Cards()) {
        // Skipping revealed cards leaves out the found pair, whose clicks would do nothing.
        if (!other->IsRevealed() && other->Id() != c->Id()) d = other;
    }
    Click(*c);
    Click(*d);
    // This mismatch comes with 10 points on the board, so it costs one.
    EXPECT_EQ(t.memoPanel->scores.back(), 9);
    // The clicked card stays up as the first of the next pair, while the other one goes back.
    Click(*d);  // one of the mismatched two: only the other turns down
    EXPECT_FALSE(c->IsRevealed());
    EXPECT_TRUE(d->IsRevealed());
    EXPECT_TRUE(t.results.empty());
}

TEST_F(MemoTest, TheClockEndsTheGameAtZeroAndTheBackKeyOnlyWorksWhilePlaying) {
    Launch();
    t.PressBack();
    EXPECT_EQ(t.screens->journal.back(), "cancel popup shown");
    Click(*Cards()[0]);
    Click(*PartnerOf(*Cards()[0]));
    // The popup opened above is never answered, yet the clicks scored and the clock still runs.
    // One frame more than the 180 seconds makes sure that zero is passed, and the play time must
    // still be capped at 180.
    for (int i = 0; i < 181; ++i) t.Frame(1.0);
    t.EndingBeat();
    ASSERT_EQ(t.results.size(), 1U);
    EXPECT_EQ(t.results[0].Ending(), GameEnding::TimeUp);
    EXPECT_FLOAT_EQ(t.results[0].PlayTime(), 180.0F);
    EXPECT_EQ(t.results[0].Score(), 10);
    EXPECT_EQ(t.memoPanel->times.back(), 0.0F);
    const auto journalSize = t.screens->journal.size();
    // The game is over, so the back key must add no second popup entry to the journal.
    t.PressBack();
    EXPECT_EQ(t.screens->journal.size(), journalSize);
}

TEST_F(MemoTest, ConfirmingTheCancelPopupEndsTheGameLikeAFinish) {
    Launch();
    t.Frame(30.0);
    t.cancelPopup->Confirm();
    // The result is there at once, without the ending's beat that a cleared board or a run-out
    // clock waits for.
    ASSERT_EQ(t.results.size(), 1U);
    EXPECT_NEAR(t.results[0].PlayTime(), 30.0F, 0.1F);
    EXPECT_TRUE(t.screens->Saw("cancel popup hidden"));
    // A subscription left behind would let the old game react to a later cancel.
    EXPECT_EQ(t.cancelPopup->OnGameCanceled().SubscriberCount(), 0U);
    t.Frame();
    EXPECT_FALSE(t.SceneLoaded("Memo"));

    // The next launch plays a fresh scene.
    t.memo->Launch();
    EXPECT_TRUE(t.SceneLoaded("Memo"));
    EXPECT_EQ(t.memo->System()->CurrentPoints(), 0);
    EXPECT_TRUE(t.memo->System()->IsPlaying());
}

TEST_F(MemoTest, AMemoSceneUnloadedByOthersLeavesTheControllerNoSystem) {
    Launch();
    // Unloads the scene behind the controller's back; after the next frame it must report no
    // system instead of a dangling one.
    t.world.UnloadScene(*t.world.FindScene("Memo"));
    t.Frame();
    EXPECT_EQ(t.memo->System(), nullptr);
}

TEST_F(MemoTest, ABoardThatCannotBeDealtEndsAtOnceWithNoPoints) {
    cardCount = 25;
    engine::LogCapture log;
    Launch();
    EXPECT_TRUE(log.Contains("cannot be dealt: 25 cards cannot make pairs", engine::LogLevel::Warning));
    // No beat and no frame is needed: the result arrives within the launch, so the player is not
    // left on a dead board.
    ASSERT_EQ(t.results.size(), 1U);
    EXPECT_EQ(t.results[0].Score(), 0);
    EXPECT_FLOAT_EQ(t.results[0].PlayTime(), 0.0F);
}

}  // namespace
}  // namespace app

namespace app {
namespace {

TEST(MemoContent, TheShippedBoardHoldsTwentyFourCardsOfTwelvePicturesAndEveryOneIsATarget) {
    test::ShippedScene shipped("Memo");
    // Stops here on a failed load, since the scene found below is dereferenced without a check.
    ASSERT_TRUE(shipped.Loaded()) << shipped.error;
    auto& world = shipped.world;
    auto& scenes = shipped.scenes;
    const engine::Scene& scene = *world.FindScene("Memo");
    // Relies on the board being the scene's first root.
    const auto cards = scene.Roots()[0]->GetComponentsInChildren<Card>();
    EXPECT_EQ(cards.size(), 24U);
    std::set<int> ids;
    for (const char* name : {"tree", "sun", "mushroom", "flower", "mountain", "fish", "leaf", "rain", "moon", "house",
                             "boat", "apple"}) {
        auto loaded = scenes.LoadAsset<CardData>(std::string("config/memo/") + name + ".json");
        ASSERT_TRUE(loaded) << loaded.Failure().Text();
        const auto data = loaded.Value();
        ASSERT_NE(data->RevealedCardSprite(), nullptr) << name;
        // A repeated ID would collapse in the set and make it smaller than twelve.
        ids.insert(data->ID());
    }
    EXPECT_EQ(ids.size(), 12U) << "every picture has its own ID";
    // Touch targets at least 240 × 120 and 24 apart, inside the 48 margins of the canvas.
    engine::UiSystem ui{world};
    // The areas are read from the transforms afterwards, so the layout has to run first.
    ui.Layout();
    std::vector<engine::Rect> areas;
    for (const Card* card : cards) areas.push_back(card->Object().GetComponent<engine::RectTransform>()->Area());
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const auto& a = areas[i];
        EXPECT_GE(a.width, 240);
        EXPECT_GE(a.height, 120);
        EXPECT_GE(a.x, 48);
        EXPECT_LE(a.x + a.width, 1080 - 48);
        EXPECT_LE(a.y + a.height, 1920 - 48);
        // Each pair is compared once. A gap on one axis is enough: a card at x 48 and 240 wide
        // ends at 288, so a neighbour in the same row must begin at 312 or later.
        for (std::size_t j = i + 1; j < areas.size(); ++j) {
            const auto& b = areas[j];
            const bool apart = a.x + a.width + 24 <= b.x || b.x + b.width + 24 <= a.x || a.y + a.height + 24 <= b.y ||
                               b.y + b.height + 24 <= a.y;
            EXPECT_TRUE(apart) << i << " and " << j;
        }
    }
}

}  // namespace
}  // namespace app
