#pragma once
// What the widgets ask a renderer to draw in one frame, in canvas units,
// back to front. Headless runs build no draw list at all.

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/geometry/Geometry.h"
#include "engine/image/Texture.h"
#include "engine/ui/Color.h"

namespace engine {

class SceneObject;

// A convex polygon fanned from its first point, plain or textured.
struct DrawPolygon {
    std::vector<Vector2> points;
    std::vector<Vector2> uvs;  // texture coordinates per point (0..1); empty when untextured
    std::shared_ptr<const Texture> texture;
    Color color;
    Rect clip;
    // The same texture object draws the same pixels: pictures do not change in place.
    friend bool operator==(const DrawPolygon&, const DrawPolygon&) = default;
};

// One line of text whose top-left corner is `position`.
struct DrawText {
    std::string text;
    int fontSize = 36;
    Vector2 position;
    Color color;
    Rect clip;
    friend bool operator==(const DrawText&, const DrawText&) = default;
};

// A picture that changes in place (a camera view), drawn into `target`. The
// renderer keeps it uploaded and uploads again only when `version` changes;
// the texture must live until the list has been drawn.
struct DrawPicture {
    const Texture* texture = nullptr;
    std::uint64_t version = 0;
    Rect target;
    Rect clip;
    friend bool operator==(const DrawPicture&, const DrawPicture&) = default;
};

using DrawCommand = std::variant<DrawPolygon, DrawText, DrawPicture>;

class DrawList {
public:
    void Add(DrawPolygon polygon) { Added(commands.emplace_back(std::in_place_type<DrawPolygon>, std::move(polygon))); }
    void Add(DrawText text) { Added(commands.emplace_back(std::in_place_type<DrawText>, std::move(text))); }
    void Add(DrawPicture picture) { Added(commands.emplace_back(std::in_place_type<DrawPicture>, picture)); }
    const std::vector<DrawCommand>& Commands() const { return commands; }
    void Clear() {
        commands.clear();
        owners.clear();
        owner = nullptr;
    }

    // The object whose drawing the commands added from now on are (nullptr:
    // the frame's own, a camera's fill or picture), for asking what is seen.
    void SetOwner(const SceneObject* object) { owner = object; }
    // The owner of each command, by index.
    const std::vector<const SceneObject*>& Owners() const { return owners; }

private:
    void Added(const DrawCommand&) { owners.push_back(owner); }

    std::vector<DrawCommand> commands;
    std::vector<const SceneObject*> owners;
    const SceneObject* owner = nullptr;
};

}  // namespace engine
