#include "engine/core/ComponentMemory.h"

#include <array>
#include <mutex>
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
// a multiple of a cache line then fills whole lines of a line-aligned block.
constexpr std::size_t Step = alignof(std::max_align_t);
constexpr std::size_t Largest = 1024;
constexpr std::size_t BlockBytes = 16 * 1024;
constexpr std::align_val_t BlockAlignment{64};

class Places {
public:
    static bool Serves(std::size_t size) { return !FromHeap && size <= Largest; }

    void* Take(std::size_t size) {
        const std::lock_guard lock(mutex);
        Size& kind = sizes[(size - 1) / Step];
        if (kind.freed != nullptr) {
            FreePlace* place = kind.freed;
            kind.freed = place->next;
            return place;
        }
        const std::size_t bytes = ((size - 1) / Step + 1) * Step;
        if (kind.left < bytes) {
            kind.next = static_cast<std::byte*>(::operator new(BlockBytes, BlockAlignment));
            kind.left = BlockBytes;
        }
        void* place = kind.next;
        kind.next += bytes;
        kind.left -= bytes;
        return place;
    }

    void Give(void* memory, std::size_t size) {
        const std::lock_guard lock(mutex);
        Size& kind = sizes[(size - 1) / Step];
        kind.freed = new (memory) FreePlace{kind.freed};
    }

private:
    struct FreePlace {
        FreePlace* next;
    };
    struct Size {
        FreePlace* freed = nullptr;
        std::byte* next = nullptr;
        std::size_t left = 0;
    };

    std::mutex mutex;
    std::array<Size, Largest / Step> sizes{};
};

// Never destroyed: components of worlds that end during the process's exit
// still give their places back.
Places& Shared() {
    static Places* places = new Places;
    return *places;
}

}  // namespace

void* ComponentMemory::Allocate(std::size_t size) {
    if (!Places::Serves(size)) return ::operator new(size);
    return Shared().Take(size);
}

void ComponentMemory::Free(void* memory, std::size_t size) {
    if (memory == nullptr) return;
    if (!Places::Serves(size)) {
        ::operator delete(memory, size);
        return;
    }
    Shared().Give(memory, size);
}

}  // namespace engine
