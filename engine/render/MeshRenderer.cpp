/*
 * Turns a box into at most three shaded quads per camera. Emit walks a fixed table of six faces,
 * drops those turned away or fully transparent, scales the rest to the box's size and projects
 * their corners to the canvas. No depth test or sorting among the faces is needed, because the
 * visible faces of a convex box never cover each other.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"

namespace engine {
namespace {

struct Face {
    Vector3 normal;
    Vector3 u;  // half-size axes spanning the face, counter-clockwise seen from outside
    Vector3 v;
    int group;  // 0 front/back, 1 sides, 2 caps
};

// The u and v of each face set its corner order in Emit, and with it which way up a sprite lies;
// changing a sign mirrors or turns the picture.
constexpr Face Faces[6] = {
    {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}, 0},  {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}, 0},
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}, 1},   {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}, 1},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}, 2},   {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}, 2},
};

// Towards the light: up, to the left and towards the viewer of an unturned camera.
const Vector3 TowardsLight = [] {
    // Scaled to length 1 so that its dot product with a face normal is the cosine of the angle
    // between them.
    const Vector3 d{-0.35F, 0.6F, -0.72F};
    return d * (1.0F / std::sqrt(Dot(d, d)));
}();
constexpr float Ambient = 0.5F;

Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

}  // namespace

void MeshRenderer::Emit(const WorldProjection& projection, const Rect& clip, WorldDrawing& out) const {
    const Transform& transform = Object().GetTransform();
    const Quaternion rotation = transform.Rotation();
    const Vector3 forward = projection.Forward();
    const Vector3 half = size * 0.5F;
    const BoxFaces* groups[3] = {&front, &sides, &caps};
    for (const Face& face : Faces) {
        // Scaling along the box's own axes keeps its faces' normals.
        const Vector3 normal = rotation * face.normal;
        // One direction serves every face because the projection is orthographic. Edge-on faces
        // give 0 and are skipped as well, as they would cover no area.
        if (Dot(normal, forward) >= 0) continue;
        const BoxFaces& look = *groups[face.group];
        if (look.color.a <= 0) continue;
        // Ranges from 0.5 for faces turned from the light to 1 for those facing it. An unturned
        // front face has a dot product of about 0.72, giving 0.5 + 0.5 * 0.72 = 0.86.
        const float light = Ambient + (1.0F - Ambient) * std::max(0.0F, Dot(normal, TowardsLight));
        const Vector3 centre = Scale(face.normal, half);
        const Vector3 u = Scale(face.u, half);
        const Vector3 v = Scale(face.v, half);
        // Top-left, top-right, bottom-right, bottom-left, the order PaintWithSprite assigns its
        // texture coordinates in.
        const Vector3 corners[4] = {centre - u + v, centre + u + v, centre + u - v, centre - u - v};
        DrawPolygon polygon;
        polygon.color = {look.color.r * light, look.color.g * light, look.color.b * light, look.color.a};
        polygon.clip = clip;
        for (const Vector3& corner : corners) {
            const Vector3 canvas = projection.ToCanvas(transform.TransformPoint(corner));
            polygon.points.push_back({canvas.x, canvas.y});
        }
        if (look.sprite) PaintWithSprite(polygon, *look.sprite);
        out.polygons.push_back(std::move(polygon));
    }
    out.sortingOrder = sortingOrder;
    out.distance = projection.ToCanvas(transform.Position()).z;
}

Result<void> MeshRenderer::Validate() const {
    for (float side : {size.x, size.y, size.z}) {
        if (!(side > 0) || !std::isfinite(side)) return Error("every side must be above 0").InField("size");
    }
    return Success();
}

}  // namespace engine
