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
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "engine/front/DriveArguments.h"

namespace engine {

class ComponentRegistry;
class FrameStepper;
class IDriveView;
class SceneManager;

class DriveSession {
public:
    // `view` may be null: screenshots then fail with a clear answer.
    // Screenshots are written below `outputFolder` only.
    DriveSession(FrameStepper& stepper, IDriveView* view, std::filesystem::path outputFolder);
    ~DriveSession();
    DriveSession(const DriveSession&) = delete;
    DriveSession& operator=(const DriveSession&) = delete;

    // A condition for "wait" that the composer knows how to test.
    void AddCondition(const std::string& name, std::function<bool()> holds);
    // A command that the composer knows how to carry out: it gets the whole
    // command, and its failure is the answer's reason for refusing it.
    void AddCommand(const std::string& name, std::function<Result<void>(const DriveArguments&)> run);
    // A command that reports what the composer can read: the reading's
    // fields join the answer beside "ok".
    void AddReading(const std::string& name, std::function<DriveReading()> read);

    // Lets "state" list every component's designer fields, named as scene
    // files name them; both must outlive the session.
    void DescribeComponentsWith(const ComponentRegistry& registry, const SceneManager& scenes);

    // Runs one command line and returns its answer (one line, no newline).
    std::string Execute(std::string_view line);
    // After "quit", or once the view has been closed.
    bool Finished() const;

private:
    // The protocol's JSON stays in the implementation file.
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace engine
