#pragma once
// Draws a world's UI into memory with the software renderer, for
// screenshots with no display. As a drive view it draws only when a
// screenshot is taken: nobody sees the frames in between. The frame is the canvas letter-boxed into
// the view's size, described by RenderSystem::DescribeFrame (the order of
// pictures, cameras and canvases is in engine/render/RenderSystem.h).

#include <filesystem>
#include <memory>

#include "engine/front/DriveView.h"
#include "engine/front/OffscreenTarget.h"
#include "engine/front/SdlRenderer.h"
#include "engine/ui/UiSystem.h"

namespace engine {

class OffscreenView final : public IDriveView {
public:
    // None (logged) when SDL cannot make the target.
    static std::unique_ptr<OffscreenView> Create(int width, int height, const TtfFont& font);

    // Draws the UI's present state; Render also reads the frame back.
    void Draw(UiSystem& ui);
    Texture Render(UiSystem& ui);
    bool Save(UiSystem& ui, const std::filesystem::path& file);
    const SdlRenderer& Renderer() const { return renderer; }

    void FrameRan(UiSystem&) override {}
    void CommandDone(UiSystem&) override {}
    std::optional<Texture> Capture(UiSystem& ui) override { return Render(ui); }
    bool Closed() const override { return false; }

private:
    OffscreenView(std::unique_ptr<OffscreenTarget> target, const TtfFont& font);

    std::unique_ptr<OffscreenTarget> target;
    SdlRenderer renderer;
    DrawList list;
};

}  // namespace engine
