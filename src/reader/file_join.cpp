#include "reader/file_join.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <new>
#include <string>
#include <system_error>
#include <thread>

#include "core/fs.h"
#include "core/lines.h"
#include "reader/report_files.h"
#include "reader/loop_progress.h"
#include "reader/start_lines.h"

namespace kw::raport {

namespace {

std::function<std::optional<std::uint64_t>()>& zrodloPamieci() {
    static std::function<std::optional<std::uint64_t>()> z;
    return z;
}

// MemAvailable and SwapFree of /proc/meminfo, in bytes.
std::optional<std::uint64_t> pamiecSystemu() {
    std::ifstream in("/proc/meminfo");
    std::string nazwa, jednostka;
    std::uint64_t kb = 0, razem = 0;
    bool dostepna = false;
    while (in >> nazwa >> kb) {
        std::getline(in, jednostka);
        if (nazwa == "MemAvailable:") dostepna = true;
        if (nazwa == "MemAvailable:" || nazwa == "SwapFree:") razem += kb * 1024;
    }
    if (!dostepna) return std::nullopt;
    return razem;
}

// Bytes of files read ahead of the one being joined.
constexpr std::size_t BajtowNaprzod = std::size_t{64} << 20;

// The lines in `bajty` bytes of report files, counted generously (a print
// line is 42 or 57 characters and its line end).
std::size_t liniiW(std::size_t bajty) { return bajty / 40 + 16; }

// The bytes the store takes for them: the text and a span per line.
std::uint64_t miejsceNaLinie(std::size_t bajty) {
    return static_cast<std::uint64_t>(bajty) + static_cast<std::uint64_t>(liniiW(bajty)) * 16;
}

// Reads the files of a list in order, on a thread of its own, whole into the
// room given, one after another; the files up to some megabytes ahead are
// asked of the disk at once, so that a card read for the first time is read
// many files at a time. Stopped and waited for when it goes.
class CzytnikPlikow {
public:
    enum class Stan { Czeka, Przeczytany, Nieczytelny, BezMiejsca };
    struct Plik_ {
        Stan stan;
        const char* p;
        std::size_t n;
    };

    CzytnikPlikow(const plat::TStringList& lista, const std::vector<std::size_t>& rozmiary, char* miejsce,
                  std::size_t pojemnosc)
        : sciezki_(lista.Items()), rozmiary_(rozmiary), miejsce_(miejsce), pojemnosc_(pojemnosc),
          stany_(sciezki_.size(), Stan::Czeka), dlugosci_(stany_.size(), 0) {
        try {
            watek_ = std::thread([this] { czytaj(); });
        } catch (const std::system_error&) {
            std::fill(stany_.begin(), stany_.end(), Stan::BezMiejsca);   // no thread: read here, file by file
        }
    }
    CzytnikPlikow(const CzytnikPlikow&) = delete;
    CzytnikPlikow& operator=(const CzytnikPlikow&) = delete;
    ~CzytnikPlikow() {
        koniec_ = true;
        if (watek_.joinable()) watek_.join();
    }

    // File f once it is read: where its bytes are, or that it cannot be read,
    // or that it is to be read here (it no longer fits the room).
    Plik_ Plik(int f) {
        const auto k = static_cast<std::size_t>(f);
        std::unique_lock l(m_);
        jest_.wait(l, [&] { return stany_[k] != Stan::Czeka; });
        const Stan stan = stany_[k];
        if (stan == Stan::Przeczytany) {
            const Plik_ wynik{stan, miejsce_ + wziete_, dlugosci_[k]};
            wziete_ += dlugosci_[k];
            return wynik;
        }
        return {stan, nullptr, 0};
    }

private:
    void czytaj() {
        const std::size_t ile = stany_.size();
        std::size_t f = 0;
        try {
            std::size_t zamowione = 0, naprzod = 0, zajete = 0;
            for (; f < ile && !koniec_; ++f) {
                for (; zamowione < ile && (zamowione <= f || naprzod < BajtowNaprzod); ++zamowione) {
                    if (zamowione > f) plat::fs::ReadAhead(sciezki_[zamowione]);
                    naprzod += rozmiary_[zamowione];
                }
                naprzod -= std::min(naprzod, rozmiary_[f]);
                auto plik = plat::fs::File::OpenRead(sciezki_[f]);
                if (!plik || static_cast<std::uint64_t>(plik->Size()) > plat::fs::WholeFileLimit)
                    return przerwij(f, Stan::Nieczytelny);
                const auto n = static_cast<std::size_t>(plik->Size());
                if (n > pojemnosc_ - zajete) return przerwij(f, Stan::BezMiejsca);   // grown since its size was taken
                if (!plik->ReadWhole(miejsce_ + zajete)) return przerwij(f, Stan::Nieczytelny);
                zajete += n;
                std::lock_guard l(m_);
                dlugosci_[f] = n;
                stany_[f] = Stan::Przeczytany;
                jest_.notify_all();
            }
        } catch (...) {
            // Read where it is taken, which says what went wrong.
            przerwij(f, Stan::BezMiejsca);
        }
    }

