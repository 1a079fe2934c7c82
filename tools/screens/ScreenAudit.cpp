/*
 * Judges text and touch targets in one pass over the UI tree's nodes, then compares the collected
 * targets with each other. Labels are laid out again to measure them; links and selectables become
 * targets when a hit test at their centre arrives at them. Label faults come ahead of those about
 * targets. The tree is read as it stands, so frames must have run since the last change to the
 * screen.
 */
#include "tools/screens/ScreenAudit.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/SceneObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TextScroller.h"

namespace tools::screens {
namespace {

// Drawn at all: the fades of panels and popups end at 0 or 1.
constexpr float Shown = 0.01F;

struct Target {
    std::string name;
    engine::Rect area;
};

// Rounded for reading; the checks use the exact sizes.
std::string Units(const engine::Rect& r) {
    char text[96];
    std::snprintf(text, sizeof text, "%.0f×%.0f at (%.0f, %.0f)", r.width, r.height, r.x, r.y);
    return text;
}

bool Within(const engine::SceneObject& object, const engine::SceneObject* ancestorOrSelf) {
    for (const engine::SceneObject* at = &object; at != nullptr; at = at->Parent()) {
        if (at == ancestorOrSelf) return true;
    }
    return false;
}

// Whether a tap at the target's centre reaches the object.
bool Reachable(const engine::UiTree& tree, const engine::UiNode& node, const engine::Rect& area) {
    // One point stands for the whole target: a button covered at its edge but free at its centre
    // is still judged.
    const engine::Vector2 centre{area.x + area.width / 2, area.y + area.height / 2};
    if (!node.clip.Contains(centre)) return false;
    const engine::UiNode* hit = tree.HitTest(centre);
    // The hit may be a child, such as the label on a button, and still belong to the target.
    return hit != nullptr && Within(*hit->object, node.object);
}

// The larger of the two axis distances, an axis counting 0 where the rectangles overlap on it.
// Targets of 120 × 120 at (0, 0) and (130, 140) lie 10 apart across and 20 down, so the gap is 20,
// too little against 24.
float Gap(const engine::Rect& a, const engine::Rect& b) {
    const float dx = std::max({0.F, b.x - (a.x + a.width), a.x - (b.x + b.width)});
    const float dy = std::max({0.F, b.y - (a.y + a.height), a.y - (b.y + b.height)});
    return std::max(dx, dy);
}

void AuditLabel(engine::TextLabel& label, const engine::UiNode& node, const engine::IFont& font,
                std::vector<std::string>& faults) {
    if (label.PlainText().empty()) return;
    // Has to come first: scroll range, overflow and fitted size are asked for this area and font.
    label.Layout(font, node.area);
    const std::string path = node.object->Path();
    const bool scrolls = label.ScrollRange() > 0 && node.object->GetComponent<engine::TextScroller>() != nullptr;
    if (label.Overflows() && !scrolls) faults.push_back(path + ": the text runs out of its " + Units(node.area));
    if (static_cast<float>(label.FittedFontSize()) < SmallestType) {
        faults.push_back(path + ": type of " + std::to_string(label.FittedFontSize()) + " units");
    }
}

}  // namespace

std::vector<std::string> AuditScreen(const engine::UiSystem& ui, const engine::IFont& font) {
    std::vector<std::string> faults;
    std::vector<Target> targets;
    const engine::UiTree& tree = ui.Tree();
    for (const engine::UiNode& node : tree.Nodes()) {
        if (node.alpha < Shown) continue;
        // A node without a graphic gives a null label here and can still carry a selectable below.
        auto* label = dynamic_cast<engine::TextLabel*>(node.graphic);
        if (label != nullptr && label->Enabled() && label->color.a > Shown) {
            AuditLabel(*label, node, font, faults);
            if (label->raycastTarget && node.blocksRaycasts) {
                for (const engine::LinkArea& link : label->LinkTargets()) {
                    if (Reachable(tree, node, link.area))
                        targets.push_back({node.object->Path() + " link " + link.id, link.area});
                }
            }
        }
        const auto* selectable = node.object->GetComponent<engine::Selectable>();
        if (selectable == nullptr || !selectable->Enabled() || !selectable->IsInteractable()) continue;
        // The area that takes touches can differ from the node's rectangle, so a graphic is asked
        // for it.
        const engine::Rect area = node.graphic != nullptr ? node.graphic->HitArea(node.area) : node.area;
        if (node.blocksRaycasts && Reachable(tree, node, area)) targets.push_back({node.object->Path(), area});
    }
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const Target& target = targets[i];
        if (target.area.width < SmallestTarget || target.area.height < SmallestTarget) {
            faults.push_back(target.name + ": a target of " + Units(target.area));
        }
        // Starts after i, so a pair is compared once and no target with itself.
        for (std::size_t j = i + 1; j < targets.size(); ++j) {
            const float gap = Gap(target.area, targets[j].area);
            if (gap < SmallestGap) {
                // The fraction is cut off, so a gap of 23.7 reads as 23 and not as the permitted
                // 24.
                faults.push_back(target.name + " and " + targets[j].name + ": " +
                                 std::to_string(static_cast<int>(gap)) + " units apart");
            }
        }
    }
    return faults;
}

}  // namespace tools::screens
