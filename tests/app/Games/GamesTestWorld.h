/*
 * Builds a complete scene in which the games controller can be driven without a network, a device
 * or real time. The constructor registers the location fake, creates the groups, points the
 * controller at their IDs and then activates the scene, in that order, so that every reference can
 * be resolved at start. Tests raise events through the markers, the screens and the fake games,
 * and read the effects from the sender's requests and the journal that screens and games share.
 * Time moves only through Frame.
 */
#pragma once
// A world holding the games controller as the services scene does, with
// recording screens in "MAIN_UI", a recording sender in "NETWORK", the
// games in "GAMES" and two playability sources in "MARKERS", on a virtual
// clock and a fake location service.

#include <memory>

#include "app/Games/GamesController.h"
#include "app/Games/IGame.h"
#include "app/ReferencesSystem/ReferencesParent.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/Location.h"
#include "fixtures/RecordingGameScreens.h"
#include "fixtures/RecordingRequestSender.h"
#include "fixtures/SetField.h"
#include "fixtures/VirtualFrames.h"

namespace app::test {

// A game that does nothing on its own: Launch counts and records the call, and the test decides
// when the game ends by calling Finish, which raises the event the controller may have subscribed
// to.
class FakeGame final : public engine::Component, public IGame {
public:
    explicit FakeGame(common::GameType type = common::GameType::Memo) : type(type) {}
    GameFinishedEvent& OnGameFinished() override { return onGameFinished; }
    common::GameType Type() const override { return type; }
    void Launch() override {
        ++launches;
        // The journal is optional, since a game made outside GamesTestWorld has none; the world
        // sets it right after adding the component.
        if (journal != nullptr) journal->push_back("game launched");
    }
    void Finish(GameResult result) { onGameFinished.Raise(result); }

    common::GameType type;
    int launches = 0;
    std::vector<std::string>* journal = nullptr;

private:
    GameFinishedEvent onGameFinished;
};

struct GamesTestWorld {
    // The member order matters: the world is built on the clock and the scene is created in the
    // world, so each has to be declared after the one it needs. The raw pointers further down
    // refer to components in the scene and own nothing.
    engine::VirtualClock clock;
    engine::World world{clock, 1};
    engine::FakeLocationService location;
    engine::Scene& scene = world.CreateScene("Services");
    fixtures::RecordingGameScreens* screens = nullptr;
    fixtures::CancelPopup* cancelPopup = nullptr;
    fixtures::RecordingRequestSender* sender = nullptr;
    fixtures::PlayabilitySource* markers[2] = {};
    std::vector<FakeGame*> games;
    GamesController* controller = nullptr;

    // `gameTypes`: the games registered in "GAMES", in order.
    explicit GamesTestWorld(std::vector<common::GameType> gameTypes = {common::GameType::Memo}) {
        world.Services().Set<engine::ILocationService>(location);
        Group("MainUI", "MAIN_UI");
        screens = &scene.Find("MainUI")->AddComponent<fixtures::RecordingGameScreens>();
        auto& popup = scene.Find("MainUI")->CreateChild("CancelPopup");
        // The popup is a child of the main UI but has an ID of its own, so it can be looked up
        // separately.
        popup.AddComponent<ReferencesParent>("CANCEL_POPUP");
        cancelPopup = &popup.AddComponent<fixtures::CancelPopup>();
        sender = &Group("Network", "NETWORK").AddComponent<fixtures::RecordingRequestSender>();
        auto& markersObject = Group("Markers", "MARKERS");
        markers[0] = &markersObject.CreateChild("A").AddComponent<fixtures::PlayabilitySource>();
        markers[1] = &markersObject.CreateChild("B").AddComponent<fixtures::PlayabilitySource>();
        auto& gamesObject = Group("Games", "GAMES");
        for (auto type : gameTypes) {
            // All games are components of one object, added in the order given. A type may occur
            // twice, which lets a test check how duplicates are treated.
            games.push_back(&gamesObject.AddComponent<FakeGame>(type));
            games.back()->journal = &screens->journal;
        }
        controller = &scene.CreateRoot("Controller").AddComponent<GamesController>();
        // The four IDs must match those passed to Group above and have to be set before the
        // activation below, when the controller can start looking for its partners.
        fixtures::SetField(*controller, "networkParentId", std::string("NETWORK"));
        fixtures::SetField(*controller, "servicesParentId", std::string("GAMES"));
        fixtures::SetField(*controller, "presentersParentId", std::string("MAIN_UI"));
        fixtures::SetField(*controller, "playabilityDependentParentId", std::string("MARKERS"));
        world.Activate(scene);
        // A frame of zero seconds lets the components go through their first update while the
        // clock stays where it was.
        Frame(0);
    }

    engine::SceneObject& Group(const std::string& name, const std::string& id) {
        engine::SceneObject& object = scene.CreateRoot(name);
        object.AddComponent<ReferencesParent>(id);
        return object;
    }

    // The leading :: is needed: inside app::test the plain name test would mean this namespace and
    // not the global one that holds StepFrame.
    void Frame(double seconds) { ::test::StepFrame(clock, world, seconds); }
};

}  // namespace app::test
