#pragma once
// The origin of the page the client runs in ("https://host:port").

#include <string>

namespace engine {

std::string PageOrigin();

}  // namespace engine