    // Reading ends at file f: it is in `stan`, and the files after it are read
    // where they are taken (if ever).
    void przerwij(std::size_t f, Stan stan) noexcept {
        std::lock_guard l(m_);
        for (std::size_t g = f; g < stany_.size(); ++g) stany_[g] = Stan::BezMiejsca;
        if (f < stany_.size()) stany_[f] = stan;
        jest_.notify_all();
    }

    const std::vector<std::string> sciezki_;   // its own: the list may be shown while it reads
    const std::vector<std::size_t>& rozmiary_;
    char* const miejsce_;
    const std::size_t pojemnosc_;
    std::mutex m_;
    std::condition_variable jest_;
    std::vector<Stan> stany_;
    std::vector<std::size_t> dlugosci_;
    std::size_t wziete_ = 0;   // bytes of the room the store has taken
    std::atomic<bool> koniec_{false};
    std::thread watek_;
};

}  // namespace

std::optional<std::uint64_t> PamiecDoDyspozycji() {
    const auto& z = zrodloPamieci();
    return z ? z() : pamiecSystemu();
}

void UstawPamiecDoDyspozycji(std::function<std::optional<std::uint64_t>()> zrodlo) {
    zrodloPamieci() = std::move(zrodlo);
}

bool DolaczPliki(const plat::TStringList& lista, plat::TLines& zebrane, std::vector<int>& poczatki,
                 PostepPetli& postep, bool krokPoPliku, std::size_t dalszeRaporty,
                 std::vector<int>* poczatkiPlikow) {
    // Room for every file's bytes and every line's span at once: growing a
    // year of them step by step would copy the spans several times and ask
    // for memory at every step. A file past the load limit is never loaded,
    // so it takes no room.
    std::size_t razem = 0;
    std::vector<std::size_t> rozmiary(static_cast<std::size_t>(lista.Count()), 0);
    for (int f = 0; f < lista.Count(); ++f) {
        std::error_code blad;
        const auto rozmiar = std::filesystem::file_size(plat::fs::Native(lista.Strings(f)), blad);
        if (!blad && rozmiar <= plat::fs::WholeFileLimit) razem += rozmiary[static_cast<std::size_t>(f)] = rozmiar;
    }
    // Lines the machine cannot hold are said before anything is read: past
    // that the system would end the program without a word.
    const std::optional<std::uint64_t> pamiec = PamiecDoDyspozycji();
    if (lista.Count() > 0 && pamiec && miejsceNaLinie(razem) > *pamiec) {
        std::string zakres = lista.Strings(0);
        if (lista.Count() > 1) zakres += "\r\n" + lista.Last();
        throw ENieczytelnaKarta("Brak pamięci.\r\n" + zakres);
    }
    const auto zrobMiejsce = [&zebrane, razem](std::size_t bajty) {
        zebrane.Reserve(static_cast<std::size_t>(zebrane.Count()) + liniiW(bajty), bajty, razem);
    };
    // The reports still to come at this list's mean file size and a quarter
    // more, but never past sixteen times this list: a damaged label may name
    // any range.
    const std::size_t naPlik = lista.Count() > 0 ? razem / static_cast<std::size_t>(lista.Count()) : 0;
    const std::size_t dalsze = std::min(dalszeRaporty * (naPlik + naPlik / 4), 16 * razem);
    try {
        zrobMiejsce(razem + dalsze);
    } catch (const std::bad_alloc&) {
        zrobMiejsce(razem);   // more than the address space gives: room for this list only
    }
    // The files are read on a helper thread, into the room made for them one
    // after another, while this one splits those read before: the copying of
    // the bytes overlaps their splitting.
    CzytnikPlikow czytnik(lista, rozmiary, zebrane.RoomToRead(razem), razem);
    for (int f = 0; f < lista.Count(); ++f) {
        const std::string& sciezka = lista.Strings(f);
        const int przed = zebrane.Count();
        if (poczatkiPlikow) poczatkiPlikow->push_back(przed);
        const auto [stan, p, n] = czytnik.Plik(f);
        if (stan == CzytnikPlikow::Stan::Przeczytany)
            zebrane.TakeRead(p, n);
        else if (stan == CzytnikPlikow::Stan::Nieczytelny || !zebrane.AppendFile(sciezka))
            throw ENieczytelnaKarta::Raport(sciezka);
        for (int i = przed; i < zebrane.Count(); ++i)
            if (PoczatekRaportuDobowego(zebrane[i])) poczatki.push_back(i);
        if (postep.Teraz(f)) return false;
        if (krokPoPliku && postep.Teraz(f + 1)) return false;
    }
    return true;
}

}  // namespace kw::raport
