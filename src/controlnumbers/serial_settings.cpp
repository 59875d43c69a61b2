/*
 * Keeps the port settings in a small text file. CzytajTekstUstawien splits the text into lines and
 * words, then follows a fixed layout for each line. Numbers go straight into their fields; the
 * parity, stop-bit, code-page and model words are only looked up in the serial_link name tables at
 * the end, so an unknown word keeps the current value. Reading stops at the first line that lacks
 * an expected item or has a bad number, keeping everything read before it. TekstUstawien writes
 * the same layout back. WczytajUstawienia starts from the defaults, so without a file the defaults
 * stand.
 */
#include "controlnumbers/serial_settings.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "core/fs.h"
#include "core/settings.h"
#include "core/text.h"

using namespace plat;

namespace kw {

namespace {

// The words of one line, blanks and tabs between them.
std::vector<std::string_view> Slowa(std::string_view linia) {
    // Control characters also separate words, so the CR of each CR LF line ending is dropped.
    std::vector<std::string_view> w;
    std::size_t i = 0;
    while (i < linia.size()) {
        while (i < linia.size() && IsBlankOrControl(linia[i])) ++i;
        const std::size_t start = i;
        while (i < linia.size() && !IsBlankOrControl(linia[i])) ++i;
        if (i > start) w.push_back(linia.substr(start, i - start));
    }
    return w;
}

// A number item: an optional sign and at least one digit, as a 32-bit value.
std::optional<std::uint32_t> Liczba(std::string_view s) {
    // Reads digits after the sign up to the first non-digit, so "12abc" gives 12. Larger values
    // wrap modulo 2^32, and "-1" gives 4294967295.
    bool minus = false;
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
        minus = s[0] == '-';
        s.remove_prefix(1);
    }
    std::uint32_t v = 0;
    std::size_t n = 0;
    for (; n < s.size() && IsDigit(s[n]); ++n) v = v * 10u + std::uint32_t(s[n] - '0');
    if (n == 0) return std::nullopt;
    return minus ? 0u - v : v;
}

// Exact match; gives the first matching index, or -1.
int Szukaj(std::string_view slowo, const char* const* tabela, int n) {
    for (int i = 0; i < n; ++i)
        if (slowo == tabela[i]) return i;
    return -1;
}

}  // namespace

void UstawDomyslneUstawienia(TUstawieniaPortu& u) {
    // No port, 9600 bits per second, 8 data bits, no parity, one stop bit, no flow
    // control, Mazovia letters, model row 2, no bus, copy kind "VF".
    u = TUstawieniaPortu{-1, 9600, 8, 0, 0, 0, 0, 0, 2, 0, 2, 0, 0};
}

void CzytajTekstUstawien(std::string_view tekst, TUstawieniaPortu& u) {
    // Only the first 200 bytes count, and nothing after a zero byte.
    tekst = tekst.substr(0, std::min(tekst.size(), RozmiarCzytanychUstawien));
    tekst = tekst.substr(0, tekst.find('\0'));
    // Items of each line in order: the width of a word (longer words are cut)
    // or 0 for a number. The
    // parity word may be one longer than the others: "Nieparzyste" must read back.
    static const std::vector<int> linie[10] = {{10, 0}, {10, 0},  {10, 0},      {10, 11},     {10, 10},
                                               {20, 0}, {20, 0}, {25, 10}, {20, 20, 20}, {15}};
    std::vector<std::string_view> wiersze;
    // A last line without a newline is still kept; empty text gives one empty line.
    for (std::size_t p = 0; p <= tekst.size();) {
        const std::size_t nl = tekst.find('\n', p);
        wiersze.push_back(tekst.substr(p, nl == std::string_view::npos ? std::string_view::npos : nl - p));
        if (nl == std::string_view::npos) break;
        p = nl + 1;
    }
    std::string slowaTabel[4];   // parity, stop bits, code page, model
    bool mamSlowo[4] = {};
    for (int l = 0; l < 10; ++l) {
        const auto slowa = l < static_cast<int>(wiersze.size()) ? Slowa(wiersze[l]) : std::vector<std::string_view>{};
        bool dalej = true;
        for (std::size_t k = 0; k < linie[l].size(); ++k) {
            if (k >= slowa.size()) {
                dalej = false;
                break;
            }
            const int szer = linie[l][k];
            if (szer == 0) {
                const auto v = Liczba(slowa[k]);
                if (!v) {
                    dalej = false;
                    break;
                }
                switch (l) {
                // Keeps the low byte, so "-1" (4294967295) gives 0xFF, read back as -1 (no port).
                case 0: u.NumerPortu = static_cast<std::int8_t>(*v & 0xFF); break;
                case 1: u.Szybkosc = *v; break;
                case 2: u.BityDanych = static_cast<std::uint8_t>(*v); break;
                case 5: u.XonXoff = static_cast<std::uint8_t>(*v); break;
                case 6: u.RtsCts = static_cast<std::uint8_t>(*v); break;
                }
                continue;
            }
            // Words are cut to their width before lookup, so a longer word matches only when its
            // first characters equal a name.
            const std::string_view slowo = slowa[k].substr(0, static_cast<std::size_t>(szer));
            const int t = l == 3 ? 0 : l == 4 ? 1 : l == 7 ? 2 : l == 8 ? 3 : -1;
            if (t >= 0 && k == (l == 8 ? 0u : 1u)) {
                slowaTabel[t] = std::string(slowo);
                mamSlowo[t] = true;
            }
        }
        // A missing or bad item ends reading here; later lines are not read.
        if (!dalej) break;
    }
    if (u.Szybkosc == 0) u.Szybkosc = 9600;   // a speed of 0 cannot be used
    if (mamSlowo[0])
        if (int i = Szukaj(slowaTabel[0], NazwyParzystosci, 5); i >= 0) u.Parzystosc = static_cast<std::uint8_t>(i);
    if (mamSlowo[1])
        if (int i = Szukaj(slowaTabel[1], NazwyBitowStopu, 3); i >= 0) u.BityStopu = static_cast<std::uint8_t>(i);
    if (mamSlowo[2])
        if (int i = Szukaj(slowaTabel[2], NazwyKodowaniaLiter, 4); i >= 0)
            u.KodowaniePolskichLiter = static_cast<std::uint8_t>(i);
    if (mamSlowo[3]) {
        // Only the first three model rows are matched; a word equal to the fourth leaves Model
        // unchanged.
        const char* const modele[3] = {NazwyModeli[0], NazwyModeli[1], NazwyModeli[2]};
        if (int i = Szukaj(slowaTabel[3], modele, 3); i >= 0) u.Model = static_cast<std::uint8_t>(i);
    }
}

