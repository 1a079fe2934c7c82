#pragma once
// What every screen must hold to be read and tapped outdoors, judged on the
// UI's last layout:
//
//   AuditScreen(ui, font)   one line per fault found, empty when the screen is sound
//
// - a shown label's text lies inside its rectangle, unless the label
//   scrolls it (a TextScroller), and is drawn at 32 units or more;
// - every touch target the pointer can reach (an interactable button or
//   field, a link of a label) is at least 120 units high and wide;
// - two reachable targets are at least 24 units apart.
//
// A target under a popup's dimming, or scrolled out of its view, cannot be
// reached and is not judged.

#include <string>
#include <vector>

#include "engine/text/Font.h"
#include "engine/ui/UiSystem.h"

namespace tools::screens {

inline constexpr float SmallestType = 32;
inline constexpr float SmallestTarget = 120;
inline constexpr float SmallestGap = 24;

std::vector<std::string> AuditScreen(const engine::UiSystem& ui, const engine::IFont& font);

}  // namespace tools::screens
