#include "engine/ui/UiTree.h"

#include <algorithm>
#include <tuple>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace engine {
namespace {

void FindCanvases(SceneObject& object, std::vector<Canvas*>& out) {
    if (!object.ActiveInHierarchy()) return;
    if (auto* canvas = object.GetComponent<Canvas>()) {
        out.push_back(canvas);
        return;  // canvases inside a canvas are part of its tree, or sort on their own (see GatherCanvas)
    }
    for (const auto& child : object.Children()) FindCanvases(*child, out);
}

bool Draws(const Canvas& canvas) {
    const ICanvasCamera* camera = canvas.camera.Get();
    return camera == nullptr || camera->Drawing();
}

// The active children that a layout group places: those with a rectangle.
std::vector<RectTransform*> LaidOutChildren(const SceneObject& object) {
    std::vector<RectTransform*> children;
    for (const auto& child : object.Children()) {
        if (!child->ActiveInHierarchy()) continue;
        if (auto* rect = child->GetComponent<RectTransform>()) children.push_back(rect);
    }
    return children;
}

// Each child's own size as it would resolve inside `area`.
std::vector<Vector2> OwnSizes(const std::vector<RectTransform*>& children, const Rect& area) {
    std::vector<Vector2> sizes;
    sizes.reserve(children.size());
    for (const RectTransform* child : children) {
        const Rect resolved = RectLayout::Resolve(child->layout, area);
        sizes.push_back({resolved.width, resolved.height});
    }
    return sizes;
}

// Overwrites the children's own layouts, so it has to run once the group's area is known and
// before the children are walked. Rectangles and children are paired by index: Place must return
// one for each size, in the same order.
void LayOut(const LayoutGroup& group, const SceneObject& object, const Rect& area) {
    const auto children = LaidOutChildren(object);
    const auto rects = group.Place(area, OwnSizes(children, area));
    for (std::size_t i = 0; i < children.size(); ++i) {
        // Pinned to the group's top-left corner, so the child resolves to
        // exactly this rectangle.
        RectLayout& layout = children[i]->layout;
        layout.anchorMin = layout.anchorMax = layout.pivot = {0, 0};
        layout.anchoredPosition = {rects[i].x - area.x, rects[i].y - area.y};
        layout.sizeDelta = {rects[i].width, rects[i].height};
    }
}

// Changes only the layout's sizeDelta, so the caller must resolve the rectangle again afterwards.
// The children are measured inside the size the object has before fitting.
void Fit(const ContentSizeFitter& fitter, const LayoutGroup& group, const SceneObject& object, RectLayout& layout,
         const Rect& parentArea) {
    const Rect current = RectLayout::Resolve(layout, parentArea);
    const Vector2 preferred = group.PreferredSize(OwnSizes(LaidOutChildren(object), current));
    // The size is the anchors' span plus sizeDelta; keep the span, change the delta.
    if (fitter.horizontalFit == FitMode::Preferred) layout.sizeDelta.x += preferred.x - current.width;
    // A height of 200 with a preferred 260 adds 60 to the delta. In the next build the difference
    // is 0 if the children kept their sizes, so the change does not pile up.
    if (fitter.verticalFit == FitMode::Preferred) layout.sizeDelta.y += preferred.y - current.height;
}

}  // namespace

bool UiTree::Stale(const World& world) const {
    if (!gathered || gatheredVersion != world.StructureVersion()) return true;
    for (const Inner& canvas : inner) {
        if (canvas.canvas->overrideSorting != canvas.overrideSorting) return true;
    }
    return false;
}

void UiTree::Gather(const World& world) {
    entries.clear();
    segments.clear();
    inner.clear();
    std::vector<Canvas*> canvases;
    for (const auto& scene : world.LoadedScenes()) {
        if (!scene->Live()) continue;
        for (const auto& root : scene->Roots()) FindCanvases(*root, canvases);
    }
    for (const Canvas* canvas : canvases) GatherCanvas(canvas->Object(), -1, *canvas, *canvas);
    gathered = true;
    gatheredVersion = world.StructureVersion();
}

