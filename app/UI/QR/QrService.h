#pragma once
// A text as a QR code picture: the reward popup shows a reward's identifier
// this way.
//
//   QrService::EncodeText(text)   a new 256 × 256 sprite over a new texture on
//                                 every call, pivot at the centre; none when
//                                 the text is too long for a QR code

#include <optional>
#include <string_view>

#include "engine/image/Sprite.h"

namespace app {

class QrService {
public:
    static constexpr int ImageSize = 256;

    static std::optional<engine::Sprite> EncodeText(std::string_view text);
};

}  // namespace app
