/*
 * Describes the UI as a draw list, draws it into an offscreen target and reads or saves the
 * result. Render and Save both go through Draw, so each call makes a fresh frame.
 */
#include "engine/front/OffscreenView.h"

#include "engine/image/Png.h"
#include "engine/render/RenderSystem.h"

namespace engine {

std::unique_ptr<OffscreenView> OffscreenView::Create(int width, int height, const TtfFont& font) {
    auto target = OffscreenTarget::Create(width, height);
    if (!target) return nullptr;
    return std::unique_ptr<OffscreenView>(new OffscreenView(std::move(target), font));
}

// The renderer keeps references into the target, so the target is declared first and destroyed
// last.
OffscreenView::OffscreenView(std::unique_ptr<OffscreenTarget> t, const TtfFont& font)
    : target(std::move(t)), renderer(target->Renderer(), font, &target->Surface()) {}

void OffscreenView::Draw(UiSystem& ui) {
    RenderSystem::DescribeFrame(ui, list);
    const Vector2 size{static_cast<float>(target->Width()), static_cast<float>(target->Height())};
    renderer.Draw(list, CanvasFit::For(ui.CanvasSize(), size));
}

Texture OffscreenView::Render(UiSystem& ui) {
    Draw(ui);
    return target->ReadPixels();
}

bool OffscreenView::Save(UiSystem& ui, const std::filesystem::path& file) {
    return SavePng(Render(ui), file);
}

}  // namespace engine
