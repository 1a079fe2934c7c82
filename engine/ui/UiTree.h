#pragma once
// The layout pass: every active UI object of the live scenes, in drawing
// order (canvases by sorting order, objects pre-order), with its resolved
// rectangle, clip, group alpha, interactivity and pointer blocking. The
// order is the drawing order of engine/ui/Canvas.h.

#include <cstdint>
#include <vector>

#include "engine/core/World.h"
#include "engine/geometry/Geometry.h"

namespace engine {

class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class LayoutGroup;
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
    // Lays the node list out over a canvas of the given size. What the tree
    // holds (which objects, with which UI components, in which canvas) is
    // gathered again only when the world's structure changed or a canvas
    // changed how it sorts; the rectangles, clips and group values are
    // resolved anew on every call, since widgets and tweens move them freely.
    void Build(const World& world, Vector2 canvasSize);
    const std::vector<UiNode>& Nodes() const { return nodes; }
    // The node of an object laid out in the last build, or nullptr.
    const UiNode* Find(const SceneObject& object) const;
    // The topmost node whose graphic takes the pointer at a canvas point.
    const UiNode* HitTest(Vector2 canvasPoint) const;

private:
    // One active UI object as gathered, in walk order: a canvas's tree in
    // pre-order, less the subtrees of canvases that sort on their own, which
    // follow it as segments of their own.
    struct Entry {
        SceneObject* object = nullptr;
        int parent = -1;  // the entry it inherits from; -1 for a canvas's root
        RectTransform* rect = nullptr;
        Graphic* graphic = nullptr;
        CanvasGroup* group = nullptr;
        Selectable* selectable = nullptr;
        LayoutGroup* layoutGroup = nullptr;
        ContentSizeFitter* fitter = nullptr;
        bool masks = false;
    };
    // The entries of one canvas that sorts on its own.
    struct Segment {
        const Canvas* root;     // the top canvas, whose camera draws the segment
        const Canvas* sorting;  // the canvas whose sorting order places it
        std::size_t first;
        std::size_t end;
    };
    // A canvas with overrideSorting met inside another, with the entry it inherits from.
    struct Nested {
        SceneObject* object;
        int parent;
    };
    // A canvas inside another and the sorting it had when gathered.
    struct Inner {
        const Canvas* canvas;
        bool overrideSorting;
    };
    bool Stale(const World& world) const;
    void Gather(const World& world);
    void GatherCanvas(SceneObject& root, int parent, const Canvas& top, const Canvas& sorting);
    void GatherObject(SceneObject& object, int parent, const SceneObject* root, std::vector<Nested>& nested);
    void Resolve(const Entry& entry, UiNode& node, const UiNode* parent, const Canvas& top, const Rect& whole) const;

    std::vector<Entry> entries;
    std::vector<Segment> segments;
    std::vector<Inner> inner;
    bool gathered = false;
    std::uint64_t gatheredVersion = 0;
    std::vector<UiNode> resolved;  // per entry, in entry order
    std::vector<const Segment*> order;
    std::vector<UiNode> nodes;
    bool resolvedInNodes = false;  // the last build handed its resolved list over as the nodes
};

}  // namespace engine
