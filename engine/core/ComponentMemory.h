#pragma once
// ComponentMemory: where one world's components live. Components of one size
// are carved from blocks of their own in the order they are made, so that the
// frame loop, which ticks them in the order they started, reads memory in
// order instead of hopping between the objects, names and lists made
// alongside them. A freed place is reused by the next component of its size.
//
// Owned by its world and used from the world's thread only, so it takes no
// lock. The world abandons it when it ends; its blocks go back to the heap
// once the last of its components is gone, so a component that outlives its
// world still frees safely. Components larger than a place, and every
// component under the address sanitizer (so that a use after free is still
// caught), come from the heap.
//
//   Make<T>(args...)   a component of type T, owned by the caller; deleting
//                      it gives its place back
//   Alone<T>()         a component with a memory of its own, for one made
//                      outside any world (a registry's sample)

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace engine {

class ComponentMemory {
public:
    ComponentMemory() = default;
    ComponentMemory(const ComponentMemory&) = delete;
    ComponentMemory& operator=(const ComponentMemory&) = delete;

    // What a world holds it with: ending the world abandons the memory
    // rather than deleting it under components that may still live.
    struct Abandoning {
        void operator()(ComponentMemory* memory) const { memory->Abandon(); }
    };

    static constexpr std::size_t Largest = 1024;

    template <class T, class... Args>
    std::unique_ptr<T> Make(Args&&... args) {
        static_assert(alignof(T) <= alignof(std::max_align_t), "a place keeps only the heap's own alignment");
        void* memory = Take(sizeof(T));
        try {
            return std::unique_ptr<T>(::new (memory) T(std::forward<Args>(args)...));
        } catch (...) {
            Give(memory, sizeof(T));
            throw;
        }
    }

    template <class T>
    static std::unique_ptr<T> Alone() {
        const std::unique_ptr<ComponentMemory, Abandoning> own(new ComponentMemory);
        return own->Make<T>();
    }

    // Gives back what Take handed out for a component of that size.
    static void Give(void* memory, std::size_t size);

private:
    ~ComponentMemory();

    void* Take(std::size_t size);
    void Abandon();

    struct FreePlace {
        FreePlace* next;
    };
    struct Size {
        FreePlace* freed = nullptr;
        std::byte* next = nullptr;
        std::size_t left = 0;
    };

    std::vector<Size> sizes;
    std::vector<void*> blocks;
    std::size_t taken = 0;
    bool abandoned = false;
};

}  // namespace engine
