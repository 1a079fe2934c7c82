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

struct Found {
    Canvas* canvas;
    std::size_t order;
};

void FindCanvases(SceneObject& object, std::vector<Found>& out) {
    if (!object.ActiveInHierarchy()) return;
    if (auto* canvas = object.GetComponent<Canvas>()) {
        if (!canvas->camera || canvas->camera->Drawing()) out.push_back({canvas, out.size()});
        return;  // canvases inside a canvas are part of its tree, or sort on their own (see WalkCanvas)
    }
    for (const auto& child : object.Children()) FindCanvases(*child, out);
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

void Fit(const ContentSizeFitter& fitter, const LayoutGroup& group, const SceneObject& object, RectLayout& layout,
         const Rect& parentArea) {
    const Rect current = RectLayout::Resolve(layout, parentArea);
    const Vector2 preferred = group.PreferredSize(OwnSizes(LaidOutChildren(object), current));
    // The size is the anchors' span plus sizeDelta; keep the span, change the delta.
    if (fitter.horizontalFit == FitMode::Preferred) layout.sizeDelta.x += preferred.x - current.width;
    if (fitter.verticalFit == FitMode::Preferred) layout.sizeDelta.y += preferred.y - current.height;
}

}  // namespace

void UiTree::Build(const World& world, Vector2 canvasSize) {
    nodes.clear();
    std::vector<Found> canvases;
    for (const auto& scene : world.LoadedScenes()) {
        if (!scene->Live()) continue;
        for (const auto& root : scene->Roots()) FindCanvases(*root, canvases);
    }
    const Rect whole{0, 0, canvasSize.x, canvasSize.y};
    std::vector<Segment> segments;
    for (const Found& found : canvases) {
        WalkCanvas(found.canvas->Object(), {whole, whole, 1, true, true, found.canvas}, *found.canvas, segments);
    }
    std::stable_sort(segments.begin(), segments.end(),
                     [](const Segment& a, const Segment& b) { return a.key < b.key; });
    for (Segment& segment : segments) {
        nodes.insert(nodes.end(), std::make_move_iterator(segment.nodes.begin()),
                     std::make_move_iterator(segment.nodes.end()));
    }
}

void UiTree::WalkCanvas(SceneObject& root, const Inherited& state, const Canvas& sorting,
                        std::vector<Segment>& segments) {
    // A nested canvas sorts by its own order but is drawn in its root's pass.
    const ICanvasCamera* camera = state.canvas->camera.Get();
    Segment segment{{camera == nullptr, camera == nullptr ? 0.0F : camera->DrawingDepth(), sorting.sortingOrder}, {}};
    std::vector<Nested> nested;
    Walk(root, state, &root, segment.nodes, nested);
    segments.push_back(std::move(segment));
    for (const Nested& inner : nested) {
        WalkCanvas(*inner.object, inner.state, *inner.object->GetComponent<Canvas>(), segments);
    }
}

void UiTree::Walk(SceneObject& object, const Inherited& parent, const SceneObject* root, std::vector<UiNode>& out,
                  std::vector<Nested>& nested) {
    if (!object.ActiveInHierarchy()) return;
    if (&object != root) {
        if (const auto* inner = object.GetComponent<Canvas>(); inner != nullptr && inner->overrideSorting) {
            nested.push_back({&object, parent});
            return;
        }
    }
    UiNode node;
    node.object = &object;
    node.canvas = parent.canvas;
    node.alpha = parent.alpha;
    node.interactable = parent.interactable;
    node.blocksRaycasts = parent.blocksRaycasts;
    node.clip = parent.clip;
    bool masks = false;
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    Selectable* selectable = nullptr;
    LayoutGroup* layoutGroup = nullptr;
    ContentSizeFitter* fitter = nullptr;
    for (const auto& component : object.Components()) {
        auto* ui = dynamic_cast<UiComponent*>(component.get());
        if (!ui) continue;
        switch (ui->Kind()) {
            case UiKind::Rect: node.rect = static_cast<RectTransform*>(ui); break;
            case UiKind::Group: group = static_cast<CanvasGroup*>(ui); break;
            case UiKind::Mask: masks = true; break;
            case UiKind::Canvas: canvas = static_cast<Canvas*>(ui); break;
            case UiKind::Graphic:
                if (!node.graphic) node.graphic = static_cast<Graphic*>(ui);
                break;
            case UiKind::Selectable: selectable = static_cast<Selectable*>(ui); break;
            case UiKind::Scroll: break;
            case UiKind::Layout: layoutGroup = static_cast<LayoutGroup*>(ui); break;
            case UiKind::Fitter: fitter = static_cast<ContentSizeFitter*>(ui); break;
        }
    }
    if (canvas && !node.rect) {
        node.area = parent.area;
    } else if (node.rect) {
        if (fitter && layoutGroup) Fit(*fitter, *layoutGroup, object, node.rect->layout, parent.area);
        if (node.rect->scrolledBy && node.rect->scrolledBy->viewport) {
            node.rect->scrolledBy->PlaceContent(node.rect->scrolledBy->viewport->Area(), node.rect->layout, parent.area);
        }
        node.area = RectLayout::Resolve(node.rect->layout, parent.area);
        node.rect->area = node.area;
    } else {
        node.area = parent.area;  // an object with no rectangle takes its parent's
    }
    if (group) {
        node.alpha *= group->alpha;
        node.interactable = node.interactable && group->interactable;
        node.blocksRaycasts = node.blocksRaycasts && group->blocksRaycasts;
    }
    if (selectable) selectable->SetGroupsAllowInteraction(node.interactable);
    Inherited below{node.area, masks ? Intersect(node.clip, node.area) : node.clip, node.alpha, node.interactable,
                    node.blocksRaycasts, node.canvas};
    out.push_back(node);
    if (layoutGroup && layoutGroup->Enabled()) LayOut(*layoutGroup, object, node.area);
    for (const auto& child : object.Children()) Walk(*child, below, root, out, nested);
}

const UiNode* UiTree::Find(const SceneObject& object) const {
    for (const UiNode& node : nodes) {
        if (node.object == &object) return &node;
    }
    return nullptr;
}

const UiNode* UiTree::HitTest(Vector2 point) const {
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        const Graphic* graphic = it->graphic;
        if (!graphic || !graphic->Enabled() || !graphic->raycastTarget || !it->blocksRaycasts) continue;
        if (it->clip.Contains(point) && graphic->Hit(it->area, point)) return &*it;
    }
    return nullptr;
}

}  // namespace engine
