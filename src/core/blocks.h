// Large blocks of memory for the line stores and our large arrays: memory of
// the process's own, mapped for the block alone and returned to the system
// when it is given back.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace plat::blocks {

// Blocks this large and larger come from here; smaller ones are the heap's.
// Below it a store or an array is small (a label, a document): one 2 MB page
// each would cost the many small ones far more memory than their faults cost.
inline constexpr std::size_t Large = std::size_t{256} << 10;

// A block: `capacity` bytes of address space, whose pages are made as they
// are first written.
struct Block {
    char* data = nullptr;
    std::size_t capacity = 0;
};

// A block of at least n bytes, uninitialised, in 2 MB pages where the system
// has them; std::bad_alloc when there is none.
Block Take(std::size_t n);
// The capacity of the block Take(n) gives.
std::size_t Capacity(std::size_t n) noexcept;
// Its pages and address space returned to the system at once: nothing is kept.
void GiveBack(Block b) noexcept;

// For a std::vector of many elements (a store's spans, a walk's per-line
// tables): from Large bytes up its room is a block of its own, so filling it
// takes a fault per 2 MB instead of one per 4 KB, and its memory goes back to
// the system as soon as the vector lets it go; below, the heap's.
template <class T>
struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > std::size_t(-1) / sizeof(T)) throw std::bad_array_new_length();
        if (n * sizeof(T) < Large) return std::allocator<T>{}.allocate(n);
        return reinterpret_cast<T*>(Take(n * sizeof(T)).data);
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (n * sizeof(T) < Large)
            std::allocator<T>{}.deallocate(p, n);
        else
            GiveBack({reinterpret_cast<char*>(p), Capacity(n * sizeof(T))});
    }
    // How many elements the room asked for n holds: grown to this, a vector
    // uses its whole block.
    static std::size_t Room(std::size_t n) noexcept {
        if (n > std::size_t(-1) / sizeof(T) || n * sizeof(T) < Large) return n;
        return Capacity(n * sizeof(T)) / sizeof(T);
    }
    template <class U>
    bool operator==(const Allocator<U>&) const noexcept { return true; }
};

// A std::vector whose room is in 2 MB pages once it is large.
template <class T>
using Vector = std::vector<T, Allocator<T>>;

}  // namespace plat::blocks
