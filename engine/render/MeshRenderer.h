#pragma once
// MeshRenderer: a box `size` long along its object's axes, centred on the
// object's origin. Faces come in three groups, each a colour or a sprite
// (tinted by the colour): `front` and back (along z), `sides` (along x),
// `caps` top and bottom (along y). A fixed light from the upper left, in
// front of the view, shades each face by how it turns to that light, so a
// tilted box reads as a box. Faces turned away from the camera are not drawn.

#include <memory>
#include <optional>
#include <string>

#include "engine/image/Sprite.h"
#include "engine/render/WorldRenderer.h"
#include "engine/ui/SpriteField.h"

namespace engine {

struct BoxFaces {
    Color color;
    std::shared_ptr<const Sprite> sprite;

    template <class V>
    void Visit(V& v) {
        v.Field("color", color);
        v.Field("sprite", sprite);
    }
};

class MeshRenderer final : public WorldRenderer {
public:
    Vector3 size{1.0F, 1.0F, 1.0F};
    BoxFaces front;
    BoxFaces sides;
    BoxFaces caps;

    void Emit(const WorldProjection& projection, const Rect& clip, WorldDrawing& out) const override;

    template <class V>
    void Visit(V& v) {
        v.Field("size", size);
        v.Field("front", front);
        v.Field("sides", sides);
        v.Field("caps", caps);
    }
    Result<void> Validate() const;
};

}  // namespace engine
