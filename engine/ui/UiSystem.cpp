/*
 * Ties one world's UI to its frame: the constructor publishes the services and hooks two phases,
 * which call RouteInput and Animate. Layout rebuilds the tree that event routing and both drawing
 * methods then read.
 */
#include "engine/ui/UiSystem.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

UiSystem::UiSystem(World& w, Vector2 reference) : world(w), referenceResolution(reference), screenSize(reference) {
    world.Services().Set<UiSystem>(*this);
    world.Services().Set<engine::Input>(input);
    world.Services().Set<TweenRunner>(tweens);
    world.AddSystem(FramePhase::Input, inputPhase);
    world.AddSystem(FramePhase::Animate, animatePhase);
}

// The phases and services are members of this object, so the world must let go of them before they
// are destroyed.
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

// Laying out first lets pointer events meet this frame's rectangles.
void UiSystem::RouteInput() {
    Layout();
    events.Route(tree, input, Fit());
}

void UiSystem::Animate() {
    tweens.Advance(world.Time().deltaTime);
}

namespace {

// Nodes that are fully transparent or clipped to nothing add no commands.
void DrawNode(DrawList& list, const UiNode& node) {
    if (!node.graphic || !node.graphic->Enabled() || node.alpha <= 0) return;
    if (node.clip.width <= 0 || node.clip.height <= 0) return;
    node.graphic->Draw(list, {node.area, node.clip, node.alpha});
}

}  // namespace

void UiSystem::BuildDrawList(DrawList& list) {
    Layout();
    list.Clear();
    for (const UiNode& node : tree.Nodes()) {
        list.SetOwner(node.object);
        DrawNode(list, node);
    }
    list.SetOwner(nullptr);
}

// Neither lays out nor clears the list, so calls for several cameras can add to the same one.
void UiSystem::AppendCanvases(DrawList& list, const ICanvasCamera* camera) const {
    for (const UiNode& node : tree.Nodes()) {
        if (node.canvas == nullptr || node.canvas->camera.Get() != camera) continue;
        list.SetOwner(node.object);
        DrawNode(list, node);
    }
    list.SetOwner(nullptr);
}

}  // namespace engine
