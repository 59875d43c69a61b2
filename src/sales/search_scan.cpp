#include "sales/search_scan.h"

#include <algorithm>
#include <map>

#include "core/fs.h"
#include "core/lines.h"
#include "core/text.h"
#include "reader/report_files.h"
#include "reader/text_routines.h"
#include "reader/loop_progress.h"
#include "sales/document_sums.h"
#include "sales/documents.h"
#include "sales/prints.h"

using namespace plat;

namespace kw {

std::string PrzygotujNazwe(const std::string& wpisana, bool nazwaWKasie) {
    std::string n = wpisana;
    if (nazwaWKasie) UsunZnakiNieznaczace(n);
    else n = AnsiUpperCase(Trim(n));
    return n;
}

bool PasujePozycja(const KryteriaWyszukiwania& k, const StructAnalizowanaLinijka& r, std::string& NazwaZLinijki,
                   bool stawka) {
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
    if (stawka && k.Stawki() && StawkaZPozycji(r.StawkaPTU) != k.Stawka) return false;
    return true;
}

bool BezStawki(const KryteriaWyszukiwania& k, const StructAnalizowanaLinijka& r, std::string& NazwaZLinijki) {
    return k.Stawki() && r.StawkaPTU.size() <= 1 && PasujePozycja(k, r, NazwaZLinijki, false);
}

bool PasujeNieustalona(const KryteriaWyszukiwania& k, const TLines& m, int i, std::string& NazwaZLinijki) {
    StructAnalizowanaLinijka r;
    std::string linijka(m[i]), nazwa;
    if (PokazZnacznikLinijki(linijka) == ZnacznikPozycjaFaktury) AnalizujPozycjeFaktury(r, m, i);
    else PobierzDaneZLinijkiParagonu(r, linijka, m, i, nazwa);
    return PasujePozycja(k, r, NazwaZLinijki, false);
}

bool PasujeNiepelna(const KryteriaWyszukiwania& k, const TLines& m, const PozycjaNiepelna& p,
                    std::string& NazwaZLinijki) {
    KryteriaWyszukiwania bez = k;
    // What cannot be read is taken as matching.
    const bool nazwa = k.Nazwy() && p.Nazwa, symbol = k.Symbolu() && p.Stawka, stawka = k.Stawki() && p.Stawka;
    if (nazwa) bez.Tryb = symbol ? WgNazwyISymbolu : stawka ? WgNazwyIStawki : WgNazwy;
    else if (symbol || stawka) bez.Tryb = symbol ? WgSymbolu : WgStawki;
    else return true;
    StructAnalizowanaLinijka r;
    AnalizujPozycjeFaktury(r, m, p.Linia);
    return PasujePozycja(bez, r, NazwaZLinijki);
}

void UwagaONazwach::Dodaj(std::string nazwa) {
    if (std::find(nazwy.begin(), nazwy.end(), nazwa) == nazwy.end()) nazwy.push_back(std::move(nazwa));
}

void UwagaONazwach::Dopisz(TLines& memo) const {
    if (nazwy.empty()) return;
    std::string t = tekst;
    for (std::size_t i = 0; i < nazwy.size(); ++i) t.append(i ? ", " : "").append(nazwy[i]);
    memo.Add(t + " --- ");
}

void KrokiPozycji::Pokazano(const Dokument& d, const StructAnalizowanaLinijka& r) {
    if (d.ZgodnaSuma) return;
    const std::string n = Trim(r.NrDokumentu);
    Niezgodne.Dodaj((n.empty() ? std::string("(bez numeru)") : n) + "/" + r.NumerRaportu);
}

void KrokiPozycji::DopiszPominiete(TLines& memo) const {
    if (PominietoBezStawki) memo.Add(TekstPozycjiBezStawki);
    if (PominietoNieustalone) memo.Add(TekstPozycjiNieustalonych);
    if (PominietoNiepelne) memo.Add(TekstPozycjiNiepelnych);
    for (const UwagaONazwach* u : {&Obce, &Powtorzone, &InneRaporty, &Niezgodne}) u->Dopisz(memo);
}

namespace {
// A document as the search's notices name it: "00004/0045", "FV 00002/0045",
// "(bez numeru)/0045" without its closing line (its file's report number).
std::string NazwaDokumentu(const TLines& m, const Wydruk& w, const std::string& raportPliku) {
    const std::string fv = w.Faktura() ? "FV " : "";
    if (w.Zamkniecie < 0) return fv + "(bez numeru)/" + raportPliku;
    const std::string_view l = m[w.Zamkniecie];
    const std::string raport = RaportZamkniecia(l);
    return fv + Trim(l.substr(0, l.find('/'))) + "/" + (raport.empty() ? raportPliku : raport);
}

// Print k is the start of the print below it printed twice (see Powtorzone).
bool PoczatekNastepnego(const TLines& m, std::size_t k, const WydrukiPliku& wydruki) {
    const auto& v = wydruki.Wydruki();
    if (k + 1 >= v.size()) return false;
    const Wydruk &a = v[k], &b = v[k + 1];
    const int ile = a.OstatniaSprzedaz - a.PierwszaSprzedaz;
    if (a.Zamkniecie >= 0 || a.Suma >= 0 || ile == 0 || b.ZnacznikDokumentu() != a.ZnacznikDokumentu() ||
        b.OstatniaSprzedaz - b.PierwszaSprzedaz < ile)
        return false;
    // One that kept its item-end line holds a whole list of items: a sale of its own.
    if (a.KoniecPozycji >= 0 && a.KoniecPozycji < a.Koniec && ZnacznikKoncaPozycji(ZnacznikWydruku(m[a.KoniecPozycji])))
        return false;
    const std::vector<int>& sprzedaz = wydruki.Sprzedaz();
    for (int i = 0; i < ile; ++i) {
        const int x = sprzedaz[static_cast<std::size_t>(a.PierwszaSprzedaz + i)];
        const int y = sprzedaz[static_cast<std::size_t>(b.PierwszaSprzedaz + i)];
        if (m[x] != m[y] || (a.Faktura() && m[x - 1] != m[y - 1])) return false;
    }
    const ZgodnoscZSuma z = SprawdzSumeDokumentu(m, b, wydruki);
    return z.zgodna && z.suma && z.obce.empty();
}
}  // namespace

std::vector<int> Powtorzone(const TLines& m, const WydrukiPliku& wydruki) {
    const auto& v = wydruki.Wydruki();
    std::vector<int> powtarza(v.size(), -1);
    // Of each kind: a receipt and an invoice are two documents whatever their
    // closing lines. Ordered by closing line, then by place in the file (the
    // file's numbers already rise, so the order is seldom to be made).
    std::vector<std::size_t> dokumenty[2];
    for (std::size_t k = 0; k < v.size(); ++k) {
        if (PoczatekNastepnego(m, k, wydruki)) powtarza[k] = static_cast<int>(k + 1);
        if (v[k].ZnacznikDokumentu() != 0 && v[k].Zamkniecie >= 0) dokumenty[v[k].Faktura()].push_back(k);
    }
    const auto zamkniecie = [&](std::size_t k) { return m[v[k].Zamkniecie]; };
    const auto wczesniej = [&](std::size_t a, std::size_t b) {
        const int c = zamkniecie(a).compare(zamkniecie(b));
        return c < 0 || (c == 0 && a < b);
    };
    const auto zgodnosc = [&](std::size_t a) {
        const ZgodnoscZSuma z = SprawdzSumeDokumentu(m, v[a], wydruki);
        return z.zgodna ? (z.suma ? 2 : 1) : 0;
    };
    const auto lepszy = [&](std::size_t a, std::size_t b) {
        const int za = zgodnosc(a), zb = zgodnosc(b);
        if (za != zb) return za > zb;
        return v[a].OstatniaSprzedaz - v[a].PierwszaSprzedaz > v[b].OstatniaSprzedaz - v[b].PierwszaSprzedaz;
    };
    // Of the documents of one closing line, in file order, the better one
    // kept so far is the one counted; each other repeats it.
    for (std::vector<std::size_t>& d : dokumenty) {
        if (!std::is_sorted(d.begin(), d.end(), wczesniej)) std::sort(d.begin(), d.end(), wczesniej);
        for (std::size_t i = 1, najlepszy = 0; i < d.size(); ++i) {
            if (zamkniecie(d[i]) != zamkniecie(d[najlepszy])) {
                najlepszy = i;
                continue;
            }
            if (lepszy(d[i], d[najlepszy])) {
                powtarza[d[najlepszy]] = static_cast<int>(d[i]);
                najlepszy = i;
            } else {
                powtarza[d[i]] = static_cast<int>(d[najlepszy]);
            }
        }
    }
    return powtarza;
}

std::vector<PlikRaportu> PlikiRaportow(const TStringList& lista, const std::vector<int>& poczatki,
                                       const std::string& folderKarty, const TLines& m,
                                       const std::vector<int>& startyRaportow) {
    std::vector<PlikRaportu> v;
    const std::string folder = fs::IncludeTrailingSep(folderKarty);
    auto start = startyRaportow.begin();
    const int plikow = std::min(lista.Count(), static_cast<int>(poczatki.size()));
    for (int f = 0; f < plikow; ++f) {
        const std::string& sciezka = lista[f];
        PlikRaportu p;
        p.Poczatek = poczatki[static_cast<std::size_t>(f)];
        p.NumerZNazwy = p.NumerRaportu = Copy(sciezka, static_cast<int>(sciezka.size()) - 7, 4);
        p.Sciezka = sciezka;
        // YYYY/MM/DD/... below the card folder.
        if (sciezka.compare(0, folder.size(), folder) == 0) {
            p.Sciezka = sciezka.substr(folder.size());
            std::vector<std::string> czesci;
            std::size_t a = folder.size();
            for (std::size_t b; czesci.size() < 3 && (b = sciezka.find('/', a)) != std::string::npos; a = b + 1)
                czesci.push_back(sciezka.substr(a, b - a));
            if (czesci.size() == 3) p.Data = czesci[2] + "-" + czesci[1] + "-" + czesci[0];
        }
        // Its first daily report that has its "Nr rap" line.
        const int koniec = f + 1 < plikow ? poczatki[static_cast<std::size_t>(f + 1)] : m.Count();
        while (start != startyRaportow.end() && *start < p.Poczatek) ++start;
        for (auto s = start; s != startyRaportow.end() && *s < koniec; ++s) {
            std::string numer, data;
            if (!NumerIDataRaportu(m, *s, numer, data)) continue;
            p.InnyRaport = numer != p.NumerZNazwy;
            p.NumerRaportu = numer;
            if (!data.empty()) p.Data = data;
            break;
        }
        v.push_back(std::move(p));
    }
    // One file per daily report: the one named by its number, else the first.
    std::map<std::string_view, std::vector<int>> raporty;
    for (std::size_t f = 0; f < v.size(); ++f) raporty[v[f].NumerRaportu].push_back(static_cast<int>(f));
    for (const auto& [numer, pliki] : raporty) {
        if (pliki.size() < 2) continue;
        const auto nazwany = std::find_if(pliki.begin(), pliki.end(), [&v](int f) { return !v[static_cast<std::size_t>(f)].InnyRaport; });
        const int liczony = nazwany != pliki.end() ? *nazwany : pliki.front();
        for (int f : pliki)
            if (f != liczony) v[static_cast<std::size_t>(f)].Powtarza = liczony;
    }
    return v;
}

void DopiszUwagiPlikow(TLines& memo, const std::vector<PlikRaportu>& pliki) {
    for (const PlikRaportu& p : pliki) {
        if (p.Powtarza >= 0)
            memo.Add(" --- Plik " + p.Sciezka + " powtarza raport nr " + p.NumerRaportu + " z pliku " +
                     pliki[static_cast<std::size_t>(p.Powtarza)].Sciezka + ": jego sprzedaży nie policzono --- ");
        else if (p.InnyRaport)
            memo.Add(" --- Plik " + p.Sciezka + " zawiera raport nr " + p.NumerRaportu + " --- ");
    }
}

Dokument::Stopka Dokument::czytaj(bool faktura) {
    Stopka s;
    // Without a closing line: no number, the time blank at its width, the file's report number.
    s.raport = numerRaportuPliku_;
    s.godzina = std::string(8, ' ');
    const int koniec = std::min(zamkniecie_ >= 0 ? zamkniecie_ : koniecStopki_, m_.Count());
    for (int j = KoniecPozycji; j < koniec; ++j) {
        // From the item-end line on: the sum line (receipts), the payment line (invoices).
        const std::string_view l = m_[j];
        if (faktura ? Holds(l, "Z A P Ł A T Y") : Holds(l, "S U M A")) {
            s.maWalute = true;
            s.waluta = Copy(l, faktura ? 24 : 12, 6);
        }
    }
    if (zamkniecie_ >= 0 && zamkniecie_ < m_.Count()) {
        const std::string_view l = m_[zamkniecie_];
        const int ukosnik = Pos("/", l);
        s.zamkniety = true;
        s.nazwany = !NumerPozaZakresem(l);
        s.numer = (faktura ? "FV " : "") + Copy(l, 1, ukosnik - 1);
        s.raport = Copy(l, ukosnik + 1, 4);
        // The last two characters are the marker.
        s.godzina = Copy(l, static_cast<int>(l.size()) - 9, 8);
    }
    return s;
}

namespace {
// Whether l is a receipt's tax-summary line of a letter ("PTU 23,00% A ...",
// "PTU zw. E ..."); an invoice's rate line of the letter completes no receipt item.
bool liniaStawki(std::string_view l, char litera) { return LiteraStawkiParagonu(l) == litera; }

// A receipt item's letter completed by its tax-summary line.
void dopelnijStawke(std::string& stawka, std::string_view l) {
    if (Holds(l, "zw")) {
        stawka += " ZW.";
    } else {
        const int p = Pos("PTU", l);
        stawka.append(" ").append(Copy(l, p + 4, Pos("%", l) - p - 3));
        DodajSpacje(stawka, 6, SpacjeZa);
    }
}
}  // namespace

std::string Dokument::stawkaZPodsumowania(std::string stawka) const {
    // The tax summary lies among the footer's lines above its closing line.
    const int koniec = std::min(koniecStopki_, m_.Count());
    // Its letter's line there: a damaged footer's other lines (a currency
    // holding the letter) complete nothing.
    for (int j = KoniecPozycji; stawka.size() == 1 && j < koniec; ++j) {
        const std::string_view l = m_[j];
        if (liniaStawki(l, stawka[0])) dopelnijStawke(stawka, l);
    }
    // Its own summary lost: the letter's rate as the file's other receipts print it.
    if (stawka.size() == 1 && stawkiPliku_) return stawkiPliku_->Stawka(stawka);
    return stawka;
}

std::string StawkiPliku::Stawka(const std::string& litera) {
    if (!czytane_) {
        czytane_ = true;
        raport_ = wydruki_.RaportDobowy();
        for (const Wydruk& w : wydruki_.Wydruki()) {
            if (!w.Paragon()) continue;
            const int koniec = std::min(w.KoniecStopki(), m_.Count());
            for (int j = w.KoniecPozycji; j < koniec; ++j) {
                const std::string_view l = m_[j];
                if (l.rfind("PTU ", 0) != 0) continue;
                for (int x = 0; x < 7; ++x) {
                    std::string& s = stawki_[static_cast<std::size_t>(x)];
                    const char znak = static_cast<char>('A' + x);
                    if (!s.empty() || !liniaStawki(l, znak)) continue;
                    s.assign(1, znak);
                    dopelnijStawke(s, l);
                }
            }
        }
    }
    const int x = litera.size() == 1 ? litera[0] - 'A' : -1;
    if (x < 0 || x >= 7) return litera;
    std::string& s = stawki_[static_cast<std::size_t>(x)];
    if (s.empty() && raport_) {
        // No receipt prints it: the rate table of the file's daily report
        // ("PTU A   23,00 %", "PTU E   ZW."), in the receipts' form.
        const int koniec = std::min(raport_->KoniecStopki(), m_.Count());
        for (int j = raport_->Raport; s.empty() && j < koniec; ++j) {
            const std::string_view l = m_[j];
            if (l.size() < 7 || l.rfind("PTU ", 0) != 0 || l[4] != litera[0] || l[5] != ' ') continue;
            const std::string t = Trim(l.substr(5));
            if (t == "ZW.") {
                s = litera + " ZW.";
            } else if (t.size() > 2 && t.compare(t.size() - 2, 2, " %") == 0) {
                s = litera + " " + t.substr(0, t.size() - 2) + "%";
                DodajSpacje(s, 6, SpacjeZa);
            }
        }
    }
    return s.empty() ? litera : s;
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
    WydrukiPliku wydruki;
    const std::size_t plikow = std::max<std::size_t>(pliki.size(), 1);
    for (std::size_t f = 0; f < plikow; ++f) {
        const PlikRaportu& plik = f < pliki.size() ? pliki[f] : bezPliku;
        // A daily report is counted once (DopiszUwagiPlikow says so).
        if (plik.Powtarza >= 0) continue;
        const int koniecPliku = f + 1 < pliki.size() ? pliki[f + 1].Poczatek : m.Count();
        // No print reaches out of its file.
        if (!wydruki.Podziel(m, plik.Poczatek, koniecPliku, &postep)) return false;
        StawkiPliku stawki(m, wydruki);
        const std::vector<int>& sprzedaz = wydruki.Sprzedaz();
        const std::vector<int> powtorzone = Powtorzone(m, wydruki);
        for (std::size_t k = 0; k < powtorzone.size(); ++k) {
            const Wydruk& w = wydruki.Wydruki()[k];
            if (w.Pierwsza) {
                // Dated by its first line, or by its daily report when that holds no date.
                std::string data = DataNaPoczatku(m[w.Poczatek]);
                if (data.empty()) data = plik.Data;
                zmianaDaty = data != r.Data ? 1 : 0;
                r.Data = std::move(data);
            }
            // A copy of a document printed twice into the file (its rows are
            // the other's), or another day's report's print copied into it
            // (counted with that report).
            if (powtorzone[k] >= 0 || w.Obcy) {
                const bool powtorzony = powtorzone[k] >= 0;
                UwagaONazwach& uwaga = powtorzony ? kroki.Powtorzone : kroki.InneRaporty;
                const std::string nazwa =
                    powtorzony ? NazwaDokumentu(m, wydruki.Wydruki()[static_cast<std::size_t>(powtorzone[k])], plik.NumerRaportu)
                               : plik.Sciezka + " (" + RaportZamkniecia(m[w.Zamkniecie]) + ")";
                for (int j = w.PierwszaSprzedaz; j < w.OstatniaSprzedaz; ++j)
                    kroki.PozycjaPominieta(sprzedaz[static_cast<std::size_t>(j)], uwaga, nazwa);
                continue;
            }
            // Sale lines of a print of no known kind, or amid a daily report's lines.
            if (w.Rodzaj == RodzajWydruku::Nieustalony || w.Rodzaj == RodzajWydruku::RaportDobowy) {
                for (int k = w.PierwszaSprzedaz; k < w.OstatniaSprzedaz; ++k)
                    kroki.PozycjaNieustalona(sprzedaz[static_cast<std::size_t>(k)]);
                continue;
            }
            const int znacznik = w.ZnacznikDokumentu();
            if (znacznik == 0) continue;
            Dokument d(m, w, plik.NumerRaportu, &stawki, f < pliki.size() ? static_cast<int>(f) : -1);
            const ZgodnoscZSuma suma = SprawdzSumeDokumentu(m, w, wydruki);
            d.ZgodnaSuma = suma.zgodna;
            // Its sale lines above its item-end line; those below it, if any, are another print's.
            const auto pozycje = [&](auto&& krok) {
                for (int k = w.PierwszaSprzedaz; k < w.OstatniaSprzedaz; ++k) {
                    const int linia = sprzedaz[static_cast<std::size_t>(k)];
                    if (linia >= w.KoniecPozycji) break;
                    if (std::find(suma.obce.begin(), suma.obce.end(), linia) != suma.obce.end()) {
                        kroki.PozycjaPominieta(linia, kroki.Obce, NazwaDokumentu(m, w, plik.NumerRaportu));
                        continue;
                    }
                    if (krok(linia)) break;
                }
            };
            if (znacznik == ZnacznikKoniecPozycjiParagonu) {
                if (!w.Pierwsza) {
                    zmianaDaty = plik.Data != r.Data ? 1 : 0;
                    r.Data = plik.Data;
                }
                pozycje([&](int k) { return kroki.PozycjaParagonu(k, d); });
            } else {
                // Its own date line, found by its form; without one, its first
                // line's date or its daily report's.
                if (std::string data = DataFaktury(m, w, sprzedaz); !data.empty()) r.Data = std::move(data);
                else if (!w.Pierwsza) r.Data = plik.Data;
                pozycje([&](int k) {
                    kroki.PozycjaFaktury(k, d);
                    return false;
                });
            }
        }
        for (const PozycjaNiepelna& p : wydruki.Niepelne()) kroki.PozycjaNiepelna(p);
    }
    return true;
}

}  // namespace kw
