#pragma once
// What the machine gives this process, for defaults that scale with it.

#include <cstdint>

namespace server {

// Physical memory in bytes; 0 when unknown.
std::int64_t PhysicalMemoryBytes();
// Cores this process may run on (its affinity, not the machine's count).
int UsableCores();
// The soft limit on open file descriptors.
int OpenFileLimit();

}  // namespace server
