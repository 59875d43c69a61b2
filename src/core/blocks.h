// Large blocks of bytes for the line stores: memory of the process's own,
// taken from the system in one piece and handed from one store to the next.
#pragma once

#include <cstddef>

namespace plat::blocks {

// Blocks this large and larger come from here; smaller ones are the heap's.
inline constexpr std::size_t Large = std::size_t{1} << 20;

// A block: `capacity` bytes of address space, whose pages exist (or were
// asked for) from the front up to `made`.
struct Block {
    char* data = nullptr;
    std::size_t capacity = 0;
    std::size_t made = 0;
};

// A block of at least n bytes, uninitialised; std::bad_alloc when there is
// none. A block given back before is taken first, pages and all, so bytes
// read into it again cost neither a page fault nor the kernel's clearing.
Block Take(std::size_t n);
// The block kept for the next Take, pages and all, or returned to the system
// when the blocks kept would hold more than KeptLimit bytes of pages. A Take
// takes the smallest kept block that fits, and one that none fits returns
// them all first: they would only add to what the new block takes.
void GiveBack(Block b) noexcept;
inline constexpr std::size_t KeptLimit = std::size_t{256} << 20;

// Pages up to `end` made now, 2 MB at a time: one call where writing the
// bytes took a page fault every 4 KB.
void MakePages(Block& b, std::size_t end) noexcept;
// Pages up to `end` made on a helper thread, ahead of the bytes read into
// them: the kernel clears fresh pages there while this thread reads and
// splits. GiveBack waits for the helper to leave the block.
void MakePagesAhead(Block& b, std::size_t end) noexcept;

// Tests: the bytes of pages the kept blocks hold.
std::size_t KeptBytes() noexcept;

}  // namespace plat::blocks
