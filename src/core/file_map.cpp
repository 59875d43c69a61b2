#include "core/file_map.h"

#include <atomic>
#include <csignal>
#include <cstdint>
#include <mutex>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat::fs {

namespace {

// The address ranges mapped, read by the SIGBUS handler without a lock: a slot
// is emptied (od = 0) before it is changed and filled last.
struct Zakres {
    std::atomic<std::uintptr_t> od{0};
    std::atomic<std::uintptr_t> doK{0};
};
constexpr std::size_t Sloty = std::size_t{1} << 15;
Zakres zakresy[Sloty];
std::atomic<std::size_t> uzyte{0};   // slots ever used: the handler looks no further
std::mutex zmiany;
struct sigaction poprzedni {};

std::uintptr_t strona() noexcept {
    static const std::uintptr_t s = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    return s;
}

// A page of a mapped file that is no longer there (the file shrank) becomes a
// page of zeros, and the read goes on. A fault anywhere else is handled as it
// would have been without us.
void naSigbus(int sig, siginfo_t* si, void* ctx) {
    const auto a = reinterpret_cast<std::uintptr_t>(si->si_addr);
    const std::size_t n = uzyte.load(std::memory_order_acquire);
    for (std::size_t i = 0; i < n; ++i) {
        const std::uintptr_t od = zakresy[i].od.load(std::memory_order_acquire);
        if (od == 0 || a < od || a >= zakresy[i].doK.load(std::memory_order_acquire)) continue;
        void* p = reinterpret_cast<void*>(a & ~(strona() - 1));
        if (::mmap(p, strona(), PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) != MAP_FAILED) return;
    }
    if (poprzedni.sa_flags & SA_SIGINFO) {
        if (poprzedni.sa_sigaction) return poprzedni.sa_sigaction(sig, si, ctx);
    } else if (poprzedni.sa_handler != SIG_DFL && poprzedni.sa_handler != SIG_IGN) {
        return poprzedni.sa_handler(sig);
    }
    ::signal(SIGBUS, SIG_DFL);   // the fault comes again and ends the program
}

bool zapisz(const char* p, std::size_t n) {
    static std::once_flag raz;
    std::call_once(raz, [] {
        struct sigaction sa {};
        sa.sa_sigaction = naSigbus;
        sa.sa_flags = SA_SIGINFO;
        sigemptyset(&sa.sa_mask);
        ::sigaction(SIGBUS, &sa, &poprzedni);
    });
    const std::lock_guard<std::mutex> blokada(zmiany);
    for (std::size_t i = 0; i < Sloty; ++i) {
        if (zakresy[i].od.load(std::memory_order_relaxed) != 0) continue;
        zakresy[i].doK.store(reinterpret_cast<std::uintptr_t>(p) + n, std::memory_order_release);
        zakresy[i].od.store(reinterpret_cast<std::uintptr_t>(p), std::memory_order_release);
        if (i + 1 > uzyte.load(std::memory_order_relaxed)) uzyte.store(i + 1, std::memory_order_release);
        return true;
    }
    return false;   // as many files as this are read instead
}

void wymaz(const char* p) noexcept {
    const std::lock_guard<std::mutex> blokada(zmiany);
    const auto a = reinterpret_cast<std::uintptr_t>(p);
    for (std::size_t i = 0, n = uzyte.load(std::memory_order_relaxed); i < n; ++i) {
        if (zakresy[i].od.load(std::memory_order_relaxed) != a) continue;
        zakresy[i].od.store(0, std::memory_order_release);
        return;
    }
}

}  // namespace

std::optional<MappedFile> MappedFile::Open(const std::string& path, std::uint64_t maxBytes) {
    auto f = File::OpenRead(path);
    if (!f || static_cast<std::uint64_t>(f->Size()) > maxBytes) return std::nullopt;
    const auto n = static_cast<std::size_t>(f->Size());
    if (n == 0) return MappedFile(nullptr, 0);
    void* p = ::mmap(nullptr, n, PROT_READ, MAP_PRIVATE | MAP_POPULATE, f->Descriptor(), 0);
    if (p == MAP_FAILED) return std::nullopt;
    // A file whose size changed meanwhile is read instead, up to the size it had.
    struct stat st {};
    if (::fstat(f->Descriptor(), &st) != 0 || st.st_size != f->Size() || !zapisz(static_cast<const char*>(p), n)) {
        ::munmap(p, n);
        return std::nullopt;
    }
    return MappedFile(static_cast<const char*>(p), n);
}

MappedFile& MappedFile::operator=(MappedFile&& o) noexcept {
    if (this != &o) {
        release();
        data_ = o.data_;
        size_ = o.size_;
        o.data_ = nullptr;
        o.size_ = 0;
    }
    return *this;
}

MappedFile::~MappedFile() { release(); }

void MappedFile::release() noexcept {
    if (!data_) return;
    wymaz(data_);
    ::munmap(const_cast<char*>(data_), size_);
    data_ = nullptr;
    size_ = 0;
}

void ReadAhead(const std::string& path) noexcept {
    try {
        auto f = File::OpenRead(path);
        if (f) ::posix_fadvise(f->Descriptor(), 0, 0, POSIX_FADV_WILLNEED);
    } catch (...) {
        // Only a hint: a name that cannot be resolved is read (and named) later.
    }
}

}  // namespace plat::fs
