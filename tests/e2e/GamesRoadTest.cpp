// The road of a game against the real reference server over loopback: the
// games controller, the mini-games with their shipped scenes and content, the
// network subsystem with the shipped request configurations, and recording
// screens in place of the user interface. Cards and answers are tapped
// through the event system, falling packages by touches aimed at them.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "app/Games/GameScene.h"
#include "app/Games/GamesController.h"
#include "app/Main/AppComponents.h"
#include "app/Memo/Card.h"
#include "app/Memo/MemoController.h"
#include "app/Memo/MemoSystem.h"
#include "app/NetworkSystem/Data/RequestBuilder.h"
#include "app/Packages/Package.h"
#include "app/Packages/PackagesController.h"
#include "app/Packages/PackagesSpawner.h"
#include "app/Packages/PackagesSystem.h"
#include "app/Quiz/QuizController.h"
#include "app/Quiz/QuizSystem.h"
#include "app/SimonSays/SimonSaysController.h"
#include "app/SimonSays/SimonSaysSystem.h"
#include "engine/device/Location.h"
#include "engine/net/CurlHttpClient.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "fixtures/LoopbackHttpServer.h"
#include "fixtures/RecordingGameScreens.h"
#include "fixtures/VirtualFrames.h"
#include "tests/app/NetworkSystem/NetworkTestWorld.h"
#include "tests/server/support/TestServer.h"

namespace {

using common::GameType;
using fixtures::SetField;

// Every server location and the client's first position reading share this point, so a game of any
// type sighted there can be played without further setup.
constexpr double DemoLatitude = 52.2297;
constexpr double DemoLongitude = 21.0122;
const std::string Login = "gracz";
// The spaces and non-ASCII letters make each login also show that such a password reaches the
// server's check unchanged.
const std::string Password = "Zażółć gęślą jaźń 7";

// The reference server on a loopback port that it keeps across a stop and a
// start, with its data directory, so a restart serves the same games, users
// and signing key.
class RestartableServer {
public:
    // Start may run here because all members, including those declared after the clock, are
    // constructed before the body begins. The user and the locations are added once and survive
    // later restarts in the data directory.
    RestartableServer() : clock(NowMs()) {
        settings.address = "127.0.0.1";
        // Port 0 lets the system pick a free port. Start overwrites it with the port it got, so a
        // later Start asks for that same one.
        settings.port = 0;
        settings.dataDir = dir.Path();
        settings.locationRefreshSeconds = 0;
        settings.threads = 4;
        Start();
        server::Admin admin(instance->Storage());
        admin.AddUser(Login, Password);
        std::vector<server::LocationRecord> locations;
        // One record for each game type, all at the same place, so the tests differ only in the
        // type they sight.
        for (auto type : common::AllGameTypes) locations.push_back({{}, type, DemoLatitude, DemoLongitude, 100, {}, {}});
        admin.AddLocations(locations);
        // The locations were written to storage after the server had started, so it is told to
        // take them up before a test asks about a position.
        instance->RefreshLocations();
    }
    // A std::thread destroyed while still joinable ends the process, so a test that stops early
    // must still come through Stop. After an explicit Stop this call does nothing.
    ~RestartableServer() { Stop(); }

    // Must not be called while the server runs: it would replace the instance under its serving
    // thread and assign to a joinable std::thread, which terminates the program. Binding is done
    // on the caller's thread, so a port that can't be had throws here, before any thread exists.
    void Start() {
        instance = std::make_unique<server::ServerInstance>(settings, log, clock);
        const int bound = instance->Bind();
        if (bound <= 0) throw std::runtime_error("the server could not bind port " + std::to_string(settings.port));
        // If the first call is given port 40123, say, a restart binds 40123 again, and the address
        // the client was configured with at set-up stays valid.
        settings.port = bound;
        serving = std::thread([this] { instance->Run(); });
    }
    // The order matters: Stop lets Run return, join waits until it has, and only then is the
    // instance destroyed, since the serving thread uses it until that moment. A null instance
    // marks the server as stopped and makes repeated calls harmless.
    void Stop() {
        if (!instance) return;
        instance->Stop();
        serving.join();
        instance.reset();
    }

    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(settings.port); }
    // The results as the admin command that lists them reports them.
    std::vector<server::ResultListing> Results() { return server::Admin(instance->Storage()).ListResults(std::nullopt); }
    // Tells "nothing stored" (nullopt) from a stored score of zero. The match is copied out, since
    // the list it was found in is a temporary. Like the other result queries it dereferences the
    // instance, so the server must be running.
    std::optional<server::ResultListing> ResultOf(const std::string& gameId) {
        for (auto& listed : Results()) {
            if (listed.gameId == gameId) return listed;
        }
        return std::nullopt;
    }
    // Counts results under every game ID, so a duplicate filed under another ID would show up too.
    std::int64_t ResultCount() { return static_cast<std::int64_t>(Results().size()); }

private:
    static std::int64_t NowMs() {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    }

