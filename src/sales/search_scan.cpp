#include "sales/search_scan.h"

#include <algorithm>

#include "core/fs.h"
#include "core/lines.h"
#include "core/text.h"
#include "reader/report_files.h"
#include "reader/text_routines.h"
#include "reader/loop_progress.h"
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
        if (k.NazwaWKasie) {
            NazwaZLinijki = r.Nazwa;
            UsunZnakiNieznaczace(NazwaZLinijki);
        } else {
            // AnsiUpperCase(Trim(...)) in the target's own room: no string per item.
            std::string_view n = r.Nazwa;
            while (!n.empty() && IsBlankOrControl(n.back())) n.remove_suffix(1);
            while (!n.empty() && IsBlankOrControl(n.front())) n.remove_prefix(1);
            NazwaZLinijki.assign(n);
            AnsiUpperCaseInPlace(NazwaZLinijki);
        }
        const bool nazwa = k.CzescNazwy ? Holds(NazwaZLinijki, k.Nazwa) : NazwaZLinijki == k.Nazwa;
        if (!nazwa) return false;
    }
    if (k.Symbolu() && !Holds(r.StawkaPTU, k.Symbol)) return false;
    if (k.Stawki() && StawkaZPozycji(r.StawkaPTU) != k.Stawka) return false;
    return true;
}

std::vector<PlikRaportu> PlikiRaportow(const TStringList& lista, const std::vector<int>& poczatki,
                                       const std::string& folderKarty) {
    std::vector<PlikRaportu> v;
    const std::string folder = fs::IncludeTrailingSep(folderKarty);
    for (int f = 0; f < lista.Count() && f < static_cast<int>(poczatki.size()); ++f) {
        const std::string& sciezka = lista[f];
        PlikRaportu p;
        p.Poczatek = poczatki[static_cast<std::size_t>(f)];
        p.NumerRaportu = Copy(sciezka, static_cast<int>(sciezka.size()) - 7, 4);
        // YYYY/MM/DD/... below the card folder.
        if (sciezka.compare(0, folder.size(), folder) == 0) {
            std::vector<std::string> czesci;
            std::size_t a = folder.size();
            for (std::size_t b; czesci.size() < 3 && (b = sciezka.find('/', a)) != std::string::npos; a = b + 1)
                czesci.push_back(sciezka.substr(a, b - a));
            if (czesci.size() == 3) p.Data = czesci[2] + "-" + czesci[1] + "-" + czesci[0];
        }
        v.push_back(std::move(p));
    }
    return v;
}

Dokument::Stopka Dokument::czytaj(bool faktura) {
    Stopka s;
    // Without a closing line: no number, the time blank at its width, the file's report number.
    s.raport = numerRaportuPliku_;
    s.godzina = std::string(8, ' ');
    const int od = KoniecPozycji;
    const int koniec = std::min(koniecPliku_, m_.Count());
    int j = od;
    for (; j < koniec; ++j) {
        const std::string_view l = m_[j];
        const int z = PokazZnacznikLinijki(l);
        if (z == ZnacznikZamkniecieDokumentu) {
            const int ukosnik = Pos("/", l);
            s.zamkniety = true;
            s.nazwany = !NumerPozaZakresem(l);
            s.numer = (faktura ? "FV " : "") + Copy(l, 1, ukosnik - 1);
            s.raport = Copy(l, ukosnik + 1, 4);
            // The last two characters are the marker.
            s.godzina = Copy(l, static_cast<int>(l.size()) - 9, 8);
            break;
        }
        if (KoniecWydruku(m_, j, z, od)) break;
        // From the item-end line on: the sum line (receipts), the payment line (invoices).
        if (faktura ? Holds(l, "Z A P Ł A T Y") : Holds(l, "S U M A")) {
            s.maWalute = true;
            s.waluta = Copy(l, faktura ? 24 : 12, 6);
        }
    }
    koniecStopki_ = j;
    return s;
}

std::string Dokument::stawkaZPodsumowania(std::string stawka) const {
    // The tax summary lies among the footer's lines above its end.
    for (int j = KoniecPozycji; j < koniecStopki_; ++j) {
        const std::string_view l = m_[j];
        if (!Holds(l, stawka)) continue;
        if (Holds(l, "zw")) {
            stawka += " ZW.";
        } else {
            const int p = Pos("PTU", l);
            stawka.append(" ").append(Copy(l, p + 4, Pos("%", l) - p - 3));
            DodajSpacje(stawka, 6, SpacjeZa);
        }
    }
    return stawka;
}

bool Dokument::zastosuj(const Stopka& s, StructAnalizowanaLinijka& r, bool godzina, int* naglowek) {
    if (s.maWalute) r.Waluta = s.waluta;
    if (naglowek && s.raport != r.NumerRaportu) *naglowek = 0;
    r.NumerRaportu = s.raport;
    r.NrDokumentu = s.numer;
    // A document whose print ends without a closing line has no number or
    // time: none is taken from another document.
    if (godzina || !s.zamkniety) r.Godzina = s.godzina;
    return s.nazwany;
}

