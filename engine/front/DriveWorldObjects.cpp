/*
 * Answers where a world object appears and whether it is drawn by asking the world's RenderSystem
 * service, and writes the findings as JSON. DescribeWorldObject builds on the rectangle and
 * visibility queries, while VisibleWorldObjects walks the renderer's Visible() list. In a world
 * without a RenderSystem these queries give no rectangle, false or an empty array.
 */
#include "engine/front/DriveWorldObjects.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

Json Array(Vector3 v) { return Json::array({v.x, v.y, v.z}); }
Json Array(const Rect& r) { return Json::array({r.x, r.y, r.width, r.height}); }

const RenderSystem* RenderOf(const SceneObject& object) { return object.World().Services().Get<RenderSystem>(); }

}  // namespace

std::optional<Rect> WorldObjectCanvasRect(const SceneObject& object) {
    const RenderSystem* render = RenderOf(object);
    if (render == nullptr) return std::nullopt;
    if (const Camera* main = render->MainCamera()) {
        if (auto rect = render->CanvasRect(object, *main)) return rect;
    }
    for (const Camera* camera : render->DrawingCameras()) {
        // The camera counts only if the bit of the object's layer is set in its mask: layer 3
        // needs bit 8, so a mask of 12 passes and a mask of 4 does not.
        if (const bool sees = (camera->cullingMask & (std::uint32_t{1} << object.Layer())) != 0; !sees) continue;
        if (auto rect = render->CanvasRect(object, *camera)) return rect;
    }
    // No camera gave a rectangle, so the origin's projection stands in, with zero width and
    // height.
    const Camera* through = render->MainCamera();
    if (through == nullptr) return std::nullopt;
    const Vector3 point = through->WorldToCanvasPoint(object.GetTransform().Position());
    return Rect{point.x, point.y, 0, 0};
}

bool WorldObjectVisible(const SceneObject& object) {
    const RenderSystem* render = RenderOf(object);
    if (render == nullptr || !object.ActiveInHierarchy()) return false;
    for (const RenderSystem::Seen& seen : render->Visible()) {
        // Objects are compared by address, and one matching renderer is enough.
        if (&seen.renderer->Object() == &object) return true;
    }
    return false;
}

void DescribeWorldObject(const SceneObject& object, Json& answer) {
    const Transform& transform = object.GetTransform();
    answer["position"] = Array(transform.Position());
    answer["rotation"] = Array(transform.EulerAngles());
    answer["scale"] = Array(transform.localScale);
    answer["layer"] = object.Layer();
    if (const auto* box = object.GetComponent<BoxCollider>()) {
        const WorldBox bounds = box->Bounds();
        answer["collider"] = {{"center", Array(box->center)},
                              {"size", Array(box->size)},
                              {"isTrigger", box->isTrigger},
                              {"enabled", box->TakesPart()},
                              {"worldCenter", Array(bounds.centre)},
                              {"worldHalfExtents", Array(bounds.halfExtents)}};
    }
    // Without a rectangle the field is left out rather than set to null, as happens to "collider"
    // above when there is none.
    if (auto rect = WorldObjectCanvasRect(object)) answer["screenRect"] = Array(*rect);
    answer["visible"] = WorldObjectVisible(object);
}

Json VisibleWorldObjects(World& world, const FrameCoverage& coverage) {
    Json objects = Json::array();
    const auto* render = world.Services().Get<RenderSystem>();
    if (render == nullptr) return objects;
    for (const RenderSystem::Seen& seen : render->Visible()) {
        const SceneObject& object = seen.renderer->Object();
        objects.push_back({{"path", object.Path()},
                           {"camera", seen.camera->Object().Path()},
                           {"screenRect", Array(seen.canvasRect)},
                           {"seen", coverage.Seen(object, seen.canvasRect)}});
    }
    return objects;
}

}  // namespace engine