    // Declaration order is a rule here: the instance comes after the folder, clock, log and
    // settings it is built from, so these outlive it. The log text in turn precedes the logger
    // that writes to it.
    test_support::TempFolder dir;
    server::ManualClock clock;
    std::ostringstream logText;
    server::Logger log{logText};
    server::Settings settings;
    std::unique_ptr<server::ServerInstance> instance;
    std::thread serving;
};

// Two kinds of time run side by side. Game time moves only when a frame is stepped, by the amount
// the test chooses, while the HTTP exchanges with the server thread need real time, which
// FramesUntil supplies. The server is declared first and so is destroyed last, after the client
// that talks to it.
struct GamesRoad : ::testing::Test {
    RestartableServer server;
    engine::CurlHttpClient http;
    engine::VirtualClock clock;
    engine::World world{clock, 11};
    engine::HttpPolling polling{http};
    engine::UiSystem ui{world};
    engine::Physics physics{world};
    engine::RenderSystem render{world, ui};
    engine::FakeLocationService location;
    engine::ComponentRegistry registry;
    engine::SceneManager scenes{world, registry, MARKERPLAY_SOURCE_DIR "/content"};

    // None of these pointers own anything: the components belong to scene objects in the world.
    // They are null until BuildServices fills them in.
    fixtures::RecordingGameScreens* screens = nullptr;
    fixtures::CancelPopup* cancelPopup = nullptr;
    fixtures::RecordingMemoPanel* memoPanel = nullptr;
    fixtures::RecordingQuizPanel* quizPanel = nullptr;
    fixtures::RecordingSimonSaysPanel* simonPanel = nullptr;
    fixtures::RecordingPackagesPanel* packagesPanel = nullptr;
    fixtures::PlayabilitySource* marker = nullptr;
    app::test::RecordingPresenter* requests = nullptr;
    app::test::TokenAuthorizer* authorizer = nullptr;
    app::NetworkConnection* connection = nullptr;
    app::GamesController* games = nullptr;
    app::MemoController* memo = nullptr;
    app::QuizController* quiz = nullptr;
    app::SimonSaysController* simon = nullptr;
    app::PackagesController* packages = nullptr;

    // The services are registered before any scene exists, so components find them when they are
    // activated. HTTP polling is a system of the world, which is why a response arrives only while
    // frames are being stepped.
    GamesRoad() {
        app::RegisterAppComponents(registry);
        world.Services().Set<engine::IHttpClient>(http);
        world.Services().Set<engine::ILocationService>(location);
        world.AddSystem(engine::FramePhase::Progress, polling);
        world.SetSceneLoading(scenes);
        location.reading = {DemoLatitude, DemoLongitude, 5, 1};
    }

    // Built here rather than in the constructor, so that a fixture may put a relay in front of the server.
    void SetUp() override { BuildServices(ServerAddress()); }

    // Called from SetUp, where virtual dispatch reaches an override in a derived fixture. From
    // this class's constructor it would always resolve to this version.
    virtual std::string ServerAddress() { return server.BaseUrl(); }

    // Objects are found through these ids rather than by pointer: the id given here must equal the
    // string later set in a field such as networkParentId.
    static engine::SceneObject& Group(engine::SceneObject& object, const std::string& id) {
        object.AddComponent<app::ReferencesParent>(id);
        return object;
    }
    // The area is relative to the parent. A label of {0, 0, 984, 160} thus covers the whole of an
    // answer button that itself sits at {48, 900} with the same size.
    static engine::SceneObject& Box(engine::SceneObject& parent, const std::string& name, engine::Rect area) {
        engine::SceneObject& object = parent.CreateChild(name);
        object.AddComponent<engine::RectTransform>().layout = {
            {0, 0}, {0, 0}, {area.x, area.y}, {area.width, area.height}, {0, 0}};
        return object;
    }