bool Dokument::StopkaParagonu(StructAnalizowanaLinijka& r, int* naglowek) {
    // The footer is walked once; the rate of each letter met is completed
    // once, from the footer's lines alone.
    if (!paragonu_) {
        paragonu_ = true;
        stopka_ = czytaj(false);
    }
    auto it = stawki_.begin();
    while (it != stawki_.end() && it->first != r.StawkaPTU) ++it;
    if (it == stawki_.end()) it = stawki_.insert(it, {r.StawkaPTU, stawkaZPodsumowania(r.StawkaPTU)});
    r.StawkaPTU = it->second;
    return zastosuj(stopka_, r, true, naglowek);
}

bool Dokument::StopkaFaktury(int i, StructAnalizowanaLinijka& r, bool godzina, int* naglowek) {
    if (!faktury_) {
        faktury_ = true;
        stopka_ = czytaj(true);
        for (int j = Poczatek; j < KoniecPozycji; ++j)
            if (Holds(m_[j], "Z A P Ł A T Y")) ostatniaZaplata_ = j;
    }
    // Without one below the items, the last one among them below this item.
    if (!stopka_.maWalute && ostatniaZaplata_ >= i) r.Waluta = Copy(m_[ostatniaZaplata_], 24, 6);
    return zastosuj(stopka_, r, godzina, naglowek);
}

bool SkanujDokumenty(const TLines& m, const std::vector<PlikRaportu>& pliki, StructAnalizowanaLinijka& r,
                     int& zmianaDaty, raport::PostepPetli& postep, KrokiPozycji& kroki) {
    static const PlikRaportu bezPliku;
    std::size_t f = 0;   // the file of line n
    int n = 0;
    // The end line of the document handled last: no document reaches above
    // it, so no line is walked up twice.
    int poprzedni = -1;
    DokumentyWydrukow dokumenty;
    // The item lines walked since that end line, with their markers: a
    // document's items are taken from here, each marker read once.
    std::vector<std::pair<int, int>> pozycje;
    while (n < m.Count()) {
        if (postep.Krok(n)) return false;
        while (f + 1 < pliki.size() && pliki[f + 1].Poczatek <= n) {
            ++f;
            dokumenty.NowyPlik();
        }
        const std::string_view l = m[n];
        const int z = PokazZnacznikLinijki(l);
        if (z == ZnacznikPozycjaParagonu || z == ZnacznikPozycjaFaktury) pozycje.emplace_back(n, z);
        if (z == ZnacznikPoczatekWydruku) {
            // No document found below begins above a print's first line.
            pozycje.clear();
            std::string data = Copy(l, 1, 10);
            zmianaDaty = data != r.Data ? 1 : 0;
            r.Data = std::move(data);
        }
        // At its item-end line, or at its closing line when that was lost.
        int koniecPozycji = n;
        const int rodzaj = dokumenty.Linijka(m, n, z, koniecPozycji);
        if (rodzaj != 0) {
            const PlikRaportu& plik = f < pliki.size() ? pliki[f] : bezPliku;
            const int koniecPliku = f + 1 < pliki.size() ? pliki[f + 1].Poczatek : m.Count();
            // A document that lost its first line starts after the print above
            // it (PoczatekWydruku), never in another file, so each sale line is
            // read under its own document; its date is its daily report's.
            Dokument d(m, PoczatekWydruku(m, koniecPozycji, std::max(poprzedni + 1, plik.Poczatek), true),
                       koniecPozycji, koniecPliku, plik.NumerRaportu);
            const bool pierwsza = PokazZnacznikLinijki(m[d.Poczatek]) == ZnacznikPoczatekWydruku;
            poprzedni = n;
            // The document lies between the end line handled last and this
            // line, so its items are among those walked since.
            const auto pozycjeDokumentu = [&](int znacznik, auto&& krok) {
                for (const auto& [k, zk] : pozycje)
                    if (k >= d.Poczatek && k < koniecPozycji && zk == znacznik && krok(k)) break;
                pozycje.clear();
            };
            if (rodzaj == ZnacznikKoniecPozycjiParagonu) {
                if (!pierwsza) {
                    zmianaDaty = plik.Data != r.Data ? 1 : 0;
                    r.Data = plik.Data;
                }
                pozycjeDokumentu(ZnacznikPozycjaParagonu, [&](int k) { return kroki.PozycjaParagonu(k, d); });
            } else {
                if (pierwsza) {
                    const std::string_view data = m[d.Poczatek + 4];
                    r.Data = Copy(data, static_cast<int>(data.size()) - 9, 10);
                } else {
                    r.Data = plik.Data;
                }
                pozycjeDokumentu(ZnacznikPozycjaFaktury, [&](int k) {
                    kroki.PozycjaFaktury(k, d);
                    return false;
                });
            }
        }
        ++n;
    }
    return true;
}

}  // namespace kw
