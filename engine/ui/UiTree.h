#pragma once
// The layout pass: every active UI object of the live scenes, in drawing
// order (canvases by sorting order, objects pre-order), with its resolved
// rectangle, clip, group alpha, interactivity and pointer blocking. The
// order is the drawing order of engine/ui/Canvas.h.

#include <tuple>
#include <vector>

#include "engine/core/World.h"
#include "engine/geometry/Geometry.h"

namespace engine {

class Canvas;
class Graphic;
class RectTransform;
class Selectable;

struct UiNode {
    SceneObject* object = nullptr;
    const Canvas* canvas = nullptr;  // the canvas whose tree holds it
    RectTransform* rect = nullptr;
    Graphic* graphic = nullptr;  // the first graphic on the object, if any
    Rect area;                   // canvas units
    Rect clip;
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

class UiTree {
public:
    // Rebuilds the node list over a canvas of the given size.
    void Build(const World& world, Vector2 canvasSize);
    const std::vector<UiNode>& Nodes() const { return nodes; }
    // The node of an object laid out in the last build, or nullptr.
    const UiNode* Find(const SceneObject& object) const;
    // The topmost node whose graphic takes the pointer at a canvas point.
    const UiNode* HitTest(Vector2 canvasPoint) const;

private:
    struct Inherited {
        Rect area;
        Rect clip;
        float alpha;
        bool interactable;
        bool blocksRaycasts;
        const Canvas* canvas;
    };
    // The nodes of one canvas that sorts on its own, and its place in the order.
    struct Segment {
        std::tuple<bool, float, int> key;
        std::vector<UiNode> nodes;
    };
    // A canvas with overrideSorting met inside another, with what it inherits there.
    struct Nested {
        SceneObject* object;
        Inherited state;
    };
    void WalkCanvas(SceneObject& root, const Inherited& state, const Canvas& sorting, std::vector<Segment>& segments);
    void Walk(SceneObject& object, const Inherited& parent, const SceneObject* root, std::vector<UiNode>& out,
              std::vector<Nested>& nested);

    std::vector<UiNode> nodes;
};

}  // namespace engine