    // Builds the whole scene, wires the components by id, and activates it last, so that no
    // component starts with its fields unset. If a configuration fails to load, the ASSERT leaves
    // this function before activation, and the fatal failure in SetUp keeps the test body from
    // running.
    void BuildServices(const std::string& address) {
        engine::Scene& scene = world.CreateScene("Services");
        engine::SceneObject& mainUi = Group(scene.CreateRoot("MainUI"), "MAIN_UI");
        mainUi.AddComponent<engine::Canvas>();
        screens = &mainUi.AddComponent<fixtures::RecordingGameScreens>();
        requests = &mainUi.AddComponent<app::test::RecordingPresenter>();
        cancelPopup = &Group(mainUi.CreateChild("CancelPopup"), "CANCEL_POPUP").AddComponent<fixtures::CancelPopup>();
        memoPanel = &Group(mainUi.CreateChild("MemoPanel"), "MEMO_PANEL").AddComponent<fixtures::RecordingMemoPanel>();
        simonPanel = &Group(mainUi.CreateChild("SimonSaysPanel"), "SIMON_SAYS_PANEL")
                          .AddComponent<fixtures::RecordingSimonSaysPanel>();
        packagesPanel = &Group(mainUi.CreateChild("PackagesPanel"), "PACKAGES_PANEL")
                             .AddComponent<fixtures::RecordingPackagesPanel>();
        engine::SceneObject& quizObject = Group(mainUi.CreateChild("QuizPanel"), "QUIZ_PANEL");
        quizPanel = &quizObject.AddComponent<fixtures::RecordingQuizPanel>();
        quizPanel->questionLabel = &Box(quizObject, "Question", {48, 300, 984, 300}).AddComponent<engine::TextLabel>();
        for (int i = 0; i < 3; ++i) {
            // The three answers start at 900, 1100 and 1300 and are 160 high, which leaves gaps of
            // 40, so a tap at a centre can hit only one of them.
            engine::SceneObject& answer = Box(quizObject, "Answer" + std::to_string(i), {48, 900.0F + i * 200, 984, 160});
            auto& image = answer.AddComponent<engine::Image>();
            auto& button = answer.AddComponent<engine::Button>();
            button.targetGraphic = &image;
            // A button and its label are pushed in the same pass, so they share an index.
            // AnswerShownQuestion finds the label by its text and taps the button at that index.
            quizPanel->buttons.push_back(&button);
            quizPanel->labels.push_back(&Box(answer, "Text", {0, 0, 984, 160}).AddComponent<engine::TextLabel>());
        }
        marker = &Group(scene.CreateRoot("Markers"), "MARKERS").AddComponent<fixtures::PlayabilitySource>();
        authorizer = &Group(scene.CreateRoot("Session"), "SERVICES").AddComponent<app::test::TokenAuthorizer>();
        // LogIn waits for this header to become non-empty, so it has to start out empty.
        authorizer->header.clear();

        engine::SceneObject& network = Group(scene.CreateRoot("Network"), "NETWORK");
        connection = &network.AddComponent<app::NetworkConnection>();
        SetField(*connection, "servicesParentId", std::string("SERVICES"));
        SetField(*connection, "presentersParentId", std::string("MAIN_UI"));
        SetField(*connection, "connectionAddressConfiguration",
                 std::shared_ptr<const app::ConnectionAddressConfiguration>(
                     std::make_shared<app::ConnectionAddressConfiguration>(address, address)));
        // The request configurations are the shipped files, so a mistake in one of them shows up
        // here against the real server.
        std::vector<std::shared_ptr<const app::RequestConfiguration>> configurations;
        for (const auto& file : app::test::RequestConfigurationFiles()) {
            auto loaded = scenes.LoadAsset<app::RequestConfiguration>(file);
            ASSERT_TRUE(loaded) << loaded.Failure().Text();
            configurations.push_back(loaded.Value());
        }
        SetField(*connection, "requestsConfiguration", configurations);
        auto& handler = network.AddComponent<app::ResponseHandler>();
        SetField(handler, "networkParentId", std::string("NETWORK"));
        SetField(handler, "presentersParentId", std::string("MAIN_UI"));

        engine::SceneObject& gameServices = Group(scene.CreateRoot("Games"), "GAMES");
        games = &gameServices.AddComponent<app::GamesController>();
        SetField(*games, "networkParentId", std::string("NETWORK"));
        SetField(*games, "servicesParentId", std::string("GAMES"));
        SetField(*games, "presentersParentId", std::string("MAIN_UI"));
        SetField(*games, "playabilityDependentParentId", std::string("MARKERS"));
        // The scene names set below are also the ones the tests pass to FindScene to check that a
        // scene was loaded or unloaded.
        memo = &gameServices.AddComponent<app::MemoController>();
        SetField(*memo, "memoSceneName", std::string("Memo"));
        quiz = &gameServices.AddComponent<app::QuizController>();
        SetField(*quiz, "quizSceneName", std::string("Quiz"));
        simon = &gameServices.AddComponent<app::SimonSaysController>();
        SetField(*simon, "simonSaysSceneName", std::string("SimonSays"));
        packages = &gameServices.AddComponent<app::PackagesController>();
        SetField(*packages, "packagesSceneName", std::string("Packages"));
        world.Activate(scene);
        Frame();
    }

