/*
 * Reads the system's wall clock, which can jump when the host's time is set.
 */
#include "server/core/Clock.h"

#include <chrono>

namespace server {

std::int64_t SystemClock::NowMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace server
