#include "reader/report_files.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/fs.h"
#include "core/lines.h"
#include "core/text.h"

namespace kw {

using namespace plat;

namespace {

// The code for an expanded length `nad` characters past W and its last three
// characters (ogon[2] the last).
inline int kodZnacznika(long long nad, const char ogon[3]) noexcept {
    constexpr char T = '\t', B = ' ';
    if (nad == 1) {
        if (ogon[2] == T) return ZnacznikPoczatekWydruku;
        if (ogon[2] == B) return ZnacznikPozycjaParagonu;
    } else if (nad == 2) {
        const char a = ogon[1], b = ogon[2];
        if (a == T && b == T) return ZnacznikRaportDobowy;
        if (a == B && b == B) return ZnacznikKoniecPozycjiParagonu;
        if (a == B && b == T) return ZnacznikZamkniecieDokumentu;
        if (a == T && b == B) return ZnacznikKoniecWydruku;
    } else if (nad == 3) {
        const char a = ogon[0], b = ogon[1], c = ogon[2];
        if (a == B && b == B && c == B) return ZnacznikRabat;
        if (a == B && b == B && c == T) return 8;
        if (a == B && b == T && c == B) return 9;
        if (a == B && b == T && c == T) return 10;
        if (a == T && b == T && c == T) return ZnacznikPozycjaFaktury;
        if (a == T && b == T && c == B) return ZnacznikKoniecPozycjiFaktury;
    }
    return ZnacznikBrak;
}

// Whether the first n bytes hold a TAB; sixteen, then eight bytes at a time,
// since the lines are short and this runs for every line of a year of reports.
bool maTabulator(const char* p, std::size_t n) noexcept {
    constexpr std::uint64_t jedynki = 0x0101010101010101ull, wysokie = 0x8080808080808080ull;
    constexpr std::uint64_t tab = 0x0909090909090909ull;
#if defined(__SSE2__)
    if (n >= 16) {
        const __m128i tabulatory = _mm_set1_epi8('\t');
        const auto tab16 = [&](std::size_t i) {
            return _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)), tabulatory);
        };
        // The last sixteen in one look that overlaps bytes already looked at.
        __m128i jest = tab16(n - 16);
        for (std::size_t i = 0; i + 16 < n; i += 16) jest = _mm_or_si128(jest, tab16(i));
        return _mm_movemask_epi8(jest) != 0;
    }
#endif
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t x;
        std::memcpy(&x, p + i, 8);
        x ^= tab;
        if ((x - jedynki) & ~x & wysokie) return true;
    }
    for (; i < n; ++i)
        if (p[i] == '\t') return true;
    return false;
}

}  // namespace

int PokazZnacznikLinijki(std::string_view linijka, int w) noexcept {
    // Only the expanded length and the last three characters matter, so the
    // copy is never built, and a line of any width is fine.
    const long long n = static_cast<long long>(linijka.size());
    // Expansion only lengthens, and no row is longer than W+3.
    const long long maks = static_cast<long long>(w) + 3;
    if (n > maks || n == 0) return ZnacznikBrak;
    // Expansion turns TABs into blanks, so a line ending in anything else keeps
    // that last character and has no marker (most printed lines).
    const char ostatni = linijka[static_cast<std::size_t>(n - 1)];
    if (ostatni != '\t' && ostatni != ' ') return ZnacznikBrak;
    const long long doW = w > 1 ? (n < w - 1 ? n : w - 1) : 0;
    if (!maTabulator(linijka.data(), static_cast<std::size_t>(doW))) {
        // No TAB before column W: nothing expands (the usual line), and only
        // a line one to three characters past W has a marker.
        const long long nad = n - w;
        if (nad < 1 || nad > 3) return ZnacznikBrak;
        const auto z = [&](long long k) { return n > k ? linijka[static_cast<std::size_t>(n - 1 - k)] : '\0'; };
        const char ogon[3] = {z(2), z(1), ostatni};
        return kodZnacznika(nad, ogon);
    }
    long long len = 0;
    char ogon[3] = {0, 0, 0};
    const auto dodaj = [&](char c) {
        ogon[0] = ogon[1];
        ogon[1] = ogon[2];
        ogon[2] = c;
        ++len;
    };
    bool rozwijaj = true;
    for (char c : linijka) {
        if (c == '\t' && rozwijaj) {
            const long long p = len + 1;   // 1-based position of this TAB in the copy
            if (p < w) {
                for (long long k = 8 - (p - 1) % 8; k > 0; --k) dodaj(' ');
                if (len > maks) return ZnacznikBrak;
                continue;
            }
            rozwijaj = false;   // the first TAB at W or later ends the expansion
        }
        dodaj(c);
        if (len > maks) return ZnacznikBrak;
    }
    return kodZnacznika(len - w, ogon);
}

