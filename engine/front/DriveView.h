#pragma once
// Where a driven run shows its frames and takes its screenshots from: memory
// (OffscreenView) or a window on a display (SdlWindow). A drive session tells
// its view of every frame it runs and of every command it has answered.

#include <optional>

#include "engine/image/Texture.h"
#include "engine/ui/UiSystem.h"

namespace engine {

class IDriveView {
public:
    virtual ~IDriveView() = default;

    // After each frame the session runs.
    virtual void FrameRan(UiSystem& ui) = 0;
    // After each command, while the session waits for the next one.
    virtual void CommandDone(UiSystem& ui) = 0;
    // The present state of the UI as this view shows it, read back from the
    // renderer that drew it; none (logged) when it cannot be read.
    virtual std::optional<Texture> Capture(UiSystem& ui) = 0;
    // A view its user has closed ends the session.
    virtual bool Closed() const = 0;
};

}  // namespace engine
