#pragma once
// RenderSystem: the cameras, world renderers and background pictures of one
// world, and the description of a drawn frame. Whoever composes the app
// makes one per world beside its UiSystem; it installs itself as a world
// service. Cameras, renderers and pictures join it when they wake and leave
// when destroyed.
//
// A frame is drawn back to front, in canvas units, in this order:
//   1. the background pictures that are shown (the AR camera view), each
//      scaled to cover the whole canvas, keeping its aspect
//   2. every drawing camera, by increasing depth (equal depths: the one that
//      woke first), each:
//        a. with clearFlags solidColor, the canvas filled with its colour
//        b. the world renderers on its culling mask, by sorting order, then
//           farthest first
//        c. the canvases that name it as their camera, by sorting order
//   3. the canvases over everything, by sorting order
// Headless runs describe no frame at all.

#include <vector>

#include "engine/core/World.h"
#include "engine/render/BackgroundPicture.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldRenderer.h"
#include "engine/ui/UiSystem.h"

namespace engine {

class RenderSystem {
public:
    RenderSystem(World& world, UiSystem& ui);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // Lays the UI out and describes the frame into a fresh list.
    void BuildFrame(DrawList& list);
    // The frame of the UI's world: through its RenderSystem when one is
    // installed, else the canvases alone.
    static void DescribeFrame(UiSystem& ui, DrawList& list);

    // The size and window placement of the output cameras draw into.
    Vector2 CanvasSize() const { return ui.CanvasSize(); }
    CanvasFit Fit() const { return ui.Fit(); }

    // Cameras that draw now, in drawing order.
    std::vector<Camera*> DrawingCameras() const;
    Camera* MainCamera() const;
    // Renderers that some drawing camera sees inside the canvas, in drawing
    // order, each with the camera and the canvas rectangle it covers there.
    struct Seen {
        WorldRenderer* renderer;
        Camera* camera;
        Rect canvasRect;
    };
    std::vector<Seen> Visible() const;
    // The canvas rectangle that the object's renderers cover through a
    // camera; nothing when it has no drawn renderer.
    std::optional<Rect> CanvasRect(const SceneObject& object, const Camera& camera) const;

    // Used by the joining components themselves.
    void Add(Camera& camera) { cameras.push_back(&camera); }
    void Remove(Camera& camera) { std::erase(cameras, &camera); }
    void Add(WorldRenderer& renderer) { renderers.push_back(&renderer); }
    void Remove(WorldRenderer& renderer) { std::erase(renderers, &renderer); }
    void Add(IBackgroundPicture& picture) { pictures.push_back(&picture); }
    void Remove(IBackgroundPicture& picture) { std::erase(pictures, &picture); }

private:
    void DrawCamera(Camera& camera, DrawList& list) const;

    World& world;
    UiSystem& ui;
    std::vector<Camera*> cameras;
    std::vector<WorldRenderer*> renderers;
    std::vector<IBackgroundPicture*> pictures;
};

}  // namespace engine
