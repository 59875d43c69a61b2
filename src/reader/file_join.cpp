#include "reader/file_join.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <system_error>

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
    const auto zrobMiejsce = [&zebrane](std::size_t bajty) {
        zebrane.Reserve(static_cast<std::size_t>(zebrane.Count()) + liniiW(bajty), bajty);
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
    // File by file on this thread: each is split and its report starts noted
    // right after it is read, while its bytes are in the processor's cache.
    // Once a read has waited for the disk (a card read for the first time),
    // the files up to some megabytes ahead are asked of it at once, so that
    // it reads many files at a time; a card in the system's cache is spared
    // an open for each file.
    bool zDysku = false;
    int zamowione = 0;         // the files before this one were asked for
    std::size_t naprzod = 0;   // bytes asked for ahead of the file being joined
    for (int f = 0; f < lista.Count(); ++f) {
        if (zDysku) {
            if (zamowione <= f) {
                zamowione = f + 1;
                naprzod = 0;
            } else {
                naprzod -= std::min(naprzod, rozmiary[static_cast<std::size_t>(f)]);
            }
            for (; zamowione < lista.Count() && naprzod < BajtowNaprzod; ++zamowione) {
                plat::fs::ReadAhead(lista.Strings(zamowione));
                naprzod += rozmiary[static_cast<std::size_t>(zamowione)];
            }
        }
        const std::string& sciezka = lista.Strings(f);
        const int przed = zebrane.Count();
        if (poczatkiPlikow) poczatkiPlikow->push_back(przed);
        bool czekal = false;
        if (!zebrane.AppendFile(sciezka, plat::fs::WholeFileLimit, &czekal)) throw ENieczytelnaKarta::Raport(sciezka);
        zDysku = zDysku || czekal;
        for (int i = przed; i < zebrane.Count(); ++i)
            if (PoczatekRaportuDobowego(zebrane[i])) poczatki.push_back(i);
        if (postep.Teraz(f)) return false;
        if (krokPoPliku && postep.Teraz(f + 1)) return false;
    }
    return true;
}

}  // namespace kw::raport