void UiTree::GatherCanvas(SceneObject& root, int parent, const Canvas& top, const Canvas& sorting) {
    // A nested canvas sorts by its own order but is drawn in its root's pass,
    // or in the pass of the camera it names itself.
    const Canvas& pass = sorting.camera.Get() != nullptr ? sorting : top;
    const std::size_t first = entries.size();
    std::vector<Nested> nested;
    GatherObject(root, parent, &root, nested);
    segments.push_back({&pass, &sorting, first, entries.size()});
    for (const Nested& found : nested) {
        GatherCanvas(*found.object, found.parent, pass, *found.object->GetComponent<Canvas>());
    }
}

void UiTree::GatherObject(SceneObject& object, int parent, const SceneObject* root, std::vector<Nested>& nested) {
    if (!object.ActiveInHierarchy()) return;
    Entry entry;
    entry.object = &object;
    entry.parent = parent;
    for (const auto& component : object.Components()) {
        UiComponent* ui = UiComponent::Of(*component);
        if (!ui) continue;
        switch (ui->Kind()) {
        case UiKind::Rect: entry.rect = static_cast<RectTransform*>(ui); break;
        case UiKind::Group: entry.group = static_cast<CanvasGroup*>(ui); break;
        case UiKind::Mask: entry.masks = true; break;
        case UiKind::Canvas: {
            const auto* canvas = static_cast<const Canvas*>(ui);
            if (&object != root) {
                inner.push_back({canvas, canvas->overrideSorting});
                if (canvas->overrideSorting) {
                    nested.push_back({&object, parent});
                    return;
                }
            }
            break;
        }
            case UiKind::Graphic:
                if (!entry.graphic) entry.graphic = static_cast<Graphic*>(ui);
                break;
            case UiKind::Selectable: entry.selectable = static_cast<Selectable*>(ui); break;
            case UiKind::Scroll: break;
            case UiKind::Layout: entry.layoutGroup = static_cast<LayoutGroup*>(ui); break;
            case UiKind::Fitter: entry.fitter = static_cast<ContentSizeFitter*>(ui); break;
        }
    }
    const int index = static_cast<int>(entries.size());
    entries.push_back(entry);
    for (const auto& child : object.Children()) GatherObject(*child, index, root, nested);
}

void UiTree::Resolve(const Entry& entry, UiNode& node, const UiNode* parent, const Canvas& top,
                     const Rect& whole) const {
    node.object = entry.object;
    node.canvas = &top;
    node.rect = entry.rect;
    node.graphic = entry.graphic;
    const Rect parentArea = parent ? parent->area : whole;
    if (parent) {
        // What the parent passes down: its clip narrowed by its own mask.
        const Entry& above = entries[static_cast<std::size_t>(entry.parent)];
        node.clip = above.masks ? Intersect(parent->clip, parent->area) : parent->clip;
        node.alpha = parent->alpha;
        node.interactable = parent->interactable;
        node.blocksRaycasts = parent->blocksRaycasts;
    } else {
        node.clip = whole;
        node.alpha = 1;
        node.interactable = true;
        node.blocksRaycasts = true;
    }
    if (entry.rect) {
        RectTransform& rect = *entry.rect;
        if (entry.fitter && entry.layoutGroup)
            Fit(*entry.fitter, *entry.layoutGroup, *entry.object, rect.layout, parentArea);
        if (rect.scrolledBy && rect.scrolledBy->viewport) {
            rect.scrolledBy->PlaceContent(rect.scrolledBy->viewport->Area(), rect.layout, parentArea);
        }
        // Both copies from the one result, not one from the other: reading
        // back what was just written in halves stalls the store buffer.
        const Rect area = RectLayout::Resolve(rect.layout, parentArea);
        node.area = area;
        rect.area = area;
    } else {
        node.area = parentArea;  // a canvas or an object with no rectangle takes its parent's
    }
    if (entry.group) {
        node.alpha *= entry.group->alpha;
        node.interactable = node.interactable && entry.group->interactable;
        node.blocksRaycasts = node.blocksRaycasts && entry.group->blocksRaycasts;
    }
    if (entry.selectable) entry.selectable->SetGroupsAllowInteraction(node.interactable);
    if (entry.layoutGroup && entry.layoutGroup->Enabled()) LayOut(*entry.layoutGroup, *entry.object, node.area);
}

