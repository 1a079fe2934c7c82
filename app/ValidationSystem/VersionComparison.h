#pragma once
// Component-by-component version comparison.
//
//   CompareVersions(application, required)   why the application version is
//                                            refused, or Accepted
//   ParseVersionComponent(" +12 ")           a 32-bit decimal component
//
// Both texts split at every "." (empty parts count); the counts must agree
// and every application component must be at least the required one at the
// same position. Not lexicographic: 2.0 does not satisfy 1.5.

#include <cstdint>
#include <optional>
#include <string_view>

namespace app {

enum class VersionVerdict {
    Accepted,
    Older,               // some component is smaller than required
    DifferentShape,      // the two texts have different numbers of components
    UnreadableApplication,  // a component of the application's text is no number
    UnreadableRequired,     // a component of the required text is no number
};

VersionVerdict CompareVersions(std::string_view applicationVersion, std::string_view requiredVersion);

// Surrounding white space and one leading sign are accepted; nothing else.
std::optional<std::int32_t> ParseVersionComponent(std::string_view text);

}  // namespace app
