/*
 * Converts points between window, canvas and world space for an orthographic camera, and keeps the
 * camera listed in the world's RenderSystem from waking to destruction. Screen conversions go
 * through canvas units: the canvas fit handles the window placement, and the canvas functions
 * handle the camera's position, rotation and orthographicSize. Canvas size and fit are asked of
 * the RenderSystem on each call, with fixed fallbacks when none is installed.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/FieldsJson.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

template <class Json>
Result<void> FieldCodec<CameraClearFlags>::Read(const Json& input, CameraClearFlags& value,
                                                              FieldReadContext&) {
    const nlohmann::json& json = input;
    // Comparing a non-string JSON value with a string is simply false, so numbers or null end in
    // the error and leave value unchanged.
    if (json == "solidColor") {
        value = CameraClearFlags::SolidColor;
    } else if (json == "nothing") {
        value = CameraClearFlags::Nothing;
    } else {
        return Error("expected \"solidColor\" or \"nothing\"");
    }
    return Success();
}

template <class Json>
Json FieldCodec<CameraClearFlags>::Write(const CameraClearFlags& value, FieldWriteContext&) {
    return value == CameraClearFlags::SolidColor ? "solidColor" : "nothing";
}

// The header keeps the document type out of the field lists that name this
// type; the loaders and formatters use this one.
template Result<void> FieldCodec<CameraClearFlags>::Read(const nlohmann::json&, CameraClearFlags& value, FieldReadContext&);
template nlohmann::ordered_json FieldCodec<CameraClearFlags>::Write(const CameraClearFlags& value, FieldWriteContext&);

Camera* Camera::Main(engine::World& world) {
    const auto* render = world.Services().Get<RenderSystem>();
    return render == nullptr ? nullptr : render->MainCamera();
}

// An object awaiting destruction stops drawing at once, although the camera stays listed until
// OnDestroy.
bool Camera::Drawing() const { return Enabled() && Object().ActiveInHierarchy() && !Object().PendingDestroy(); }

Vector2 Camera::CanvasSize() const {
    const auto* render = World().Services().Get<RenderSystem>();
    return render == nullptr ? UiSystem::ReferenceResolution : render->CanvasSize();
}

CanvasFit Camera::Fit() const {
    const auto* render = World().Services().Get<RenderSystem>();
    return render == nullptr ? CanvasFit{} : render->Fit();
}

float Camera::Aspect() const {
    const Vector2 size = CanvasSize();
    return size.y > 0 ? size.x / size.y : 1.0F;
}

// Works in camera space first, with the canvas centre as origin and y flipped upwards. Only
// position and rotation are applied, so scaling the camera's object does not zoom the view.
Vector3 Camera::CanvasToWorldPoint(Vector3 canvas) const {
    const Vector2 size = CanvasSize();
    const float unitsPerCanvasUnit = 2.0F * orthographicSize / size.y;
    const Vector3 local{(canvas.x - size.x / 2) * unitsPerCanvasUnit, (size.y / 2 - canvas.y) * unitsPerCanvasUnit,
                        canvas.z};
    const Transform& transform = Object().GetTransform();
    return transform.Position() + transform.Rotation() * local;
}

// The inverse of CanvasToWorldPoint. With orthographicSize 5 and an 800 by 1000 canvas, one world
// unit is 1000 / 10 = 100 canvas units, so local (1, 2) lands at (400 + 100, 500 - 200) = (500,
// 300).
Vector3 Camera::WorldToCanvasPoint(Vector3 world) const {
    const Vector2 size = CanvasSize();
    const Transform& transform = Object().GetTransform();
    const Vector3 local = transform.Rotation().Inverse() * (world - transform.Position());
    const float canvasUnitsPerUnit = size.y / (2.0F * orthographicSize);
    return {size.x / 2 + local.x * canvasUnitsPerUnit, size.y / 2 - local.y * canvasUnitsPerUnit, local.z};
}

// The z skips the fit, since it is a distance in world units and not a pixel measure.
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Vector2 canvas = Fit().ScreenToCanvas(Vector2{screen.x, screen.y});
    return CanvasToWorldPoint({canvas.x, canvas.y, screen.z});
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 canvas = WorldToCanvasPoint(world);
    const Vector2 screen = Fit().CanvasToScreen(Vector2{canvas.x, canvas.y});
    return {screen.x, screen.y, canvas.z};
}

Result<void> Camera::Validate() const {
    // Written as a negated comparison so that NaN fails too; the isfinite test then catches
    // infinity.
    if (!(orthographicSize > 0) || !std::isfinite(orthographicSize))
        return Error("must be above 0").InField("orthographicSize");
    // A NaN depth would break the ordering that DrawingCameras sorts by.
    if (!std::isfinite(depth)) return Error("must be a finite number").InField("depth");
    return Success();
}

void Camera::Awake() {
    // Joining here puts cameras in waking order, which decides between several main cameras and
    // between equal depths.
    if (auto* render = World().Services().Get<RenderSystem>()) render->Add(*this);
}

void Camera::OnDestroy() {
    if (auto* render = World().Services().Get<RenderSystem>()) render->Remove(*this);
}

}  // namespace engine