std::size_t PoSpacjach(std::string_view l, std::size_t od) noexcept {
    constexpr std::uint64_t spacje = 0x2020202020202020ull;
    std::size_t i = od;
    for (; i + 8 <= l.size(); i += 8) {
        std::uint64_t x;
        std::memcpy(&x, l.data() + i, 8);
        if (x == spacje) continue;
        if constexpr (std::endian::native == std::endian::little) return i + (std::countr_zero(x ^ spacje) >> 3);
        break;
    }
    while (i < l.size() && l[i] == ' ') ++i;
    return i;
}

namespace {
// A line centred by the device, its first character at `a`: `tekst` with blanks only around it.
bool wysrodkowany(std::string_view linijka, std::size_t a, std::string_view tekst) noexcept {
    const std::string_view t = linijka.substr(a);
    // The second character first: it tells most other lines of that first letter.
    return t.size() >= tekst.size() && t[1] == tekst[1] && t.starts_with(tekst) &&
           PoSpacjach(linijka, a + tekst.size()) == linijka.size();
}

// A print's title, its first character at `a`.
bool tytulOd(std::string_view l, std::size_t a) noexcept {
    switch (l[a]) {   // most lines are passed over by their first character
    case 'P': return wysrodkowany(l, a, "P A R A G O N   F I S K A L N Y");
    case 'F': return wysrodkowany(l, a, "F A K T U R A   V A T");
    case '#': return wysrodkowany(l, a, "# NIEFISKALNY #");
    case 'R': return wysrodkowany(l, a, "R A P O R T   F I S K A L N Y");
    default: return false;
    }
}

constexpr std::string_view Anulowany = "A N U L O W A N Y";

bool zaczynaSie(std::string_view l, std::size_t a, std::string_view tekst) noexcept {
    // Byte by byte: most lines part from the text at its second character.
    if (l.size() - a < tekst.size()) return false;
    for (std::size_t i = 0; i < tekst.size(); ++i)
        if (l[a + i] != tekst[i]) return false;
    return true;
}
}  // namespace

bool CzyTytulWydruku(std::string_view l) noexcept {
    const std::size_t a = PoSpacjach(l);
    return a < l.size() && tytulOd(l, a);
}

bool CzyAnulowany(std::string_view l) noexcept {
    const std::size_t a = PoSpacjach(l);
    return a < l.size() && wysrodkowany(l, a, Anulowany);
}

RolaLinii RolaLiniiWydruku(std::string_view l, char& tytul) noexcept {
    const std::size_t a = PoSpacjach(l);
    if (a == l.size()) return RolaLinii::Zwykla;
    switch (l[a]) {   // most lines are passed over by their first character
    case 'P':
    case 'F':
    case '#':
    case 'R':
        if (tytulOd(l, a)) {
            tytul = l[a];
            return RolaLinii::Tytul;
        }
        return zaczynaSie(l, a, "PTU ") ? RolaLinii::Podsumowanie : RolaLinii::Zwykla;
    case 'S':
        if (zaczynaSie(l, a, "S U M A")) return RolaLinii::Suma;
        return zaczynaSie(l, a, "Suma PTU") ? RolaLinii::Podsumowanie : RolaLinii::Zwykla;
    case 'D': return zaczynaSie(l, a, "D O   Z A P") ? RolaLinii::Suma : RolaLinii::Zwykla;
    case 'A': return wysrodkowany(l, a, Anulowany) ? RolaLinii::Anulowanie : RolaLinii::Zwykla;
    case '-': {
        const std::size_t b = l.find_first_not_of('-', a);
        return b - a >= 10 && (b == std::string_view::npos || PoSpacjach(l, b) == l.size()) ? RolaLinii::Kreska
                                                                                               : RolaLinii::Zwykla;
    }
    default: return RolaLinii::Zwykla;
    }
}

