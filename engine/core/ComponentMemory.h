#pragma once
// ComponentMemory: where components live. Components of one size are carved
// from blocks of their own in the order they are made, so that the frame loop,
// which ticks them in the order they started, reads memory in order instead
// of hopping between the objects, names and lists made alongside them. A freed
// place is reused by the next component of its size; blocks are kept for the
// life of the process, so the memory held is the most components of each size
// ever alive at once.
//
// Shared by every world, like the heap it draws from, and safe from any
// thread. Under the address sanitizer every component comes from the heap, so
// that a use after free is still caught.

#include <cstddef>

namespace engine {

class ComponentMemory {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* memory, std::size_t size);
};

}  // namespace engine