    // Input is begun anew after the step, not before it, so whatever a test injects between two
    // calls is still there for the next step.
    void Frame(double seconds = 1.0 / 60.0) {
        ::test::StepFrame(clock, world, seconds);
        ui.Input().BeginFrame();
    }
    // Runs frames, letting real time pass for the HTTP exchanges, until the
    // condition holds or ten seconds are up.
    bool FramesUntil(const std::function<bool()>& condition) {
        // The limit is real time, not game time. With a pause of at least 200 microseconds per
        // round, ten seconds allow at most 50,000 frames, or about 833 seconds of game time, so
        // waiting also ages a running game.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The condition is checked before the first frame, so one that already holds costs no game
        // time.
        while (!condition()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            Frame();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }
    // A result is posted in the background, so the tests wait here before asking the server what
    // it stored. False means the wait ran out, hence the ASSERT_TRUE around each call.
    bool Idle() { return FramesUntil([&] { return connection->PendingRequests() == 0; }); }
    bool Presented(const std::string& entry) {
        return FramesUntil([&] { return screens->Saw(entry); });
    }

    // Press and release each get a frame of their own, so that each is handled as a separate
    // event. A tap therefore takes two frames, or 1/30 second of game time.
    void Tap(engine::Vector2 point) {
        ui.Input().MoveMouse(point);
        ui.Input().PressMouse(engine::MouseButton::Left);
        Frame();
        ui.Input().ReleaseMouse(engine::MouseButton::Left);
        Frame();
    }
    // The object must have a RectTransform that has already been laid out. An area of {48, 900,
    // 984, 160} gives the point (540, 980).
    static engine::Vector2 CentreOf(const engine::SceneObject& object) {
        const engine::Rect& area = object.GetComponent<engine::RectTransform>()->Area();
        return {area.x + area.width / 2, area.y + area.height / 2};
    }

    // The callback runs during a later frame and stores the token type and the token, joined by a
    // space, as the header for the requests that follow. The wait is on that header rather than on
    // Idle, because it proves the login was answered with a token.
    void LogIn() {
        connection->SendRequest(app::RequestBuilder()
                                    .OfType(app::RequestType::Login)
                                    .WithPayload(common::LoginPayload(Login, Password))
                                    .WithCompletionCallback<common::LoginResponse>([this](common::LoginResponse r) {
                                        authorizer->header =
                                            r.TokenData().TokenType() + " " + r.TokenData().AccessToken();
                                    })
                                    .Build());
        ASSERT_TRUE(FramesUntil([&] { return !authorizer->header.empty(); })) << ::testing::PrintToString(requests->errors);
    }

    // From the sighting to a launched game whose scene is playing.
    void StartAndLaunch(GameType type) {
        // Each step waits for the screen entry left by the one before, since it acts on that
        // outcome. The number in the entries stands for the game type: a quiz gives "playable 1"
        // and "started 1".
        const std::string n = fixtures::Describe(type);
        marker->Sight(type);
        ASSERT_TRUE(Presented("playable " + n));
        screens->ConfirmStart(type);
        ASSERT_TRUE(Presented("started " + n));
        ASSERT_TRUE(games->RecentGameId().has_value() && !games->RecentGameId()->empty());
        Frame(30.0);  // well inside the launch window
        // Only the launched game's panel is shown over the game, as the panels controller shows it.
        quizPanel->Object().SetActive(type == GameType::Quiz);
        screens->PressStart(type);
        EXPECT_TRUE(screens->Saw("launch " + n));
        // Lets the launched scene begin, so that the callers can ask the game's controller for its
        // system.
        Frame();
    }

    void PlayMemoPerfectly() {
        app::MemoSystem* system = memo->System();
        ASSERT_NE(system, nullptr);
        Frame();  // lays the board out
        // The pairs are worked out before the first tap: the last pair ends the
        // game, and its scene (cards included) goes at the end of that frame.
        const std::vector<app::Card*> cards = system->Cards();
        std::vector<std::pair<engine::Vector2, engine::Vector2>> pairs;
        for (std::size_t i = 0; i < cards.size(); ++i) {
            // Starting at i + 1 lists each pair once and never matches a card with itself, so a
            // board of 24 cards with every ID used twice gives 12 pairs.
            for (std::size_t j = i + 1; j < cards.size(); ++j) {
                if (cards[j]->Id() == cards[i]->Id()) {
                    pairs.emplace_back(CentreOf(cards[i]->Object()), CentreOf(cards[j]->Object()));
                }
            }
        }
        ASSERT_EQ(pairs.size(), 12U);
        for (std::size_t k = 0; k < pairs.size(); ++k) {
            Tap(pairs[k].first);
            Tap(pairs[k].second);
            // Only the last pair ends the game. Its result comes after the ending beat, so that
            // time is stepped over in one go with a small margin.
            if (k + 1 == pairs.size()) Frame(app::EndingBeatSeconds + 0.05);
            ASSERT_EQ(screens->finished.size(), k + 1 == pairs.size() ? 1U : 0U) << "after pair " << k;
            if (k + 1 < pairs.size()) {
                // Points are checked only up to the pair before the last, from 10 after the first
                // to 110 after the eleventh. After the twelfth the system has gone with its scene,
                // and the final 120 is read from the finished screen instead.
                ASSERT_EQ(system->CurrentPoints(), static_cast<int>(10 * (k + 1)));
            }
        }
    }

    // Finds the shown question in the quiz's question set and taps the button
    // showing the right answer, or a wrong one.
    void AnswerShownQuestion(bool right) {
        app::QuizSystem* system = quiz->System();
        ASSERT_NE(system, nullptr);
        // The same shipped question file the quiz draws from, so the text on the label is enough
        // to find the question and its answers.
        auto loaded = scenes.LoadAsset<app::Questions>("config/quiz/Questions.json");
        ASSERT_TRUE(loaded) << loaded.Failure().Text();
        const auto set = loaded.Value();
        const std::string shown = quizPanel->questionLabel->Text();
        const app::Question* asked = nullptr;
        for (const auto& question : set->AllQuestions()) {
            if (question.QuestionText() == shown) asked = &question;
        }
        ASSERT_NE(asked, nullptr) << "not in the set: " << shown;
        std::string wanted;
        for (const auto& answer : asked->Answers()) {
            // For a wrong answer the last incorrect one listed is taken; which one it is makes no
            // difference to the game.
            if (answer.IsCorrect() == right) wanted = answer.AnswerText();
        }
        // The button is found by its text because the order of the answers on screen need not be
        // that of the file. The return right after the tap matters, since the labels may then
        // already show the next question.
        for (std::size_t i = 0; i < quizPanel->labels.size(); ++i) {
            if (quizPanel->labels[i]->Text() == wanted) {
                Tap(CentreOf(quizPanel->buttons[i]->Object()));
                return;
            }
        }
        FAIL() << "no button shows " << wanted;
    }
};

TEST_F(GamesRoad, MemoFromARefusedPlaceToAResultStoredUnderTheServersGameId) {
    LogIn();
    location.reading = {DemoLatitude + 1.0, DemoLongitude, 5, 2};  // about 110 km north: outside every location
    marker->Sight(GameType::Memo);
    // The refusal must have arrived before the position is put back, or the first sighting could
    // be judged by the new reading.
    ASSERT_TRUE(Presented("unplayable 2"));
    location.reading = {DemoLatitude, DemoLongitude, 5, 3};
    StartAndLaunch(GameType::Memo);
    const std::string gameId = *games->RecentGameId();
    ASSERT_TRUE(world.FindScene("Memo") != nullptr);

    // Lets 40 seconds pass before the first card is turned, which gives the stored play time a
    // lower bound to be checked against.
    Frame(40.0);
    PlayMemoPerfectly();
    ASSERT_EQ(screens->finished.size(), 1U);
    EXPECT_EQ(screens->finished[0].Score(), 120);
    ASSERT_TRUE(Idle());
    EXPECT_TRUE(requests->errors.empty()) << ::testing::PrintToString(requests->errors);
    EXPECT_EQ(world.FindScene("Memo"), nullptr) << "the memo scene is unloaded after the game";

    const auto stored = server.ResultOf(gameId);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->score, 120);
    // The client's own figure is the reference, because the frames spent waiting for the server
    // make the exact total vary from run to run. The tolerance absorbs rounding on the way to
    // storage.
    EXPECT_NEAR(stored->playTime, screens->finished[0].PlayTime(), 1e-3);
    EXPECT_GT(stored->playTime, 40.0);
    EXPECT_EQ(stored->gameType, GameType::Memo);
    EXPECT_EQ(stored->login, Login);
}