bool LiniaKopiiKontrolnej(std::string_view l) noexcept {
    static constexpr std::string_view wzor = "KOPIAKONTROLNA";
    for (std::size_t a = l.find('K'); a != std::string_view::npos; a = l.find('K', a + 1)) {
        std::size_t j = 0;
        for (std::size_t i = a; i < l.size() && j < wzor.size(); ++i) {
            if (l[i] == wzor[j]) ++j;
            else if (l[i] != ' ') break;
        }
        if (j == wzor.size()) return true;
    }
    return false;
}

std::optional<int> ZmierzSzerokosc(std::string_view bajty) noexcept {
    static constexpr char wzor[] = "KOPIAKONTROLNA";
    constexpr int dlugoscWzoru = 14;
    const std::size_t n = bajty.size() < 1024 ? bajty.size() : 1024;
    int j = 0, c = 0;
    bool znaleziony = false;
    for (std::size_t i = 0; i < n; ++i) {
        const char b = bajty[i];
        if (j < dlugoscWzoru && b == wzor[j]) {
            ++j;
        } else if (b != ' ') {
            j = 0;   // the byte that broke the match is not tried again
        }
        if (j == dlugoscWzoru) {
            znaleziony = true;
            j = 0;
        }
        ++c;
        if (b == '\r') {
            --c;
            ++i;   // the LF of the line end
            if (znaleziony) return c;
            c = 0;
        }
    }
    return std::nullopt;
}

std::optional<int> ZmierzSzerokoscPliku(const std::string& plik) {
    const auto poczatek = fs::ReadPrefix(plik, 1024);
    if (!poczatek) return std::nullopt;
    const std::optional<int> w = ZmierzSzerokosc(*poczatek);
    if (!w || !SzerokoscUrzadzenia(*w)) return std::nullopt;
    return w;
}

namespace {

// The 1-based position of the last ".txt" in `s`, in any letter case; 0 when none.
std::size_t ostatnieTxt(std::string_view s) noexcept {
    for (std::size_t p = s.size(); p >= 4; --p)
        if (SameText(s.substr(p - 4, 4), ".txt")) return p - 3;
    return 0;
}

}  // namespace

bool CzyNazwaPlikuRaportu(std::string_view nazwa) noexcept { return nazwa.size() == 8 && ostatnieTxt(nazwa) != 0; }

ENieczytelnaKarta ENieczytelnaKarta::Folder(const std::string& folder) {
    return ENieczytelnaKarta(std::string(TekstNiedostepnegoKatalogu) + "\r\n" + folder);
}

ENieczytelnaKarta ENieczytelnaKarta::Raport(const std::string& plik) {
    const std::optional<int> n = NumerRaportuZeSciezki(plik);
    return ENieczytelnaKarta(std::string(TekstBleduOdczytuRaportu) + (n ? IntToStr(*n) : fs::LastComponent(plik)) +
                             "\r\n" + plik);
}

