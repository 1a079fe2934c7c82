#pragma once
// A picture or a plain colour over the object's rectangle:
//   Simple   the sprite stretched over the rectangle
//   Filled   only partly drawn (timer bars, busy indicators)
//   Sliced   a nine-patch: the sprite's border keeps its size, the middle
//            stretches (rounded, framed buttons, cards and popups at any size)
//   Tiled    the sprite repeated at its own size from the top-left corner
// With preserveAspect a simple or filled sprite keeps its proportions,
// centred in the rectangle. One canvas unit is one sprite pixel at 100 pixels
// per unit.

#include <memory>

#include "common/EnumNames.h"
#include "engine/image/Sprite.h"
#include "engine/ui/Fill.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Filled, Sliced, Tiled };

// The members by name, for scene files and messages.
constexpr auto EnumNames(ImageType) {
    return common::NameList<ImageType>({{ImageType::Simple, "Simple"},
                                        {ImageType::Filled, "Filled"},
                                        {ImageType::Sliced, "Sliced"},
                                        {ImageType::Tiled, "Tiled"}});
}

class Image final : public Graphic {
public:
    Image() : Graphic(Untimed<Image>()) {}
    std::shared_ptr<const Sprite> sprite;  // none: a plain colour
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    FillOrigin fillOrigin = FillOrigin::Top;
    FillDirection fillDirection = FillDirection::Clockwise;
    bool preserveAspect = false;

    // Kept within 0..1, as a fill cannot exceed the picture.
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float amount);
    // The sprite's name, or empty for a plain colour.
    std::string SpriteName() const { return sprite ? sprite->Name() : std::string(); }

    void Draw(DrawList& list, const GraphicPlacement& placement) override;

    template <class V>
    void Visit(V& v) {
        VisitGraphic(v);
        v.Field("sprite", sprite);
        v.Field("imageType", type);
        v.Field("fillMethod", fillMethod);
        v.Field("fillOrigin", fillOrigin);
        v.Field("fillDirection", fillDirection);
        v.Field("fillAmount", fillAmount);
        v.Field("preserveAspect", preserveAspect);
    }

protected:
    void Awake() override { SetFillAmount(fillAmount); }

private:
    void DrawPolygonOf(DrawList& list, const std::vector<Vector2>& unit, const Rect& area, const Rect& uvArea,
                       const GraphicPlacement& placement, Color drawn) const;
    void DrawSliced(DrawList& list, const GraphicPlacement& placement, Color drawn) const;
    void DrawTiled(DrawList& list, const GraphicPlacement& placement, Color drawn) const;

    float fillAmount = 1;
};

}  // namespace engine
