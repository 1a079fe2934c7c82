#include "engine/web/PageDrive.h"

#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/front/DriveSession.h"

namespace engine {
namespace {

DriveSession* offered = nullptr;

}  // namespace

void OfferDriveSession(DriveSession& session) { offered = &session; }

}  // namespace engine

// The answer is allocated with malloc; ccall's "string" return copies it and
// the page's glue frees nothing, so the caller passes it back to free().
extern "C" EMSCRIPTEN_KEEPALIVE char* markerplay_drive(const char* line) {
    const std::string answer =
        engine::offered != nullptr ? engine::offered->Execute(line) : R"({"ok":false,"error":"no drive session"})";
    char* copy = static_cast<char*>(std::malloc(answer.size() + 1));
    if (copy != nullptr) std::memcpy(copy, answer.c_str(), answer.size() + 1);
    return copy;
}
