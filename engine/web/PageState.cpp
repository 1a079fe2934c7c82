/*
 * Hands a name and value to the page as zero-terminated copies, since a string_view need not end
 * in zero.
 */
#include "engine/web/PageState.h"

#include <string>

#include "engine/web/BrowserCalls.h"

namespace engine {

void PublishPageState(std::string_view name, std::string_view value) {
    markerplay_page_state(std::string(name).c_str(), std::string(value).c_str());
}

}  // namespace engine