namespace {

bool plikRaportu(const fs::Entry& e) { return !e.directory && !e.linkToDirectory && CzyNazwaPlikuRaportu(e.name); }

// The pass is offered before each folder is listed and before each of its
// entries (the caller lets events through as often as a user can tell): a slow
// card is heard at once.
void szukaj(const std::string& folder, TStringList& UkrytyListBox, const OpcjeSzukania& opcje,
            std::vector<std::string>* znalezione) {
    if (opcje.postep) opcje.postep(false);
    const auto wpisy = WpisyKatalogu(folder);
    if (!wpisy) return;
    for (std::size_t i = 0; i < wpisy->size(); ++i) {
        if (opcje.postep) opcje.postep(false);
        const fs::Entry& e = (*wpisy)[i];
        if (e.directory) {
            szukaj(fs::Join(folder, e.name), UkrytyListBox, opcje, znalezione);
            continue;
        }
        // A link to a folder could lead back up the tree: it is neither entered nor listed.
        if (!plikRaportu(e)) continue;
        // The report is listed once, as a card's own file system holds it.
        if (!WybranyBlizniak(*wpisy, i, plikRaportu)) continue;
        const std::string sciezka = fs::Join(folder, e.name);
        UkrytyListBox.Add(sciezka);
        if (znalezione) znalezione->push_back(sciezka);
    }
}

}  // namespace

bool WybranyBlizniak(const std::vector<fs::Entry>& wpisy, std::size_t i,
                     const std::function<bool(const fs::Entry&)>& tegoRodzaju) {
    const auto ten = [&](std::size_t j) { return !tegoRodzaju || tegoRodzaju(wpisy[j]); };
    if (i >= wpisy.size() || !ten(i)) return false;
    // Names equal but for letter case sort side by side.
    for (std::size_t j = i; j-- > 0 && SameText(wpisy[j].name, wpisy[i].name);)
        if (ten(j) && fs::TakenBefore(wpisy[j].name, wpisy[i].name)) return false;
    for (std::size_t j = i + 1; j < wpisy.size() && SameText(wpisy[j].name, wpisy[i].name); ++j)
        if (ten(j) && fs::TakenBefore(wpisy[j].name, wpisy[i].name)) return false;
    return true;
}

std::optional<std::vector<fs::Entry>> WpisyKatalogu(const std::string& folder) {
    fs::ListError blad = fs::ListError::None;
    auto wpisy = fs::List(folder, &blad);
    if (!wpisy && blad == fs::ListError::Unreadable) throw ENieczytelnaKarta::Folder(folder);
    return wpisy;
}

void TSzukaniePlikow::Szukaj(std::string folder, bool bezLinku) {
    // Below the card, a folder link is no way in: the walks all keep to one rule.
    if (!bezLinku && !opcje_.katalogKarty.empty() && !fs::NoLinkBelow(opcje_.katalogKarty, folder)) return;
    const int przed = lista_.Count();
    szukaj(folder, lista_, opcje_, opcje_.mierzSzerokosc ? &znalezione_ : nullptr);
    znaleziono_ = znaleziono_ || lista_.Count() > przed;
}

// Every file found sets the width in turn when it has a width line, so the
// last one that has one decides: it is sought from the end, and a card is
// measured by a file or two, not by reading the start of every file.
WynikSzukania TSzukaniePlikow::Wynik() const {
    // A stop asked for as the last folders were listed is heard before the
    // files found are opened (the width lines here, the reports by the caller).
    if (znaleziono_ && opcje_.postep) opcje_.postep(true);
    WynikSzukania wynik;
    wynik.zmierzono = !znalezione_.empty();
    for (auto p = znalezione_.rbegin(); p != znalezione_.rend() && !wynik.szerokosc; ++p)
        wynik.szerokosc = ZmierzSzerokoscPliku(*p);
    return wynik;
}

WynikSzukania SzukajPliku(std::string folder, TStringList& UkrytyListBox, const OpcjeSzukania& opcje) {
    TSzukaniePlikow szukanie(UkrytyListBox, opcje);
    szukanie.Szukaj(folder);
    return szukanie.Wynik();
}

std::optional<int> NumerRaportuZeSciezki(std::string_view sciezka) noexcept {
    const std::size_t p = ostatnieTxt(sciezka);
    if (p < 5) return std::nullopt;
    int n = 0;
    for (std::size_t i = p - 5; i < p - 1; ++i) {
        if (!IsDigit(sciezka[i])) return std::nullopt;
        n = n * 10 + (sciezka[i] - '0');
    }
    return n;
}

}  // namespace kw