// Watches one showing of the sequence by the buttons' drawn colours and taps
// the lit buttons back in the same order.
void WatchAndRepeat(GamesRoad& road, app::SimonSaysSystem& system, bool& failed) {
    std::vector<engine::Image*> images;
    // The colours read here are the unlit baseline, so no button may be lit on entry; one that was
    // would never rise above its own baseline.
    std::vector<float> dark;
    for (app::SimonButton* button : system.Buttons()) {
        images.push_back(button->Object().GetComponent<engine::Image>());
        const engine::Color c = images.back()->DrawnColor(1);
        dark.push_back(c.r + c.g + c.b);
    }
    std::vector<std::size_t> seen;
    int litNow = -1;
    // The cap of 5000 frames at 0.05 seconds is 250 seconds of game time, so a sequence that never
    // ends fails the test instead of hanging it.
    for (int frame = 0; frame < 5000 && system.IsShowingSequence(); ++frame) {
        road.Frame(0.05);
        int lit = -1;
        for (std::size_t i = 0; i < images.size(); ++i) {
            const engine::Color c = images[i]->DrawnColor(1);
            // Brightness is the sum of the three channels: a button whose dark sum is 1.2 counts
            // as lit above 1.5. The margin keeps small differences in colour from counting.
            if (c.r + c.g + c.b > dark[i] + 0.3F) lit = static_cast<int>(i);
        }
        // Only a change counts as a new step. The readings -1, 4, 4, -1, 4 record button 4 twice:
        // the dark frame between resets litNow, so a button that repeats isn't lost. The frame
        // step must therefore stay shorter than the dark gap.
        if (lit >= 0 && lit != litNow) seen.push_back(static_cast<std::size_t>(lit));
        litNow = lit;
    }
    // Only the number of steps is compared here. Their order is judged by the game itself, which
    // would end on a wrong tap, and the caller checks that it has not.
    failed = seen.size() != system.AiClicks().size();
    for (std::size_t id : seen) road.Tap(GamesRoad::CentreOf(images[id]->Object()));
}

