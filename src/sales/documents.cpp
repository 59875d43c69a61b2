#include "sales/documents.h"

#include <algorithm>

#include "platform/errors.h"
#include "platform/lines.h"
#include "platform/text.h"
#include "reader/report_files.h"

using namespace plat;

namespace kw {

int LinijkaWDol(const TLines& memo, int od, int znacznik) {
    const int n = memo.Count();
    for (int i = std::max(od, 0); i < n; ++i)
        if (PokazZnacznikLinijki(memo[i]) == znacznik) return i;
    return n;
}

int LinijkaWydruku(const TLines& memo, int od, int znacznik) {
    const int n = memo.Count();
    for (int i = std::max(od, 0); i < n; ++i) {
        const int z = PokazZnacznikLinijki(memo[i]);
        if (z == znacznik || KoniecWydruku(z, i > od)) return i;
    }
    return n;
}

bool DoZamkniecia(const TLines& memo, int& i) {
    i = LinijkaWydruku(memo, i, ZnacznikZamkniecieDokumentu);
    return PokazZnacznikLinijki(memo[i]) == ZnacznikZamkniecieDokumentu;
}

int PoczatekWydruku(const TLines& memo, int i, int granica) {
    granica = std::max(granica, 0);
    for (int k = std::min(i, memo.Count() - 1); k >= granica; --k) {
        const int z = PokazZnacznikLinijki(memo[k]);
        if (z == ZnacznikPoczatekWydruku) return k;
        // The end of an earlier print: this print lost its first line.
        if ((z == ZnacznikKoniecWydruku || z == ZnacznikZamkniecieDokumentu) && k < i) return k + 1;
    }
    return granica;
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
    // No device prints such a number: the line is passed over like one without a number.
    if (SameCyfry(tekst)) return std::nullopt;
    return StrToInt(tekst);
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
    const int koniec = std::min(doWylacznie, z.Count());
    for (int i = std::max(od, 0); i < koniec; ++i) cel.Add(z[i]);
}

void NaglowekWczytanego(const TLines& plik, TLines& MemoNaglowek, TLines& Memo1) {
    MemoNaglowek.Clear();
    const int k = LinijkaWDol(plik, 0, ZnacznikPoczatekWydruku);
    // Without a print the whole file would be its header: then there is none.
    if (k >= plik.Count()) return;
    DopiszLinijki(plik, 0, k, MemoNaglowek);
    DopiszLinijki(MemoNaglowek, 0, MemoNaglowek.Count(), Memo1);
}

int DopiszWydruk(const TLines& memo, int zamkniecie, TLines& cel, int liniiWyzej) {
    const int poczatek = std::max(PoczatekWydruku(memo, zamkniecie) - liniiWyzej, 0);
    const int koniec = LinijkaWydruku(memo, std::max(zamkniecie, poczatek), ZnacznikKoniecWydruku);
    DopiszLinijki(memo, poczatek, koniec, cel);
    return koniec;
}

}  // namespace kw
