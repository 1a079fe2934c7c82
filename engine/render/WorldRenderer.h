#pragma once
// WorldRenderer: something a camera draws in the world (not on a canvas).
// Drawn by every camera whose culling mask holds its object's layer, while it
// is enabled and its object active.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/image/Sprite.h"
#include "engine/ui/DrawList.h"

namespace engine {

class RenderSystem;

// Where a camera maps the world: canvas units, and the distance in front of it.
class WorldProjection {
public:
    virtual ~WorldProjection() = default;
    virtual Vector3 ToCanvas(Vector3 world) const = 0;
    // The camera's viewing direction in world space.
    virtual Vector3 Forward() const = 0;
};

// Polygons of one renderer for one camera, sorted as a whole.
struct WorldDrawing {
    int sortingOrder = 0;
    float distance = 0;  // of the renderer's centre; farther ones draw first
    std::vector<DrawPolygon> polygons;
};

// Maps a sprite onto a quad whose corners run top-left, top-right,
// bottom-right, bottom-left.
void PaintWithSprite(DrawPolygon& quad, const Sprite& sprite);

class WorldRenderer : public Component {
public:
    int sortingOrder = 0;

    // Adds this renderer's polygons as seen through `projection`; `clip` is
    // the canvas rectangle.
    virtual void Emit(const WorldProjection& projection, const Rect& clip, WorldDrawing& out) const = 0;
    bool Drawn() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
};

}  // namespace engine
