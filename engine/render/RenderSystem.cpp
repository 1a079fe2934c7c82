/*
 * Turns the world's cameras, renderers and background pictures into one ordered draw list, and
 * answers what a camera sees by the same projection. Members join through Add, and that join order
 * breaks ties in the sorts. BuildFrame adds pictures, then each camera's fill, world polygons and
 * canvases, then the remaining canvases; later commands paint over earlier ones. The queries emit
 * the renderers again instead of reading a finished frame, so they reflect the state at the time
 * of the call.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <limits>

#include "engine/core/SceneObject.h"

namespace engine {
namespace {

class CameraProjection final : public WorldProjection {
public:
    // The forward axis is read once here while ToCanvas asks the camera each time, so a projection
    // is meant for one pass in which the camera neither turns nor dies.
    explicit CameraProjection(const Camera& camera)
        : camera(camera), forward(camera.Object().GetTransform().Forward()) {}
    Vector3 ToCanvas(Vector3 world) const override { return camera.WorldToCanvasPoint(world); }
    Vector3 Forward() const override { return forward; }

private:
    const Camera& camera;
    Vector3 forward;
};

bool Sees(const Camera& camera, const WorldRenderer& renderer) {
    // Layer 3 tests bit 8 of the mask. The layer must lie in 0 to 31, since a wider shift is
    // undefined.
    return renderer.Drawn() && (camera.cullingMask & (std::uint32_t{1} << renderer.Object().Layer())) != 0;
}

std::optional<Rect> Bounds(const WorldDrawing& drawing) {
    // Nothing drawn is reported as no rectangle, distinct from one of zero size.
    if (drawing.polygons.empty()) return std::nullopt;
    float left = std::numeric_limits<float>::max();
    float top = left;
    // `lowest`, because `min` of a float is the smallest positive value and would beat negative
    // coordinates.
    float right = std::numeric_limits<float>::lowest();
    float bottom = right;
    for (const DrawPolygon& polygon : drawing.polygons) {
        for (const Vector2 p : polygon.points) {
            left = std::min(left, p.x);
            top = std::min(top, p.y);
            right = std::max(right, p.x);
            bottom = std::max(bottom, p.y);
        }
    }
    return Rect{left, top, right - left, bottom - top};
}

bool Overlaps(const Rect& a, const Rect& b) {
    // Strict comparisons: rectangles that merely touch do not overlap.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace

// The world keeps a reference to this system until the destructor removes it, so the world must
// outlive it.
RenderSystem::RenderSystem(World& w, UiSystem& u) : world(w), ui(u) { world.Services().Set<RenderSystem>(*this); }

RenderSystem::~RenderSystem() { world.Services().Remove<RenderSystem>(); }

std::vector<Camera*> RenderSystem::DrawingCameras() const {
    std::vector<Camera*> drawing;
    for (Camera* camera : cameras) {
        if (camera->Drawing()) drawing.push_back(camera);
    }
    // Stable, so cameras of equal depth keep the order in which they joined.
    std::stable_sort(drawing.begin(), drawing.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return drawing;
}

Camera* RenderSystem::MainCamera() const {
    // Join order decides here, not depth.
    for (Camera* camera : cameras) {
        if (camera->isMain && camera->Drawing()) return camera;
    }
    return nullptr;
}

void RenderSystem::DescribeFrame(UiSystem& ui, DrawList& list) {
    if (auto* render = ui.GetWorld().Services().Get<RenderSystem>()) {
        render->BuildFrame(list);
    } else {
        ui.BuildDrawList(list);
    }
}

void RenderSystem::BuildFrame(DrawList& list) {
    ui.Layout();
    list.Clear();
    const Vector2 size = CanvasSize();
    const Rect whole{0, 0, size.x, size.y};
    for (const IBackgroundPicture* picture : pictures) {
        // An empty picture would also make the scale below divide by zero.
        if (!picture->PictureShown() || picture->Picture().Empty()) continue;
        const auto w = static_cast<float>(picture->Picture().Width());
        const auto h = static_cast<float>(picture->Picture().Height());
        // The larger ratio covers the canvas: a 400 by 400 picture on a 1000 by 2000 canvas scales
        // by 5 to 2000 by 2000, starts at x -500 and is clipped at both sides.
        const float scale = std::max(size.x / w, size.y / h);
        const Rect target{(size.x - w * scale) / 2, (size.y - h * scale) / 2, w * scale, h * scale};
        list.Add(DrawPicture{&picture->Picture(), picture->PictureVersion(), target, whole});
    }
    for (Camera* camera : DrawingCameras()) DrawCamera(*camera, list);
    ui.AppendCanvases(list, nullptr);
}

void RenderSystem::DrawCamera(Camera& camera, DrawList& list) const {
    const Vector2 size = CanvasSize();
    const Rect whole{0, 0, size.x, size.y};
    if (camera.clearFlags == CameraClearFlags::SolidColor) {
        DrawPolygon fill;
        fill.points = {{0, 0}, {size.x, 0}, {size.x, size.y}, {0, size.y}};
        fill.color = camera.backgroundColor;
        // The fill is opaque whatever alpha the camera's colour has, so it hides all that was
        // drawn before.
        fill.color.a = 1.0F;
        fill.clip = whole;
        list.Add(std::move(fill));
    }
    const CameraProjection projection(camera);
    struct Owned {
        WorldDrawing drawing;
        const SceneObject* owner;
    };
    std::vector<Owned> drawings;
    for (const WorldRenderer* renderer : renderers) {
        if (!Sees(camera, *renderer)) continue;
        WorldDrawing drawing;
        renderer->Emit(projection, whole, drawing);
        if (!drawing.polygons.empty()) drawings.push_back({std::move(drawing), &renderer->Object()});
    }
    // Sorting needs all drawings first. Order 0 at distance 9 comes before order 0 at distance 4,
    // and both before order 1 at distance 20.
    std::stable_sort(drawings.begin(), drawings.end(), [](const Owned& a, const Owned& b) {
        if (a.drawing.sortingOrder != b.drawing.sortingOrder) return a.drawing.sortingOrder < b.drawing.sortingOrder;
        return a.drawing.distance > b.drawing.distance;
    });
    for (Owned& owned : drawings) {
        // The owner applies to the polygons added next, which is how FrameCoverage can tell whose
        // they are; it is cleared afterwards so the last renderer does not own what follows.
        list.SetOwner(owned.owner);
        for (DrawPolygon& polygon : owned.drawing.polygons) list.Add(std::move(polygon));
    }
    list.SetOwner(nullptr);
    ui.AppendCanvases(list, &camera);
}

std::vector<RenderSystem::Seen> RenderSystem::Visible() const {
    const Vector2 size = CanvasSize();
    const Rect whole{0, 0, size.x, size.y};
    std::vector<Seen> seen;
    for (Camera* camera : DrawingCameras()) {
        const CameraProjection projection(*camera);
        for (WorldRenderer* renderer : renderers) {
            if (!Sees(*camera, *renderer)) continue;
            WorldDrawing drawing;
            renderer->Emit(projection, whole, drawing);
            const auto bounds = Bounds(drawing);
            // The rectangle is kept uncut and may reach past the canvas. A renderer seen by two
            // cameras is listed once for each.
            if (bounds && Overlaps(*bounds, whole)) seen.push_back({renderer, camera, *bounds});
        }
    }
    return seen;
}

std::optional<Rect> RenderSystem::CanvasRect(const SceneObject& object, const Camera& camera) const {
    const Vector2 size = CanvasSize();
    const CameraProjection projection(camera);
    WorldDrawing drawing;
    for (const auto& component : object.Components()) {
        const auto* renderer = dynamic_cast<const WorldRenderer*>(component.get());
        // The object's renderers all add to one drawing, so the result encloses them together. The
        // culling mask is not consulted, and children are not included.
        if (renderer != nullptr && renderer->Drawn()) renderer->Emit(projection, {0, 0, size.x, size.y}, drawing);
    }
    return Bounds(drawing);
}

}  // namespace engine
