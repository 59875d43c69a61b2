#include "core/blocks.h"

#include <algorithm>
#include <cstdint>
#include <new>

#include <sys/mman.h>

namespace plat::blocks {

namespace {
constexpr std::size_t Step = std::size_t{2} << 20;
std::size_t roundUp(std::size_t n, std::size_t to) noexcept { return (n + to - 1) / to * to; }
}  // namespace

// A block lies on 2 MB bounds and asks for 2 MB pages. Writing a file's
// bytes into fresh 4 KB pages cost more than the reading itself: a fault and
// the kernel's clearing for every page, and, on a virtual machine, as much
// again for each page's first use. One 2 MB page takes one fault and is
// cleared in one piece.
Block Take(std::size_t n) {
    // More than any address space gives (and than rounding up may hold).
    if (n > (std::size_t{1} << 47)) throw std::bad_alloc();
    const std::size_t capacity = Capacity(n);
    void* p = ::mmap(nullptr, capacity + Step, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    char* const mapped = static_cast<char*>(p);
    char* const data = reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(mapped) + Step - 1) & ~(Step - 1));
    // The address space around the aligned block goes back at once.
    if (data > mapped) ::munmap(mapped, static_cast<std::size_t>(data - mapped));
    if (data < mapped + Step) ::munmap(data + capacity, static_cast<std::size_t>(mapped + Step - data));
#ifdef MADV_HUGEPAGE
    ::madvise(data, capacity, MADV_HUGEPAGE);   // a hint only
#endif
    return {data, capacity};
}

std::size_t Capacity(std::size_t n) noexcept {
    return n > (std::size_t{1} << 47) ? n : roundUp(std::max(n, Large), Step);
}

void GiveBack(Block b) noexcept {
    if (b.data) ::munmap(b.data, b.capacity);
}

}  // namespace plat::blocks