TEST_F(GamesRoad, SimonSaysRepeatedByTheLitButtonsIsStoredWithItsScore) {
    LogIn();
    StartAndLaunch(GameType::SimonSays);
    const std::string gameId = *games->RecentGameId();
    app::SimonSaysSystem* system = simon->System();
    ASSERT_NE(system, nullptr);
    ASSERT_EQ(system->Buttons().size(), 9U);
    Frame(2.0);
    for (int round = 1; round <= 3; ++round) {
        // No frame is stepped between rounds, so the last tap of one round must already have
        // started the next showing.
        ASSERT_TRUE(system->IsShowingSequence());
        bool failed = false;
        WatchAndRepeat(*this, *system, failed);
        ASSERT_FALSE(failed) << "round " << round << " was not seen whole";
        ASSERT_TRUE(screens->finished.empty()) << "round " << round;
    }
    // Round four: the grid's last button is never in the sequence, so it is always wrong.
    while (system->IsShowingSequence()) Frame(0.1);
    Tap(CentreOf(system->Buttons().back()->Object()));
    Frame(app::EndingBeatSeconds + 0.05);
    ASSERT_EQ(screens->finished.size(), 1U);
    // The wrong tap in round four adds nothing: the score is what the three completed rounds
    // earned.
    EXPECT_EQ(screens->finished[0].Score(), 6);
    ASSERT_TRUE(Idle());
    const auto stored = server.ResultOf(gameId);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->score, 6);
    EXPECT_NEAR(stored->playTime, screens->finished[0].PlayTime(), 1e-3);
}

