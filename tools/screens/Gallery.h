#pragma once
// The gallery of docs/screens: the screen tour's pictures at every ShotSizes
// entry and a page showing the small ones.
//
//   WriteGallery(stage, folder, page)        draws it afresh; the audit's faults
//   CheckGallery(stage, folder, differing)   compares a fresh tour with the folder; every fault
//
// Both judge each stop with the screen audit (ScreenAudit.h). A picture
// matches only when every pixel is the same: the software renderer draws the
// same bytes for the same frame, so any difference is a change of the look.
// A differing drawing is written below `differing` for a look.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/image/Texture.h"
#include "tools/screens/InterfaceStage.h"

namespace tools::screens {

std::vector<std::string> WriteGallery(InterfaceStage& stage, const std::filesystem::path& folder,
                                      const std::filesystem::path& page);
std::vector<std::string> CheckGallery(InterfaceStage& stage, const std::filesystem::path& folder,
                                      const std::filesystem::path& differing);

// Empty when the pictures are alike in every pixel, else what differs.
std::string PictureDifference(const engine::Texture& drawn, const engine::Texture& committed);

}  // namespace tools::screens
