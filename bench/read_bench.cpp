// Benchmark driver (not a test): the read limit of a figure. Reads the files
// listed in LIST (one path a line) in that order, each whole, into one buffer
// kept from file to file: plain open, read and close, nothing mapped, nothing
// parsed. What a figure costs beyond this is the program's own work.
//   kw_bench_read LIST
// Prints "name: value" lines: the files and bytes read, the time of the reads
// in the process and the process's user and system CPU seconds over them.
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

double sekundy(const timeval& a, const timeval& b) {
    return static_cast<double>(b.tv_sec - a.tv_sec) + static_cast<double>(b.tv_usec - a.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kw_bench_read LIST\n");
        return 2;
    }
    std::vector<std::string> pliki;
    {
        std::ifstream lista(argv[1]);
        for (std::string p; std::getline(lista, p);)
            if (!p.empty()) pliki.push_back(p);
    }
    // Grown to the largest file, never given back; made (and so touched) before the clock starts.
    std::vector<char> bufor(1 << 20);
    long long bajty = 0;

    rusage r0{};
    rusage r1{};
    getrusage(RUSAGE_SELF, &r0);
    const auto t0 = std::chrono::steady_clock::now();
    for (const auto& p : pliki) {
        const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            std::fprintf(stderr, "cannot open %s: %s\n", p.c_str(), std::strerror(errno));
            return 1;
        }
        size_t wczytane = 0;
        for (;;) {
            if (wczytane == bufor.size()) bufor.resize(bufor.size() * 2);
            const ssize_t n = ::read(fd, bufor.data() + wczytane, bufor.size() - wczytane);
            if (n == 0) break;
            if (n < 0) {
                if (errno == EINTR) continue;
                std::fprintf(stderr, "cannot read %s: %s\n", p.c_str(), std::strerror(errno));
                return 1;
            }
            wczytane += static_cast<size_t>(n);
        }
        ::close(fd);
        bajty += static_cast<long long>(wczytane);
    }
    const auto t1 = std::chrono::steady_clock::now();
    getrusage(RUSAGE_SELF, &r1);

    std::printf("read_files: %zu\n", pliki.size());
    std::printf("read_bytes: %lld\n", bajty);
    std::printf("read_seconds: %.4f\n", std::chrono::duration<double>(t1 - t0).count());
    std::printf("read_user_seconds: %.4f\n", sekundy(r0.ru_utime, r1.ru_utime));
    std::printf("read_system_seconds: %.4f\n", sekundy(r0.ru_stime, r1.ru_stime));
    return 0;
}