TEST_F(GamesRoad, CatchThePackageTappedAtThePackagesItSeesIsStoredWithItsScore) {
    LogIn();
    StartAndLaunch(GameType::Packages);
    const std::string gameId = *games->RecentGameId();
    app::PackagesSystem* system = packages->System();
    ASSERT_NE(system, nullptr);
    const engine::Camera* camera = system->MainCamera();
    ASSERT_NE(camera, nullptr);
    // Taps the lowest falling package, once the first few have appeared, for
    // eight catches; after that the player stops and three packages drop.
    int catches = 0;
    // At 0.05 seconds a frame the cap is about 300 seconds of game time, enough for the catches
    // and for the drops that end the game.
    for (int frame = 0; frame < 6000 && screens->finished.empty(); ++frame) {
        Frame(0.05);
        // After the eighth catch the loop only steps frames, and the packages fall untouched until
        // the lives run out.
        if (catches == 8) continue;
        const auto falling = system->Spawner()->Object().GetComponentsInChildren<app::Package>();
        if (falling.empty()) continue;
        // The lowest package is the next to be lost, so catching it first keeps lives from running
        // out before the eight catches are made.
        const app::Package* lowest = *std::min_element(falling.begin(), falling.end(), [](auto* a, auto* b) {
            return a->Object().GetTransform().Position().y < b->Object().GetTransform().Position().y;
        });
        const engine::Vector3 at = camera->WorldToScreenPoint(lowest->Object().GetTransform().Position());
        const int before = system->Points();
        // Unlike Tap, the touch begins and ends before a single frame. The package is still
        // falling, and a second frame would let it move away from the point just computed.
        ui.Input().SetTouch({1, engine::TouchPhase::Began, {at.x, at.y}});
        ui.Input().SetTouch({1, engine::TouchPhase::Ended, {at.x, at.y}});
        Frame(0.05);
        ASSERT_GT(system->Points(), before) << "a tap on a package catches it";
        ++catches;
    }
    ASSERT_EQ(screens->finished.size(), 1U);
    EXPECT_EQ(packagesPanel->lives.back(), 0);
    const int score = screens->finished[0].Score();
    EXPECT_EQ(score, packagesPanel->points.back());
    // Each catch was seen to raise the points, so eight catches give at least eight. The exact
    // total is left open.
    EXPECT_GE(score, 8);
    ASSERT_TRUE(Idle());
    EXPECT_EQ(world.FindScene("Packages"), nullptr) << "the packages scene is unloaded after the game";
    const auto stored = server.ResultOf(gameId);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->score, score);
    EXPECT_EQ(stored->gameType, GameType::Packages);
    EXPECT_NEAR(stored->playTime, screens->finished[0].PlayTime(), 1e-3);
}

TEST_F(GamesRoad, AQuizResultThatFailsWhileTheServerIsDownIsStoredOnceAfterTheRetry) {
    LogIn();
    StartAndLaunch(GameType::Quiz);
    const std::string gameId = *games->RecentGameId();
    for (int i = 0; i < 3; ++i) {
        // Three waits of two seconds, plus the frames of the taps, put the play time just above
        // the 6.0 checked at the end.
        Frame(2.0);
        AnswerShownQuestion(true);
    }
    // The server goes down before the wrong answer, because that answer ends the game and sends
    // the result.
    server.Stop();
    AnswerShownQuestion(false);
    Frame(app::EndingBeatSeconds + 0.05);
    ASSERT_EQ(screens->finished.size(), 1U);
    EXPECT_EQ(screens->finished[0].Score(), 6);
    ASSERT_TRUE(Presented("retry offered"));

    // The restarted server has the same port and data, so the client's address, its token and the
    // game ID all still hold for the retry.
    server.Start();
    screens->PressRetry();
    ASSERT_TRUE(Idle());
    // A second entry would mean that the retry had failed as well.
    EXPECT_EQ(std::count(screens->journal.begin(), screens->journal.end(), "retry offered"), 1);
    const auto stored = server.ResultOf(gameId);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->score, 6);
    EXPECT_NEAR(stored->playTime, screens->finished[0].PlayTime(), 1e-3);
    EXPECT_GT(stored->playTime, 6.0);
    EXPECT_EQ(server.ResultCount(), 1);
}

