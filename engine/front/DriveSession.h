#pragma once
// The drive protocol: one JSON command per line in, one JSON answer per line
// out (docs/drive.md). It moves time, waits for conditions, taps and types
// through the real event system, reads objects' state and saves screenshots.
//
//   DriveSession session(stepper, view, outputFolder);
//   session.AddCondition("noRequestPending", [&] { return pending == 0; });
//   std::string answer = session.Execute(line);   until session.Finished()

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Result.h"
#include "engine/front/FrameStepper.h"
#include "engine/front/DriveView.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"

namespace engine {

class DriveSession {
public:
    // `view` may be null: screenshots then fail with a clear answer.
    // Screenshots are written below `outputFolder` only.
    DriveSession(FrameStepper& stepper, IDriveView* view, std::filesystem::path outputFolder);

    // A condition for "wait" that the composer knows how to test.
    void AddCondition(const std::string& name, std::function<bool()> holds);
    // A command that the composer knows how to carry out: it gets the whole
    // command object and returns "" when done, or why it was refused.
    void AddCommand(const std::string& name, std::function<std::string(const nlohmann::json&)> run);
    // A command that reports what the composer can read: the returned
    // object's fields join the answer beside "ok".
    void AddReading(const std::string& name, std::function<nlohmann::json()> read);

    // Lets "state" list every component's designer fields, named as scene
    // files name them; both must outlive the session.
    void DescribeComponentsWith(const ComponentRegistry& registry, const SceneManager& scenes);

    // Runs one command line and returns its answer (one line, no newline).
    std::string Execute(std::string_view line);
    // After "quit", or once the view has been closed.
    bool Finished() const { return finished || (view != nullptr && view->Closed()); }

private:
    using Json = nlohmann::ordered_json;
    Json Dispatch(const nlohmann::json& command);
    Json Advance(const nlohmann::json& command);
    Json Wait(const nlohmann::json& command);
    Json Tap(const nlohmann::json& command);
    Json TouchCommand(const nlohmann::json& command);
    Json Type(const nlohmann::json& command);
    Json PressKey(const nlohmann::json& command);
    Json State(const nlohmann::json& command);
    Json Visible();
    Json Screenshot(const nlohmann::json& command);

    // Runs one frame and shows it on the view.
    void RunFrame();
    Result<SceneObject*> FindObject(const nlohmann::json& command) const;
    Result<std::function<bool()>> Condition(const nlohmann::json& command);
    // Presses and releases at a canvas point over two frames, or within one
    // for a quick click (both arrive between two frames, as a fast click
    // does); the answer names what was hit and the link under the point, if any.
    Json TapAt(Vector2 canvasPoint, bool quick);
    // The same with a finger: Began in one frame, Ended in the next.
    Json TouchTapAt(Vector2 canvasPoint, std::int64_t fingerId);
    // Where a tap or touch command points: "x" and "y", or the centre of the
    // object at "path" (its rectangle on a canvas, or as a camera shows it).
    Result<Vector2> CommandPoint(const nlohmann::json& command);
    bool Visible(const SceneObject& object) const;

    FrameStepper& stepper;
    IDriveView* view;
    std::filesystem::path outputFolder;
    std::map<std::string, std::function<bool()>> conditions;
    std::map<std::string, std::function<std::string(const nlohmann::json&)>> commands;
    std::map<std::string, std::function<nlohmann::json()>> readings;
    bool finished = false;
    const ComponentRegistry* registry = nullptr;
    const SceneManager* scenes = nullptr;
};

}  // namespace engine
