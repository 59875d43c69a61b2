#include "sales/search_scan.h"

#include <algorithm>

#include "platform/lines.h"
#include "platform/text.h"
#include "reader/report_files.h"
#include "reader/text_routines.h"
#include "reports/loop_progress.h"
#include "sales/documents.h"

using namespace plat;

namespace kw {

std::string PrzygotujNazwe(const std::string& wpisana, bool nazwaWKasie) {
    std::string n = wpisana;
    if (nazwaWKasie) UsunZnakiNieznaczace(n);
    else n = AnsiUpperCase(Trim(n));
    return n;
}

bool PasujePozycja(const KryteriaWyszukiwania& k, const StructAnalizowanaLinijka& r, std::string& NazwaZLinijki) {
    if (k.Nazwy()) {
        NazwaZLinijki = r.Nazwa;
        if (k.NazwaWKasie) UsunZnakiNieznaczace(NazwaZLinijki);
        else NazwaZLinijki = AnsiUpperCase(Trim(NazwaZLinijki));
        const bool nazwa = k.CzescNazwy ? Holds(NazwaZLinijki, k.Nazwa) : NazwaZLinijki == k.Nazwa;
        if (!nazwa) return false;
    }
    if (k.Symbolu() && !Holds(r.StawkaPTU, k.Symbol)) return false;
    if (k.Stawki() && StawkaZPozycji(r.StawkaPTU) != k.Stawka) return false;
    return true;
}

namespace {

// The closing line's fields; `przedrostek` goes before the document number.
void zamkniecie(std::string_view l, StructAnalizowanaLinijka& r, const char* przedrostek, bool godzina,
                int* naglowek) {
    const int ukosnik = Pos("/", l);
    r.NrDokumentu = przedrostek + Copy(l, 1, ukosnik - 1);
    std::string numer = Copy(l, ukosnik + 1, 4);
    if (naglowek && numer != r.NumerRaportu) *naglowek = 0;
    r.NumerRaportu = std::move(numer);
    // The last two characters are the marker.
    if (godzina) r.Godzina = Copy(l, static_cast<int>(l.size()) - 9, 8);
}

// A document whose print ends without a closing line has no number, report
// number or time: none is taken from another document.
void bezZamkniecia(StructAnalizowanaLinijka& r, int* naglowek) {
    if (naglowek && !r.NumerRaportu.empty()) *naglowek = 0;
    r.NrDokumentu.clear();
    r.NumerRaportu.clear();
    r.Godzina.clear();
}

}  // namespace

bool StopkaParagonu(const TLines& m, int i, StructAnalizowanaLinijka& r, int* naglowek) {
    bool poPozycjach = false;
    for (int j = i; j < m.Count(); ++j) {
        const std::string_view l = m[j];
        const int z = PokazZnacznikLinijki(l);
        if (z == ZnacznikZamkniecieDokumentu) {
            zamkniecie(l, r, "", true, naglowek);
            return true;
        }
        if (KoniecWydruku(z, j > i)) break;
        if (z == ZnacznikKoniecPozycjiParagonu) poPozycjach = true;
        if (!poPozycjach) continue;
        if (Holds(l, "S U M A")) r.Waluta = Copy(l, 12, 6);
        if (Holds(l, r.StawkaPTU)) {
            if (Holds(l, "zw")) {
                r.StawkaPTU += " ZW.";
            } else {
                const int p = Pos("PTU", l);
                r.StawkaPTU += " " + Copy(l, p + 4, Pos("%", l) - p - 3);
                DodajSpacje(r.StawkaPTU, 6, SpacjeZa);
            }
        }
    }
    bezZamkniecia(r, naglowek);
    return false;
}

bool StopkaFaktury(const TLines& m, int i, StructAnalizowanaLinijka& r, bool godzina, int* naglowek) {
    for (int j = i; j < m.Count(); ++j) {
        const std::string_view l = m[j];
        const int z = PokazZnacznikLinijki(l);
        if (z == ZnacznikZamkniecieDokumentu) {
            zamkniecie(l, r, "FV ", godzina, naglowek);
            return true;
        }
        if (KoniecWydruku(z, j > i)) break;
        if (Holds(l, "Z A P Ł A T Y")) r.Waluta = Copy(l, 24, 6);
    }
    bezZamkniecia(r, naglowek);
    return false;
}

bool SkanujDokumenty(const TLines& m, StructAnalizowanaLinijka& r, int& zmianaDaty, raport::PostepPetli& postep,
                     KrokiPozycji& kroki) {
    int n = 0;
    // The end line of the document handled last: no document reaches above it.
    int poprzedni = -1;
    while (n < m.Count()) {
        if (postep.Krok(n)) return false;
        const std::string_view l = m[n];
        const int z = PokazZnacznikLinijki(l);
        if (z == ZnacznikPoczatekWydruku) {
            std::string data = Copy(l, 1, 10);
            zmianaDaty = data != r.Data ? 1 : 0;
            r.Data = std::move(data);
        }
        // A document that lost its first line starts after the print above it
        // (PoczatekWydruku), so each sale line is read under its own document.
        if (z == ZnacznikKoniecPozycjiParagonu) {
            for (int k = std::max(PoczatekWydruku(m, n), poprzedni + 1); k < n; ++k)
                if (PokazZnacznikLinijki(m[k]) == ZnacznikPozycjaParagonu && kroki.PozycjaParagonu(k)) break;
            poprzedni = n;
        } else if (z == ZnacznikKoniecPozycjiFaktury) {
            const int p = std::max(PoczatekWydruku(m, n), poprzedni + 1);
            poprzedni = n;
            const std::string_view d = m[p + 4];
            r.Data = Copy(d, static_cast<int>(d.size()) - 9, 10);
            for (int k = p; k < n; ++k)
                if (PokazZnacznikLinijki(m[k]) == ZnacznikPozycjaFaktury) kroki.PozycjaFaktury(k);
        }
        ++n;
    }
    return true;
}

}  // namespace kw
