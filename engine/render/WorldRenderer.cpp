/*
 * Shares what world renderers have in common: joining and leaving the RenderSystem, the drawn
 * test, and sprite mapping for quads.
 */
#include "engine/render/WorldRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void PaintWithSprite(DrawPolygon& quad, const Sprite& sprite) {
    const PixelRect r = sprite.GetRect();
    const auto w = static_cast<float>(sprite.GetTexture().Width());
    const auto h = static_cast<float>(sprite.GetTexture().Height());
    // Pixel edges become fractions of the whole texture: a rectangle at x 64, 64 wide, in a
    // 256-wide texture runs from 0.25 to 0.5.
    const float u0 = static_cast<float>(r.x) / w;
    const float v0 = static_cast<float>(r.y) / h;
    const float u1 = static_cast<float>(r.x + r.width) / w;
    const float v1 = static_cast<float>(r.y + r.height) / h;
    quad.uvs = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    quad.texture = sprite.SharedTexture();
}

// Layers are left out here because they depend on the camera.
bool WorldRenderer::Drawn() const { return Enabled() && Object().ActiveInHierarchy(); }

void WorldRenderer::Awake() {
    if (auto* render = World().Services().Get<RenderSystem>()) render->Add(*this);
}

void WorldRenderer::OnDestroy() {
    if (auto* render = World().Services().Get<RenderSystem>()) render->Remove(*this);
}

}  // namespace engine
