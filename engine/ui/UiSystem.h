#pragma once
// The UI of one world: its input, layout pass, event routing and tweens.
// Whoever composes the app makes one per world (the front end does); it
// installs itself, its Input and its TweenRunner as world services and
// removes them when destroyed.
//
// In each frame: the Input phase lays the UI out and routes the pointer and
// typed text (after the front end filled Input); the Animate phase moves the
// tweens on by the frame's scaled delta. BuildDrawList lays out again so a
// drawing shows the frame's final state.

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/text/Font.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/TweenRunner.h"
#include "engine/ui/UiTree.h"

namespace engine {

class UiSystem {
public:
    static constexpr Vector2 ReferenceResolution{1080, 1920};

    explicit UiSystem(World& world, Vector2 referenceResolution = ReferenceResolution);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    engine::Input& Input() { return input; }
    TweenRunner& Tweens() { return tweens; }
    EventSystem& Events() { return events; }
    const UiTree& Tree() const { return tree; }
    // The font labels use; not owned. Without one, labels draw nothing and
    // have no links.
    void SetFont(const IFont& font);

    Vector2 CanvasSize() const { return referenceResolution; }
    // The window's size in pixels; the canvas is letter-boxed into it.
    void SetScreenSize(Vector2 size) { screenSize = size; }
    CanvasFit Fit() const { return CanvasFit::For(referenceResolution, screenSize); }

    // Lays out now (also done at the start of every frame).
    void Layout();
    // Lays out and draws every canvas into a fresh list.
    void BuildDrawList(DrawList& list);
    // Adds the canvases of one camera (nullptr: those over everything) as
    // laid out by the last Layout.
    void AppendCanvases(DrawList& list, const ICanvasCamera* camera) const;
    engine::World& GetWorld() const { return world; }

private:
    struct Phase final : IFrameSystem {
        explicit Phase(void (UiSystem::*run)(), UiSystem& owner) : run(run), owner(owner) {}
        void OnFrame(World&) override { (owner.*run)(); }
        void (UiSystem::*run)();
        UiSystem& owner;
    };
    void RouteInput();
    void Animate();

    World& world;
    Vector2 referenceResolution;
    Vector2 screenSize;
    engine::Input input;
    TweenRunner tweens;
    EventSystem events;
    UiTree tree;
    Phase inputPhase{&UiSystem::RouteInput, *this};
    Phase animatePhase{&UiSystem::Animate, *this};
};

}  // namespace engine
