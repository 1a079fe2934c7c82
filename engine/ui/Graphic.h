#pragma once
// The base of everything drawn in a UI tree: a colour, whether the pointer
// can hit it, and the tint a selectable lays over it.

#include "engine/ui/UiComponent.h"
#include "engine/core/Math.h"
#include "engine/ui/DrawList.h"

namespace engine {

class RectTransform;

// Where and how a graphic is drawn this frame, from the layout pass.
struct GraphicPlacement {
    Rect area;
    Rect clip;
    float alpha = 1;  // the product of the canvas groups above
};

class Graphic : public UiComponent {
public:
    Graphic() : UiComponent(UiKind::Graphic) {}
    explicit Graphic(Ticks ticks) : UiComponent(UiKind::Graphic, ticks) {}
    Color color;
    bool raycastTarget = true;
    // Units inside the rectangle's edges that the pointer misses: a frame's
    // soft shadow, drawn around its body, is no part of the target.
    float raycastInset = 0;

    // The colour drawn: own colour × tint × group alpha.
    Color DrawnColor(float groupAlpha) const;
    void SetTint(Color value) { tint = value; }
    Color Tint() const { return tint; }

    virtual void Draw(DrawList& list, const GraphicPlacement& placement) = 0;
    // Where the pointer hits this graphic: its rectangle less the inset.
    Rect HitArea(const Rect& area) const {
        return {area.x + raycastInset, area.y + raycastInset, area.width - 2 * raycastInset,
                area.height - 2 * raycastInset};
    }
    // Whether the pointer at a canvas point hits this graphic.
    virtual bool Hit(const Rect& area, Vector2 canvasPoint) const { return HitArea(area).Contains(canvasPoint); }

protected:
    template <class V>
    void VisitGraphic(V& v) {
        v.Field("color", color);
        v.Field("raycastTarget", raycastTarget);
        v.Field("raycastInset", raycastInset);
    }

private:
    Color tint;
};

}  // namespace engine
