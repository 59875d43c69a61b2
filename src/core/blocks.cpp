#include "core/blocks.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include <sys/mman.h>

namespace plat::blocks {

namespace {

constexpr std::size_t Step = std::size_t{2} << 20;
constexpr std::size_t PageSize = 4096;

std::size_t roundUp(std::size_t n, std::size_t to) noexcept { return (n + to - 1) / to * to; }

void populate(char* from, char* to) noexcept {
#ifdef MADV_POPULATE_WRITE
    if (to > from) ::madvise(from, static_cast<std::size_t>(to - from), MADV_POPULATE_WRITE);   // a hint only
#else
    (void)from;
    (void)to;
#endif
}

// The blocks given back, for the next Take.
struct Kept {
    std::mutex m;
    std::vector<Block> blocks;
    std::size_t made = 0;   // their pages' bytes
};

// Made once and never destroyed: a store may give a block back while the
// program's statics are torn down, and the helper thread may outlive them.
Kept& kept() {
    static Kept* k = new Kept;
    return *k;
}

// The helper thread that makes pages ahead, one step at a time, so that a
// block given back waits at most one step for it.
struct Helper {
    struct Job {
        char* block;
        std::size_t from, to;
    };
    std::mutex m;
    std::condition_variable work, left;
    std::vector<Job> jobs;
    const char* busy = nullptr;   // the block a step is being made in
    bool running = false;

    void run() {
        std::unique_lock l(m);
        for (;;) {
            work.wait(l, [this] { return !jobs.empty(); });
            Job& j = jobs.front();
            char* const block = j.block;
            const std::size_t from = j.from, to = std::min(j.to, from + Step);
            j.from = to;
            if (j.from >= j.to) jobs.erase(jobs.begin());
            busy = block;
            l.unlock();
            populate(block + from, block + to);
            l.lock();
            busy = nullptr;
            left.notify_all();
        }
    }

    void ask(char* block, std::size_t from, std::size_t to) noexcept {
        std::lock_guard l(m);
        try {
            auto it = std::find_if(jobs.begin(), jobs.end(), [block](const Job& j) { return j.block == block; });
            if (it != jobs.end())
                it->to = std::max(it->to, to);
            else
                jobs.push_back({block, from, to});
            if (!running) {
                std::thread([this] { run(); }).detach();
                running = true;
            }
        } catch (...) {
            // No thread or no room for the job: the pages are made as the bytes are written.
            std::erase_if(jobs, [block](const Job& j) { return j.block == block; });
            return;
        }
        work.notify_one();
    }

    void leave(const char* block) noexcept {
        std::unique_lock l(m);
        std::erase_if(jobs, [block](const Job& j) { return j.block == block; });
        left.wait(l, [this, block] { return busy != block; });
    }
};

Helper& helper() {
    static Helper* h = new Helper;
    return *h;
}

void unmap(const Block& b) noexcept { ::munmap(b.data, b.capacity); }

}  // namespace

Block Take(std::size_t n) {
    // More than any address space gives (and than rounding up may hold).
    if (n > (std::size_t{1} << 47)) throw std::bad_alloc();
    const std::size_t capacity = roundUp(std::max(n, Large), Step);
    {
        Kept& k = kept();
        std::lock_guard l(k.m);
        // The smallest kept block that holds n bytes.
        auto best = k.blocks.end();
        for (auto it = k.blocks.begin(); it != k.blocks.end(); ++it)
            if (it->capacity >= n && (best == k.blocks.end() || it->capacity < best->capacity)) best = it;
        if (best != k.blocks.end()) {
            const Block b = *best;
            k.made -= b.made;
            k.blocks.erase(best);
            return b;
        }
        // None fits: the kept ones would only add to what a new one takes.
        for (const Block& b : k.blocks) unmap(b);
        k.blocks.clear();
        k.made = 0;
    }
    void* p = ::mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    return {static_cast<char*>(p), capacity, 0};
}

void GiveBack(Block b) noexcept {
    if (!b.data) return;
    helper().leave(b.data);
    b.made = std::min(roundUp(b.made, PageSize), b.capacity);
    Kept& k = kept();
    {
        std::lock_guard l(k.m);
        if (k.made + b.made <= KeptLimit) {
            try {
                // Pages and all: marking them free for the system to take
                // cost a third of what returning them does.
                k.blocks.push_back(b);
                k.made += b.made;
                return;
            } catch (...) {
            }
        }
    }
    unmap(b);
}

void MakePages(Block& b, std::size_t end) noexcept {
    if (end <= b.made) return;
    const std::size_t to = std::min(b.capacity, roundUp(end, Step));
    populate(b.data + roundUp(b.made, PageSize), b.data + to);
    b.made = to;
}

void MakePagesAhead(Block& b, std::size_t end) noexcept {
    if (end <= b.made) return;
    const std::size_t to = std::min(b.capacity, roundUp(end, Step));
    helper().ask(b.data, roundUp(b.made, PageSize), to);
    b.made = to;
}

std::size_t KeptBytes() noexcept {
    Kept& k = kept();
    std::lock_guard l(k.m);
    return k.made;
}

}  // namespace plat::blocks