void UiTree::Build(const World& world, Vector2 canvasSize) {
    if (resolvedInNodes) std::swap(resolved, nodes);
    resolvedInNodes = false;
    if (Stale(world)) Gather(world);
    constexpr std::size_t Ahead = 8;
    const Rect whole{0, 0, canvasSize.x, canvasSize.y};
    resolved.resize(entries.size());
    order.clear();
    // Walk order puts every parent before what inherits from it, so one pass
    // resolves them all; a canvas whose camera does not draw is left as it was.
    for (const Segment& segment : segments) {
        if (!Draws(*segment.root)) continue;
        order.push_back(&segment);
        for (std::size_t i = segment.first; i < segment.end; ++i) {
            // Rectangles live one by one on the heap; asking for those a few
            // entries ahead keeps the pass from waiting on each in turn.
            if (i + Ahead < segment.end && entries[i + Ahead].rect) {
                const auto* ahead = reinterpret_cast<const char*>(entries[i + Ahead].rect);
                __builtin_prefetch(ahead);
                __builtin_prefetch(ahead + 64);
                __builtin_prefetch(ahead + 128);
            }
            const Entry& entry = entries[i];
            const UiNode* parent = entry.parent < 0 ? nullptr : &resolved[static_cast<std::size_t>(entry.parent)];
            Resolve(entry, resolved[i], parent, *segment.root, whole);
        }
    }
    auto key = [](const Segment* segment) {
        const ICanvasCamera* camera = segment->root->camera.Get();
        return std::tuple{camera == nullptr, camera == nullptr ? 0.0F : camera->DrawingDepth(),
                          segment->sorting->sortingOrder};
    };
    std::stable_sort(order.begin(), order.end(), [&](const Segment* a, const Segment* b) { return key(a) < key(b); });
    // Segments lie in entry order, so when every one is drawn in the order
    // gathered (one canvas, most often) the nodes are the resolved list itself.
    bool inEntryOrder = order.size() == segments.size();
    for (std::size_t i = 0; inEntryOrder && i < order.size(); ++i) inEntryOrder = order[i] == &segments[i];
    if (inEntryOrder) {
        std::swap(resolved, nodes);
        resolvedInNodes = true;
        return;
    }
    nodes.clear();
    for (const Segment* segment : order) {
        nodes.insert(nodes.end(), resolved.begin() + static_cast<std::ptrdiff_t>(segment->first),
                     resolved.begin() + static_cast<std::ptrdiff_t>(segment->end));
    }
}

// A linear search. It gives nullptr for an object that was inactive or under no drawn canvas in
// the last build.
const UiNode* UiTree::Find(const SceneObject& object) const {
    for (const UiNode& node : nodes) {
        if (node.object == &object) return &node;
    }
    return nullptr;
}

const UiNode* UiTree::HitTest(Vector2 point) const {
    // What the node itself tells is tested before its graphic is read, and
    // graphics a few nodes on are asked for early: they live one by one on
    // the heap.
    constexpr std::size_t Ahead = 8;
    for (std::size_t i = nodes.size(); i-- > 0;) {
        if (i >= Ahead && nodes[i - Ahead].graphic) __builtin_prefetch(nodes[i - Ahead].graphic);
        const UiNode& node = nodes[i];
        const Graphic* graphic = node.graphic;
        if (!graphic || !node.blocksRaycasts || !node.clip.Contains(point)) continue;
        if (graphic->Enabled() && graphic->raycastTarget && graphic->Hit(node.area, point)) return &node;
    }
    return nullptr;
}

}  // namespace engine
