#include "engine/device/ApplicationFacts.h"

// The build passes the project's version in; see this folder's CMakeLists.txt.
#ifndef MARKERPLAY_VERSION
#error "MARKERPLAY_VERSION must be defined by the build"
#endif

namespace engine {

std::string BuildApplicationFacts::Version() const { return MARKERPLAY_VERSION; }

}  // namespace engine
