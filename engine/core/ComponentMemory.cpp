#include "engine/core/ComponentMemory.h"

#include <cassert>
#include <cstdint>
#include <new>

namespace engine {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool FromHeap = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool FromHeap = true;
#else
constexpr bool FromHeap = false;
#endif
#else
constexpr bool FromHeap = false;
#endif

// Sizes go up in steps of the heap's own alignment; a component whose size is
// a multiple of a cache line then fills whole lines of a block, whose places
// begin a line after its start. A block is aligned to its own size, so that a
// place finds its block, and through it its memory, from its address.
constexpr std::size_t Step = alignof(std::max_align_t);
constexpr std::size_t BlockBytes = 16 * 1024;
constexpr std::size_t HeaderBytes = 64;

struct BlockHeader {
    ComponentMemory* owner;
};
static_assert(sizeof(BlockHeader) <= HeaderBytes);

std::size_t KindOf(std::size_t size) { return (size - 1) / Step; }

bool Placed(std::size_t size) { return !FromHeap && size <= ComponentMemory::Largest; }

BlockHeader& HeaderOf(void* place) {
    const auto address = reinterpret_cast<std::uintptr_t>(place) & ~(std::uintptr_t{BlockBytes} - 1);
    return *reinterpret_cast<BlockHeader*>(address);
}

}  // namespace

ComponentMemory::~ComponentMemory() {
    for (void* block : blocks) ::operator delete (block, std::align_val_t{BlockBytes});
}

void* ComponentMemory::Take(std::size_t size) {
    assert(!abandoned);
    if (!Placed(size)) return ::operator new(size);
    if (sizes.empty()) sizes.resize(KindOf(Largest) + 1);
    Size& kind = sizes[KindOf(size)];
    ++taken;
    if (kind.freed != nullptr) {
        FreePlace* place = kind.freed;
        kind.freed = place->next;
        return place;
    }
    const std::size_t bytes = (KindOf(size) + 1) * Step;
    if (kind.left < bytes) {
        void* block = ::operator new (BlockBytes, std::align_val_t{BlockBytes});
        blocks.push_back(block);
        new (block) BlockHeader{this};
        kind.next = static_cast<std::byte*>(block) + HeaderBytes;
        kind.left = BlockBytes - HeaderBytes;
    }
    void* place = kind.next;
    kind.next += bytes;
    kind.left -= bytes;
    return place;
}

void ComponentMemory::Give(void* memory, std::size_t size) {
    if (memory == nullptr) return;
    if (!Placed(size)) {
        ::operator delete(memory);
        return;
    }
    ComponentMemory& owner = *HeaderOf(memory).owner;
    Size& kind = owner.sizes[KindOf(size)];
    kind.freed = new (memory) FreePlace{kind.freed};
    --owner.taken;
    if (owner.abandoned && owner.taken == 0) delete &owner;
}

void ComponentMemory::Abandon() {
    abandoned = true;
    if (taken == 0) delete this;
}

}  // namespace engine
