#include "engine/web/PageDrive.h"

#include <emscripten.h>
#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/World.h"
#include "engine/front/DriveSession.h"
#include "engine/web/BrowserCalls.h"

namespace engine {
namespace {

DriveSession* offered = nullptr;
const World* offeredWorld = nullptr;
bool offeredVirtualClock = false;

}  // namespace

bool PageAsksForVirtualClock() { return markerplay_virtual_clock() != 0; }

void OfferDriveSession(DriveSession& session, const World& world, bool virtualClock) {
    offered = &session;
    offeredWorld = &world;
    offeredVirtualClock = virtualClock;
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

extern "C" EMSCRIPTEN_KEEPALIVE int markerplay_drive_virtual_clock() { return engine::offeredVirtualClock ? 1 : 0; }

// The bytes malloc has handed out and not had back, for telling a leak from
// the heap's one-way growth.
extern "C" EMSCRIPTEN_KEEPALIVE double markerplay_heap_used() { return static_cast<double>(mallinfo().uordblks); }
