#include "engine/ui/UiSystem.h"

#include "engine/ui/Graphic.h"

namespace engine {

UiSystem::UiSystem(World& w, Vector2 reference) : world(w), referenceResolution(reference), screenSize(reference) {
    world.Services().Set<UiSystem>(*this);
    world.Services().Set<engine::Input>(input);
    world.Services().Set<TweenRunner>(tweens);
    world.AddSystem(FramePhase::Input, inputPhase);
    world.AddSystem(FramePhase::Animate, animatePhase);
}

UiSystem::~UiSystem() {
    world.RemoveSystem(inputPhase);
    world.RemoveSystem(animatePhase);
    world.Services().Remove<TweenRunner>();
    world.Services().Remove<engine::Input>();
    world.Services().Remove<UiSystem>();
    world.Services().Remove<const IFont>();
}

void UiSystem::SetFont(const IFont& font) {
    world.Services().Set<const IFont>(font);
}

void UiSystem::Layout() {
    tree.Build(world, referenceResolution);
}

void UiSystem::RouteInput() {
    Layout();
    events.Route(tree, input, Fit());
}

void UiSystem::Animate() {
    tweens.Advance(world.Time().deltaTime);
}

void UiSystem::BuildDrawList(DrawList& list) {
    Layout();
    list.Clear();
    for (const UiNode& node : tree.Nodes()) {
        if (!node.graphic || !node.graphic->Enabled() || node.alpha <= 0) continue;
        if (node.clip.width <= 0 || node.clip.height <= 0) continue;
        node.graphic->Draw(list, {node.area, node.clip, node.alpha});
    }
}

}  // namespace engine
