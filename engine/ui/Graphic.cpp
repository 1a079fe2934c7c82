/*
 * Combines a graphic's colour with its tint, then fades only the alpha.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/Color.h"

namespace engine {

Color Graphic::DrawnColor(float groupAlpha) const {
    Color drawn = color * tint;
    drawn.a *= groupAlpha;
    return drawn;
}

}  // namespace engine
