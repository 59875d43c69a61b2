#include "sales/documents.h"

#include <algorithm>

#include "core/errors.h"
#include "core/lines.h"
#include "core/text.h"
#include "reader/report_files.h"

using namespace plat;

namespace kw {

namespace {
// PoczatekWydrukuWLinii of line j whose marker `z` the caller has.
bool poczatekWydruku(const TLines& memo, int j, int z) {
    const std::string_view l = memo[j];
    if (z == ZnacznikPoczatekWydruku) return true;
    if (z != ZnacznikBrak || !CzyTytulWydruku(l) || PokazZnacznikLinijki(memo[j - 1]) == ZnacznikPoczatekWydruku)
        return false;
    if (l.find('#') == std::string_view::npos) return true;
    // A non-fiscal print's lower title has its upper one above its unmarked lines.
    for (int k = j - 1; k >= 0; --k) {
        const std::string_view p = memo[k];
        if (PokazZnacznikLinijki(p) != ZnacznikBrak) return true;
        if (CzyTytulWydruku(p)) return p.find('#') == std::string_view::npos;
    }
    return true;
}
}  // namespace

bool PoczatekWydrukuWLinii(const TLines& memo, int j) {
    return poczatekWydruku(memo, j, PokazZnacznikLinijki(memo[j]));
}

bool KoniecWydruku(const TLines& memo, int j, int znacznik, int od) {
    if (znacznik == ZnacznikKoniecWydruku) return true;
    if (j <= od) return false;
    switch (znacznik) {
    case ZnacznikPoczatekWydruku:
    case ZnacznikRaportDobowy:
    case ZnacznikPozycjaParagonu:
    case ZnacznikPozycjaFaktury:
    case ZnacznikKoniecPozycjiParagonu:
    case ZnacznikKoniecPozycjiFaktury: return true;
    case ZnacznikBrak: return poczatekWydruku(memo, j, ZnacznikBrak);
    default: return false;
    }
}

int LinijkaWydruku(const TLines& memo, int od, int znacznik) {
    const int n = memo.Count();
    for (int i = std::max(od, 0); i < n; ++i) {
        const int z = PokazZnacznikLinijki(memo[i]);
        if (z == znacznik || KoniecWydruku(memo, i, z, od)) return i;
    }
    return n;
}

bool DoZamkniecia(const TLines& memo, int& i) {
    i = LinijkaWydruku(memo, i, ZnacznikZamkniecieDokumentu);
    if (PokazZnacznikLinijki(memo[i]) == ZnacznikZamkniecieDokumentu) return true;
    --i;   // the line that ended the print may begin the next document
    return false;
}

int PoczatekWydruku(const TLines& memo, int i, int granica, bool koniecPozycji) {
    granica = std::max(granica, 0);
    const int od = std::min(i, memo.Count() - 1);
    // The highest line carrying a marker met so far on the way up.
    int znaczona = std::max(od, granica);
    for (int k = od; k >= granica; --k) {
        const int z = PokazZnacznikLinijki(memo[k]);
        if (poczatekWydruku(memo, k, z)) return k;
        if (k < i) {
            // The end of an earlier print: this print lost its first line.
            if (z == ZnacznikKoniecWydruku || z == ZnacznikZamkniecieDokumentu) return k + 1;
            if (koniecPozycji && ZnacznikKoncaPozycji(z)) return znaczona;
        }
        if (z != ZnacznikBrak) znaczona = k;
    }
    return znaczona;
}

int KoniecPozycjiUtracony(const TLines& memo, int sprzedaz, int zamkniecie) {
    int koniec = -1;
    for (int j = sprzedaz + 1; j < zamkniecie; ++j) {
        const std::string_view l = memo[j];
        const int z = PokazZnacznikLinijki(l);
        if (KoniecWydruku(memo, j, z, sprzedaz) || CzyAnulowany(l)) return -1;
        if (koniec < 0 && z != ZnacznikRabat) koniec = j;
    }
    return koniec < 0 ? zamkniecie : koniec;
}

int DokumentyWydrukow::Linijka(const TLines& memo, int i, int znacznik, int& koniecPozycji) {
    if (ZnacznikKoncaPozycji(znacznik)) {
        sprzedaz_ = -1;
        koniecPozycji = i;
        return znacznik;
    }
    if (znacznik == ZnacznikPozycjaParagonu || znacznik == ZnacznikPozycjaFaktury) {
        sprzedaz_ = i;
        return 0;
    }
    if (znacznik != ZnacznikZamkniecieDokumentu || sprzedaz_ < 0 || sprzedaz_ >= i) return 0;
    const int sprzedaz = sprzedaz_;
    sprzedaz_ = -1;
    koniecPozycji = KoniecPozycjiUtracony(memo, sprzedaz, i);
    if (koniecPozycji < 0) return 0;
    return PokazZnacznikLinijki(memo[sprzedaz]) == ZnacznikPozycjaParagonu ? ZnacznikKoniecPozycjiParagonu
                                                                           : ZnacznikKoniecPozycjiFaktury;
}

namespace {
// Blanks, an optional sign and digits only: an integer, if too long for one.
bool SameCyfry(std::string_view t) {
    std::size_t i = t.find_first_not_of(' ');
    if (i == std::string_view::npos) return false;
    if (t[i] == '+' || t[i] == '-') ++i;
    if (i >= t.size()) return false;
    for (; i < t.size(); ++i)
        if (!IsDigit(t[i])) return false;
    return true;
}
}  // namespace

std::optional<int> NumerDokumentu(std::string_view linijka, int maksPozycja) {
    const int p = Pos("/", linijka);
    if (p == 0 || (maksPozycja > 0 && p > maksPozycja)) return std::nullopt;
    const std::string_view tekst = linijka.substr(0, static_cast<std::size_t>(p - 1));
    if (const auto n = TryStrToInt(tekst)) return n;
    // Passed over like a line without a number.
    if (SameCyfry(tekst)) return std::nullopt;
    return StrToInt(tekst);
}

bool NumerPozaZakresem(std::string_view linijka) {
    const int p = Pos("/", linijka);
    if (p == 0) return false;
    const std::string_view tekst = linijka.substr(0, static_cast<std::size_t>(p - 1));
    return SameCyfry(tekst) && !TryStrToInt(tekst);
}

int IndeksPlikuRaportu(const TStringList& lista, int nr) {
    for (int i = lista.Count() - 1; i >= 0; --i) {
        const std::string& s = lista[i];
        if (StrToInt(Copy(s, static_cast<int>(s.size()) - 7, 4)) == nr) return i;
    }
    return -1;
}

void WczytajPlik(TLines& memo, const std::string& sciezka) {
    memo.Clear();
    if (!memo.AppendFile(sciezka)) throw EFOpenError(sciezka);
}

void DopiszLinijki(const TLines& z, int od, int doWylacznie, TLines& cel) {
    // The lines share their bytes with `z`: a day's receipts shown cost a span each.
    cel.AddLines(z, od, doWylacznie);
}

int DopiszWydruk(const TLines& memo, int koniecPozycji, int zamkniecie, TLines& cel, int liniiWyzej) {
    const int poczatek = std::max(PoczatekWydruku(memo, koniecPozycji, 0, true) - liniiWyzej, 0);
    const int koniec = LinijkaWydruku(memo, std::max(zamkniecie, poczatek), ZnacznikKoniecWydruku);
    DopiszLinijki(memo, poczatek, koniec, cel);
    return koniec;
}

}  // namespace kw
