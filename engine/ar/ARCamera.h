#pragma once
// ARCamera: the camera view behind the AR panel. While enabled it keeps
// Background() up to date with the newest camera frame (with the outlines of
// the markers in view when the debug setting is on); the world's RenderSystem
// draws that picture behind everything whenever the component is enabled. Disabling it keeps tracking
// running but stops the picture work. The picture is taken in the frame's
// drawing phase, after tracking has analysed that frame, so that the screen
// shows the very frame whose markers the frame acted on.
//
// Starts disabled: the view appears only when the AR engine has been started
// and the camera enabled.

#include <cstdint>
#include <memory>

#include "engine/ar/CameraFrame.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/render/BackgroundPicture.h"

namespace engine {

class ARCamera final : public Component, public IBackgroundPicture, public IFrameSystem {
public:
    ARCamera() { SetEnabled(false); }

    // Empty until the first frame has arrived while enabled.
    const Texture& Background() const { return background; }
    // Counts up whenever Background() changes, so a front end re-uploads only then.
    std::uint64_t BackgroundVersion() const { return version; }

    bool PictureShown() const override;
    const Texture& Picture() const override { return background; }
    std::uint64_t PictureVersion() const override { return version; }

    void OnFrame(engine::World& world) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Texture background;
    std::uint64_t version = 0;
    std::shared_ptr<const CameraFrame> shown;
};

}  // namespace engine
