#pragma once
// A picture or a plain colour over the object's rectangle, optionally only
// partly filled (timer bars, busy indicators).

#include <memory>

#include "common/EnumNames.h"
#include "engine/image/Sprite.h"
#include "engine/ui/Fill.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Filled };

// The members by name, for scene files and messages.
constexpr auto EnumNames(ImageType) {
    return common::NameList<ImageType>({{ImageType::Simple, "Simple"}, {ImageType::Filled, "Filled"}});
}

class Image final : public Graphic {
public:
    std::shared_ptr<const Sprite> sprite;  // none: a plain colour
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    FillOrigin fillOrigin = FillOrigin::Top;
    FillDirection fillDirection = FillDirection::Clockwise;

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
    }

protected:
    void Awake() override { SetFillAmount(fillAmount); }

private:
    float fillAmount = 1;
};

}  // namespace engine
