// Large blocks of bytes for the line stores: memory of the process's own,
// mapped for the block alone and returned to the system when it is given back.
#pragma once

#include <cstddef>

namespace plat::blocks {

// Blocks this large and larger come from here; smaller ones are the heap's.
inline constexpr std::size_t Large = std::size_t{1} << 20;

// A block: `capacity` bytes of address space, whose pages are made as they
// are first written.
struct Block {
    char* data = nullptr;
    std::size_t capacity = 0;
};

// A block of at least n bytes, uninitialised, in 2 MB pages where the system
// has them; std::bad_alloc when there is none.
Block Take(std::size_t n);
// Its pages and address space returned to the system at once: nothing is kept.
void GiveBack(Block b) noexcept;

}  // namespace plat::blocks
