#pragma once
// Facts about the running game that the page shows on its root element as
// data attributes (data-panel="MainMenu"), for scripts and tests that drive
// the page from outside, as the drive protocol's conditions do on the desktop.

#include <string_view>

namespace engine {

void PublishPageState(std::string_view name, std::string_view value);

}  // namespace engine
