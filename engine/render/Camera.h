#pragma once
// Camera: an orthographic view of the world along its object's forward axis
// (local +z), its up being the object's up. It draws into the output that
// the canvas fills, so its aspect is that output's width over its height.
//
//   orthographicSize   half the view's height in world units (above 0)
//   depth              cameras draw in increasing depth; a change shows in the next frame
//   cullingMask        the layers whose world renderers it draws
//   clearFlags         "solidColor": starts by filling the view with backgroundColor;
//                      "nothing": draws over what lower cameras drew
//   isMain             makes it the main camera (Camera::Main)
//
// Screen points are window pixels (y down), as touches arrive; world points
// have y up. The z of a screen point is the distance in front of the camera.

#include <optional>
#include <string>

#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectLayout.h"

namespace engine {

class RenderSystem;

enum class CameraClearFlags { SolidColor, Nothing };

template <>
struct FieldCodec<CameraClearFlags> {
    template <class Json>
    static Result<void> Read(const Json& json, CameraClearFlags& value, FieldReadContext&);
    template <class Json>
    static Json Write(const CameraClearFlags& value, FieldWriteContext&);
};

class Camera final : public Component, public ICanvasCamera {
public:
    float orthographicSize = 5.0F;
    float depth = 0.0F;
    std::uint32_t cullingMask = 0xFFFFFFFFU;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.19F, 0.30F, 0.47F, 1.0F};
    bool isMain = false;

    // The enabled, active camera marked main that woke first, or nullptr.
    static Camera* Main(engine::World& world);

    float Aspect() const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // The same in canvas units (the drive protocol's positions).
    Vector3 CanvasToWorldPoint(Vector3 canvas) const;
    Vector3 WorldToCanvasPoint(Vector3 world) const;

    float DrawingDepth() const override { return depth; }
    bool Drawing() const override;

    template <class V>
    void Visit(V& v) {
        v.Field("orthographicSize", orthographicSize);
        v.Field("depth", depth);
        v.Field("cullingMask", cullingMask);
        v.Field("clearFlags", clearFlags);
        v.Field("backgroundColor", backgroundColor);
        v.Field("isMain", isMain);
    }
    Result<void> Validate() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Vector2 CanvasSize() const;
    CanvasFit Fit() const;
};

}  // namespace engine
