#pragma once
// A world on a virtual clock with one scene, for tests of components.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "fixtures/VirtualFrames.h"

namespace test {

struct Harness {
    engine::VirtualClock clock;
    engine::World world{clock, 1};
    engine::Scene& scene = world.CreateScene("Test");

    // One frame, `seconds` after the previous one.
    void Frame(double seconds = FrameSeconds) { StepFrame(clock, world, seconds); }
    void Frames(int count, double seconds = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i) Frame(seconds);
    }
};

// Records its moments into a shared journal as "name:Moment".
class Recorder : public engine::Component {
public:
    Recorder(std::vector<std::string>& journal, std::string name) : journal(journal), name(std::move(name)) {}
    int updates = 0;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        ++updates;
        if (updates == 1) Note("Update");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* moment) { journal.push_back(name + ":" + moment); }
    std::vector<std::string>& journal;
    std::string name;
};

}  // namespace test
