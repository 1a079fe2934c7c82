#include "engine/web/PageDrive.h"

#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/World.h"
#include "engine/front/DriveSession.h"

namespace engine {
namespace {

DriveSession* offered = nullptr;
const World* offeredWorld = nullptr;

}  // namespace

void OfferDriveSession(DriveSession& session, const World& world) {
    offered = &session;
    offeredWorld = &world;
}

}  // namespace engine

// The answer is allocated with malloc and the caller frees it (drive.js
// passes it to _free once read).
extern "C" EMSCRIPTEN_KEEPALIVE char* markerplay_drive(const char* line) {
    const std::string answer =
        engine::offered != nullptr ? engine::offered->Execute(line) : R"({"ok":false,"error":"no drive session"})";
    char* copy = static_cast<char*>(std::malloc(answer.size() + 1));
    if (copy != nullptr) std::memcpy(copy, answer.c_str(), answer.size() + 1);
    return copy;
}

// -1 until a session is offered: the page is still starting.
extern "C" EMSCRIPTEN_KEEPALIVE double markerplay_drive_frame() {
    return engine::offeredWorld != nullptr ? static_cast<double>(engine::offeredWorld->Time().frameCount) : -1;
}