TEST_F(GamesRoad, ALaunchWindowLeftToRunOutPresentsTheTimeout) {
    LogIn();
    marker->Sight(GameType::Quiz);
    ASSERT_TRUE(Presented("playable 1"));
    screens->ConfirmStart(GameType::Quiz);
    ASSERT_TRUE(Presented("started 1"));
    // Together with the step of 1.5 seconds below, this places the end of the launch window
    // between 119 and 120.5 seconds after the start was presented. Presented returns as soon as
    // the entry is there, so it uses up none of that time.
    for (int second = 0; second < 119; ++second) Frame(1.0);
    EXPECT_FALSE(screens->Saw("timeout"));
    Frame(1.5);
    EXPECT_TRUE(screens->Saw("timeout"));
    EXPECT_EQ(world.FindScene("Quiz"), nullptr) << "nothing was launched";
}

// The server stores the result but its answer never reaches the client: the
// user's retry re-posts the identical result, which the server recognises.
struct LostAnswer : GamesRoad {
    fixtures::LoopbackHttpServer relay;
    // Spent by the first result answer the relay withholds; every later one passes through.
    bool dropNextResultAnswer = true;
    // Counts the result posts that reach the relay, including the one whose answer is dropped.
    int resultPosts = 0;

    // Sets up the routes, starts the relay and hands its address to BuildServices, so all client
    // traffic goes through it while the test still queries the server directly.
    std::string ServerAddress() override {
        relay.Routes().Post(".*", [this](const httplib::Request& in, httplib::Response& out) {
            httplib::Client upstream(server.BaseUrl());
            httplib::Headers headers;
            if (in.has_header("Authorization")) headers.emplace("Authorization", in.get_header_value("Authorization"));
            // The request is forwarded before the decision to drop anything, so by the time the
            // client sees an error the server has already handled the result.
            auto answer = upstream.Post(in.path, headers, in.body, "application/json");
            const bool isResult = in.path.find("result") != std::string::npos;
            resultPosts += isResult ? 1 : 0;
            // The order of the tests matters: with no upstream answer the exchange isn't reached
            // and the drop stays available, and a login or game start never uses it up. In either
            // case the client receives a 502.
            if (!answer || (isResult && std::exchange(dropNextResultAnswer, false))) {
                out.status = 502;
                return;
            }
            out.status = answer->status;
            out.set_content(answer->body, "application/json");
        });
        relay.Routes().Get(".*", [this](const httplib::Request& in, httplib::Response& out) {
            auto answer = httplib::Client(server.BaseUrl()).Get(in.path);
            out.status = answer ? answer->status : 502;
            if (answer) out.set_content(answer->body, "application/json");
        });
        relay.Start();
        return relay.Address();
    }
};

TEST_F(LostAnswer, TheRetryStoresNoSecondResult) {
    LogIn();
    StartAndLaunch(GameType::Quiz);
    const std::string gameId = *games->RecentGameId();
    Frame(5.0);
    // A wrong first answer ends the quiz with no points. The ending beat needs no step of its own,
    // as the frames run by Presented cover it.
    AnswerShownQuestion(false);
    ASSERT_TRUE(Presented("retry offered"));
    ASSERT_TRUE(server.ResultOf(gameId).has_value()) << "the first post was stored";
    screens->PressRetry();
    ASSERT_TRUE(Idle());
    // One post whose answer was dropped and one from the retry: the second did reach the server,
    // so the single stored result is the server's doing.
    EXPECT_EQ(resultPosts, 2);
    EXPECT_EQ(std::count(screens->journal.begin(), screens->journal.end(), "retry offered"), 1)
        << "the identical re-post is answered as a success";
    EXPECT_EQ(server.ResultCount(), 1);
    EXPECT_EQ(server.ResultOf(gameId)->score, 0);
}

}  // namespace