// Writes ten CR LF lines in the order the reader expects. The ninth line carries model, bus and
// copy kind as words, and the tenth is empty. A model index of 4 or more writes the first row.
std::string TekstUstawien(const TUstawieniaPortu& u) {
    // Indexes outside their tables fall back to the first word.
    auto slowo = [](unsigned i, const char* const* tabela, unsigned n) { return tabela[i < n ? i : 0]; };
    const char* model = NazwyModeli[u.Model < 4 ? u.Model : 0];
    const char* bus = u.TrybBus == 1 ? "Bus" : "zwykła";
    const char* kopia = u.RodzajKopii == 1 ? "kopia_elektroniczna" : u.RodzajKopii == 2 ? "VF" : "kopia_papierowa";
    return Format("COM %d\r\nSzybkość %lu\r\nBityDanch %d\r\nParzystość %s\r\nBityStopu %s\r\nXon/Xoff %d\r\nRTS/CTS "
                  "%d\r\nKodowaniePolskichLiter %s\r\n%s %s %s\r\n%s\r\n",
                  int(u.NumerPortu), static_cast<unsigned long>(u.Szybkosc), int(u.BityDanych),
                  slowo(u.Parzystosc, NazwyParzystosci, 5), slowo(u.BityStopu, NazwyBitowStopu, 3), int(u.XonXoff),
                  int(u.RtsCts), slowo(u.KodowaniePolskichLiter, NazwyKodowaniaLiter, 4), model, bus, kopia, "");
}

// The folder is everything up to and including the last '/' of the settings file's path. Without a
// '/', the program's start folder with a trailing separator is used.
std::string FolderUstawien() {
    const std::string ini = TRegistryIniFile("Vorlan_Raporty").FileName();
    const auto slash = ini.rfind('/');
    return slash == std::string::npos ? fs::IncludeTrailingSep(fs::StartFolder()) : ini.substr(0, slash + 1);
}

std::string PlikUstawien() { return FolderUstawien() + "ustaw.txt"; }

void WczytajUstawienia() {
    UstawDomyslneUstawienia(UstawieniaPortu);
    const auto tekst = fs::ReadPrefix(PlikUstawien(), RozmiarCzytanychUstawien);
    if (!tekst) return;
    CzytajTekstUstawien(*tekst, UstawieniaPortu);
}

void ZapiszUstawienia() {
    std::error_code ec;
    // Errors from creating the folder are kept in `ec` and not checked, and neither is the result
    // of the write.
    std::filesystem::create_directories(fs::Native(FolderUstawien()), ec);
    fs::WriteWholeFile(PlikUstawien(), TekstUstawien(UstawieniaPortu));
}

}  // namespace kw
