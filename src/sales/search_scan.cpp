#include "sales/search_scan.h"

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

Dokument::Stopka Dokument::czytaj(const std::string& stawka, bool faktura) const {
    Stopka s;
    s.stawka = stawka;
    const int od = KoniecPozycji;
    for (int j = od; j < m_.Count(); ++j) {
        const std::string_view l = m_[j];
        const int z = PokazZnacznikLinijki(l);
        if (z == ZnacznikZamkniecieDokumentu) {
            const int ukosnik = Pos("/", l);
            s.zamkniety = true;
            s.numer = (faktura ? "FV " : "") + Copy(l, 1, ukosnik - 1);
            s.raport = Copy(l, ukosnik + 1, 4);
            // The last two characters are the marker.
            s.godzina = Copy(l, static_cast<int>(l.size()) - 9, 8);
            break;
        }
        if (KoniecWydruku(z, j > od)) break;
        if (faktura) {
            if (Holds(l, "Z A P Ł A T Y")) {
                s.maWalute = true;
                s.waluta = Copy(l, 24, 6);
            }
            continue;
        }
        // From the item-end line on: the tax summary and the sum line.
        if (Holds(l, "S U M A")) {
            s.maWalute = true;
            s.waluta = Copy(l, 12, 6);
        }
        if (Holds(l, s.stawka)) {
            if (Holds(l, "zw")) {
                s.stawka += " ZW.";
            } else {
                const int p = Pos("PTU", l);
                s.stawka += " " + Copy(l, p + 4, Pos("%", l) - p - 3);
                DodajSpacje(s.stawka, 6, SpacjeZa);
            }
        }
    }
    return s;
}

bool Dokument::zastosuj(const Stopka& s, StructAnalizowanaLinijka& r, bool godzina, int* naglowek) {
    if (s.maWalute) r.Waluta = s.waluta;
    if (naglowek && s.raport != r.NumerRaportu) *naglowek = 0;
    r.NumerRaportu = s.raport;
    r.NrDokumentu = s.numer;
    // A document whose print ends without a closing line has no number, report
    // number or time: none is taken from another document.
    if (godzina || !s.zamkniety) r.Godzina = s.godzina;
    return s.zamkniety;
}

bool Dokument::StopkaParagonu(StructAnalizowanaLinijka& r, int* naglowek) {
    // The tail completes the rate of the item's letter: read once per letter.
    auto it = paragonu_.begin();
    while (it != paragonu_.end() && it->first != r.StawkaPTU) ++it;
    if (it == paragonu_.end()) it = paragonu_.insert(it, {r.StawkaPTU, czytaj(r.StawkaPTU, false)});
    r.StawkaPTU = it->second.stawka;
    return zastosuj(it->second, r, true, naglowek);
}

bool Dokument::StopkaFaktury(int i, StructAnalizowanaLinijka& r, bool godzina, int* naglowek) {
    if (!faktury_) {
        faktury_ = true;
        stopkaFaktury_ = czytaj("", true);
        for (int j = Poczatek; j < KoniecPozycji; ++j)
            if (Holds(m_[j], "Z A P Ł A T Y")) ostatniaZaplata_ = j;
    }
    // Without one below the items, the last one among them below this item.
    if (!stopkaFaktury_.maWalute && ostatniaZaplata_ >= i) r.Waluta = Copy(m_[ostatniaZaplata_], 24, 6);
    return zastosuj(stopkaFaktury_, r, godzina, naglowek);
}

bool SkanujDokumenty(const TLines& m, StructAnalizowanaLinijka& r, int& zmianaDaty, raport::PostepPetli& postep,
                     KrokiPozycji& kroki) {
    int n = 0;
    // The end line of the document handled last: no document reaches above
    // it, so no line is walked up twice.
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
            Dokument d(m, PoczatekWydruku(m, n, poprzedni + 1), n);
            for (int k = d.Poczatek; k < n; ++k)
                if (PokazZnacznikLinijki(m[k]) == ZnacznikPozycjaParagonu && kroki.PozycjaParagonu(k, d)) break;
            poprzedni = n;
        } else if (z == ZnacznikKoniecPozycjiFaktury) {
            Dokument d(m, PoczatekWydruku(m, n, poprzedni + 1), n);
            poprzedni = n;
            const std::string_view data = m[d.Poczatek + 4];
            r.Data = Copy(data, static_cast<int>(data.size()) - 9, 10);
            for (int k = d.Poczatek; k < n; ++k)
                if (PokazZnacznikLinijki(m[k]) == ZnacznikPozycjaFaktury) kroki.PozycjaFaktury(k, d);
        }
        ++n;
    }
    return true;
}

}  // namespace kw
