#include "sales/prints.h"

#include <algorithm>

#include "core/lines.h"
#include "core/text.h"
#include "reader/header.h"
#include "reader/loop_progress.h"
#include "reader/report_files.h"
#include "reader/text_routines.h"
#include "sales/documents.h"

using namespace plat;

namespace kw {

namespace {

using Rola = RolaLinii;

bool sprzedaz(int z) { return z == ZnacznikPozycjaParagonu || z == ZnacznikPozycjaFaktury; }

// The lines a device prints below a closing line: the unique number ("ABC
// 12345678"), the control number right below it, and blank lines.
enum class Stopka : unsigned char { Pusta, Numer, Kontrolna };

Stopka liniaStopki(std::string_view l) {
    const std::size_t a = l.find_first_not_of(' ');
    if (a == std::string_view::npos) return Stopka::Pusta;
    l = l.substr(a, l.find_last_not_of(' ') + 1 - a);
    bool numer = l.size() == 12 && l[3] == ' ';
    for (std::size_t i = 0; i < 12 && numer; ++i) numer = i < 3 ? l[i] >= 'A' && l[i] <= 'Z' : i == 3 || IsDigit(l[i]);
    return numer ? Stopka::Numer : Stopka::Kontrolna;
}

// The print being split, with what its lines have shown so far.
struct Biezacy {
    Wydruk w;
    // The day has no cancelled receipt left to account for: a dash line below
    // sale lines is no cancelled receipt's, so it neither ends nor tells one.
    bool bezAnulowanych = false;
    // Every print of receipt sale lines that tells neither kind is a receipt.
    bool nieustalonyParagonem = false;
    char tytul = 0;            // the first character of its title
    bool dolnyTytul = false;   // a non-fiscal print's lower title met
    int rodzajSprzedazy = 0;   // marker of its sale lines
    int konca = 0;             // marker of its item-end line
    int ostatnia = -1;         // its last sale line
    int poSprzedazy = -1;      // the first line below its last sale line that is no discount
    int anulowanie = -1, suma = -1;
    bool podsumowanie = false, kreska = false;   // below its sale lines
    bool podsumowanieParagonu = false;           // a receipt's own tax-summary line below its sale lines
    bool przerwany = false;                      // ended by the other kind's sale or item-end line
    int numerStopki = -1;                        // its unique-number line below its closing line
    bool kontrolna = false;                      // its control-number line
    bool zKreski = false;                        // told cancelled by its dash line alone
    // It began at a sale line below the print above's sum, which had no
    // closing line: a closing line below may be that print's.
    bool podCudzaSuma = false;

    // Whether sale lines (or an item-end line) of marker `z` fit its kind.
    bool zgodna(int z) const {
        const bool paragonu = z == ZnacznikPozycjaParagonu || z == ZnacznikKoniecPozycjiParagonu;
        if (tytul == 'P' ? !paragonu : tytul == 'F' ? paragonu : tytul != 0) return false;
        if (rodzajSprzedazy != 0 && (rodzajSprzedazy == ZnacznikPozycjaParagonu) != paragonu) return false;
        return konca == 0 || (konca == ZnacznikKoniecPozycjiParagonu) == paragonu;
    }

    // Whether it has shown lines of a receipt's or an invoice's own.
    bool dokumentu() const {
        return rodzajSprzedazy != 0 || konca != 0 || anulowanie >= 0 || tytul == 'P' || tytul == 'F' || tytul == '#';
    }

    // Whether line l of marker z (role r) can only begin another print; `start`:
    // a daily report's start line, followed by its report-number line.
    // Below its closing line a print holds only its trailer: the unique
    // number, the control number right below it, and blank lines. Below its
    // start line a daily report holds the sale and item-end lines among its
    // own: they begin no print.
    bool obca(std::string_view l, int j, int z, Rola r, bool start) const {
        const bool zamkniety = w.Zamkniecie >= 0;
        if (zamkniety && z == ZnacznikBrak) {
            switch (liniaStopki(l)) {
            case Stopka::Pusta: return false;
            case Stopka::Numer: return numerStopki >= 0;
            case Stopka::Kontrolna: return kontrolna || numerStopki != j - 1 || r != Rola::Zwykla;
            }
        }
        if ((sprzedaz(z) || ZnacznikKoncaPozycji(z)) && w.Raport >= 0) return zamkniety;
        if (sprzedaz(z))
            return zamkniety || konca != 0 || suma >= 0 || anulowanie >= 0 || kreska ||
                   (z == ZnacznikPozycjaParagonu && podsumowanie) || !zgodna(z);
        if (ZnacznikKoncaPozycji(z)) return zamkniety || konca != 0 || suma >= 0 || anulowanie >= 0 || !zgodna(z);
        if (z == ZnacznikRaportDobowy) return zamkniety || w.Raport >= 0 || (start && dokumentu());
        if (z != ZnacznikBrak) return zamkniety;
        switch (r) {
        case Rola::Anulowanie: return zamkniety || konca != 0 || anulowanie >= 0 || suma >= 0;
        case Rola::Suma:
        case Rola::Podsumowanie: return zamkniety || suma >= 0;
        default: return false;
        }
    }

    void zapisz(std::string_view l, int j, int z, Rola r, bool start, std::vector<int>& linieSprzedazy) {
        if (w.Zamkniecie >= 0 && z == ZnacznikBrak) {
            const Stopka s = liniaStopki(l);
            if (s == Stopka::Numer) numerStopki = j;
            kontrolna = kontrolna || s == Stopka::Kontrolna;
            return;
        }
        if (sprzedaz(z)) {
            linieSprzedazy.push_back(j);
            if (rodzajSprzedazy == 0) rodzajSprzedazy = z;
            ostatnia = j;
            poSprzedazy = -1;
            return;
        }
        if (ostatnia >= 0 && poSprzedazy < 0 && z != ZnacznikRabat) poSprzedazy = j;
        if (ZnacznikKoncaPozycji(z) && konca == 0) {
            konca = z;
            w.KoniecPozycji = j;
        }
        if (z == ZnacznikZamkniecieDokumentu) w.Zamkniecie = j;
        // A copy of a daily report's start line among a document's lines
        // starts no report; one without its report-number line only below
        // the daily report's title.
        if (z == ZnacznikRaportDobowy && w.Raport < 0 && (start || (!dokumentu() && tytul == 'R'))) w.Raport = j;
        if (z != ZnacznikBrak) return;
        switch (r) {
        case Rola::Anulowanie: anulowanie = j; break;
        case Rola::Suma:
            suma = j;
            w.Suma = j;
            break;
        case Rola::Podsumowanie:
            podsumowanie = podsumowanie || ostatnia >= 0;
            podsumowanieParagonu = podsumowanieParagonu || (ostatnia >= 0 && LiniaStawkiParagonu(l));
            break;
        case Rola::Kreska: kreska = kreska || (ostatnia >= 0 && !bezAnulowanych); break;
        default: break;
        }
    }

    // Its kind, told by its own lines: the first row they fit.
    //   its lines hold                                      its kind
    //   the daily report's start line                       daily report
    //   a receipt's line and the cancel word                cancelled receipt
    //   a receipt's or invoice's item-end line              receipt, invoice
    //   their sale lines, their item-end line lost          bezKoncaPozycji
    //   other lines of a receipt or invoice only            none
    //   a non-fiscal print's title                          non-fiscal print
    //   the daily report's title (its start line lost)      daily report
    //   none of these                                       none
    // A daily report's print holds no sale.
    void rozpoznaj(bool naKoncuPliku) {
        const bool paragonu = tytul == 'P' || rodzajSprzedazy == ZnacznikPozycjaParagonu ||
                              konca == ZnacznikKoniecPozycjiParagonu;
        const bool faktury = tytul == 'F' || rodzajSprzedazy == ZnacznikPozycjaFaktury ||
                             konca == ZnacznikKoniecPozycjiFaktury;
        using R = RodzajWydruku;
        if (w.Raport >= 0) w.Rodzaj = R::RaportDobowy;
        else if (paragonu && anulowanie >= 0) w.Rodzaj = R::Anulowany;
        else if ((paragonu || faktury) && konca != 0) w.Rodzaj = paragonu ? R::Paragon : R::Faktura;
        else if ((paragonu || faktury) && rodzajSprzedazy != 0) bezKoncaPozycji(paragonu, naKoncuPliku);
        else if (paragonu || faktury) w.Rodzaj = R::Inny;
        else if (tytul == '#') w.Rodzaj = R::Niefiskalny;
        else if (tytul == 'R') w.Rodzaj = R::RaportDobowy;
    }

    // A receipt or invoice that lost its item-end line, which stood below its
    // last sale line and its discount. An invoice is one; a receipt is told by
    // what stands below its sale lines, as a cancelled receipt has no item-end
    // line and no tax summary but an unmarked dash line, and a receipt has a
    // tax summary (its rate before its letter) and no such dash line:
    //   dash line  receipt's tax summary  its kind
    //   yes        no                     cancelled, told by its dash line alone
    //                                     (zKreski); unknown where the other kind's
    //                                     lines broke it off (przerwany): the dash
    //                                     line may be their head's
    //   no         yes                    receipt
    //   yes        yes                    unknown
    //   no         no                     unknown (its sum and closing line are
    //                                     both kinds'); a receipt where nothing of
    //                                     them stands below its sale lines at the
    //                                     file's end (urwanyNaKoncu: an
    //                                     interrupted copy's receipt)
    // Where the day has no cancelled receipt left to account for
    // (nieustalonyParagonem), the unknown ones are receipts.
    void bezKoncaPozycji(bool paragonu, bool naKoncuPliku) {
        using R = RodzajWydruku;
        R r = R::Faktura;
        if (paragonu) {
            if (kreska && !podsumowanieParagonu) r = przerwany ? R::Nieustalony : R::Anulowany;
            else if (podsumowanieParagonu && !kreska) r = R::Paragon;
            else if (kreska) r = R::Nieustalony;
            else r = urwanyNaKoncu(naKoncuPliku) ? R::Paragon : R::Nieustalony;
            if (r == R::Nieustalony && nieustalonyParagonem) r = R::Paragon;
        }
        w.Rodzaj = r;
        zKreski = r == R::Anulowany;
        if (r == R::Paragon || r == R::Faktura) w.KoniecPozycji = poSprzedazy >= 0 ? poSprzedazy : w.Koniec;
        // Sale lines strayed below another print's sum, with nothing of
        // their own print but them: the closing line below is no more
        // theirs than that print's, so neither has a number.
        if (podCudzaSuma && !w.Pierwsza && tytul == 0 && suma < 0) w.Zamkniecie = -1;
    }

    // Cut right below its sale lines at the file's end: no dash line, tax
    // summary, sum or closing line below them.
    bool urwanyNaKoncu(bool naKoncuPliku) const {
        return !kreska && !podsumowanie && suma < 0 && w.Zamkniecie < 0 && naKoncuPliku;
    }
};

// An invoice item's name line (the line above it) as the device prints it:
// none of its print's other lines (a rate, PKWiU or date line, its head's dash line).
bool liniaNazwy(std::string_view l) {
    char tytul = 0;
    return ZnacznikWydruku(l) == ZnacznikBrak && RolaLiniiWydruku(l, tytul) == Rola::Zwykla && !Holds(l, "PKW") &&
           DataNaKoncu(l).empty() && l.rfind("NIP ", 0) != 0;
}

// An invoice item's rate line: "PTU", a blank, its letter A to G, a blank,
// its rate; no amount after it, as the invoice's tax summary has.
bool liniaStawkiFaktury(std::string_view l) {
    return l.size() > 5 && l.rfind("PTU ", 0) == 0 && l[4] >= 'A' && l[4] <= 'G' && (l[5] == ' ' || l[5] == '\t') &&
           !KwotaNaKoncu(l);
}

}  // namespace

int Wydruk::ZnacznikDokumentu() const {
    if (Paragon()) return ZnacznikKoniecPozycjiParagonu;
    return Faktura() ? ZnacznikKoniecPozycjiFaktury : 0;
}

bool WydrukiPliku::Podziel(const TLines& m, int od, int doWylacznie, raport::PostepPetli* postep) {
    const Przebieg p = podziel(m, od, doWylacznie, postep, Rozliczenie::Brak);
    if (p.przerwany) return false;
    // Sale lines a dash line alone told from a receipt's, or whose print tells
    // neither kind: the daily report's count of cancelled receipts decides.
    if (p.niepewny) {
        const Rozliczenie r = rozlicz(m, p);
        if (r != Rozliczenie::Brak) podziel(m, od, doWylacznie, nullptr, r);
    }
    oznaczObce(m);
    return true;
}

void WydrukiPliku::oznaczObce(const TLines& m) {
    const Wydruk* raport = RaportDobowy();
    std::string data;
    if (!raport || !NumerIDataRaportu(m, raport->Raport, numerRaportu_, data)) return;
    for (Wydruk& w : wydruki_) {
        if (w.Zamkniecie < 0) continue;
        const std::string r = RaportZamkniecia(m[w.Zamkniecie]);
        w.Obcy = !r.empty() && r != numerRaportu_;
    }
}

bool NumerIDataRaportu(const TLines& m, int start, std::string& numer, std::string& data) {
    const std::string_view l = m[start + 1];
    const int p = Pos("rap.", l);
    if (!Holds(l, "Nr rap") || p == 0) return false;
    const auto n = TryStrToInt(Trim(l.substr(static_cast<std::size_t>(p + 3))));
    if (!n || *n < 0 || *n > 9999) return false;
    numer = Format("%04d", *n);
    data = DataNaPoczatku(l);
    return true;
}

std::string RaportZamkniecia(std::string_view l) {
    const std::size_t p = l.find('/');
    if (p == std::string_view::npos || p + 5 > l.size()) return {};
    const std::string_view r = l.substr(p + 1, 4);
    for (const char c : r)
        if (!IsDigit(c)) return {};
    return std::string(r);
}

WydrukiPliku::Rozliczenie WydrukiPliku::rozlicz(const TLines& m, const Przebieg& p) {
    const Wydruk* raport = RaportDobowy();
    if (!raport) return Rozliczenie::Brak;
    const int koniec = std::min(raport->KoniecStopki(), m.Count());
    int j = raport->Raport;
    while (j < koniec && !Holds(m[j], "ANULOWANYCH")) ++j;
    if (j == koniec) return Rozliczenie::Brak;
    // "PARAGONÓW ANULOWANYCH n kwota"; an overflow has no count.
    std::string_view t = m[j].substr(static_cast<std::size_t>(Pos("ANULOWANYCH", m[j]) - 1 + 11));
    const std::size_t a = t.find_first_not_of(" \t");
    if (a == std::string_view::npos) return Rozliczenie::Brak;
    const auto ile = TryStrToInt(t.substr(a, t.find_first_of(" \t", a) - a));
    if (!ile || *ile < 0) return Rozliczenie::Brak;
    // A cancel word alone is its own cancelled receipt's only where no print
    // its dash line tells may be that receipt's head.
    const bool samoSlowo = p.wgKreski.empty();
    const int zostalo = *ile - p.zeSlowem - (samoSlowo ? p.samoSlowo : 0);
    if (zostalo <= 0) return Rozliczenie::BezAnulowanych;
    const int wgKreski = static_cast<int>(p.wgKreski.size());
    const auto wartosc = KwotaNaKoncu(m[j]);
    const bool rozliczone = wgKreski == zostalo && wartosc && p.sumaWgKreski && p.sumaZeSlowem &&
                            *p.sumaWgKreski + *p.sumaZeSlowem == *wartosc;
    if (rozliczone) return Ile(RodzajWydruku::Nieustalony) > 0 ? Rozliczenie::ZKreskiRozliczone : Rozliczenie::Brak;
    // More told by a dash line than are left, or as many whose value is not
    // what is left: which of them are receipts nothing tells.
    if (wgKreski > zostalo || (wgKreski == zostalo && wartosc && p.sumaWgKreski && p.sumaZeSlowem))
        for (std::size_t k : p.wgKreski) wydruki_[k].Rodzaj = RodzajWydruku::Nieustalony;
    return Rozliczenie::Brak;
}

WydrukiPliku::Przebieg WydrukiPliku::podziel(const TLines& m, int od, int doWylacznie, raport::PostepPetli* postep,
                                             Rozliczenie rozliczenie) {
    Wyczysc();
    Przebieg p;
    Biezacy b;
    bool otwarty = false;
    // Below a marker-6 line any line begins a print; above the first print
    // are the file's header lines.
    bool poKoncu = false;
    const int pierwszy = PoczatekWydrukow(m, od, doWylacznie);
    const auto zamknij = [&](int koniec) {
        if (!otwarty) return;
        otwarty = false;
        b.w.Koniec = koniec;
        if (b.rodzajSprzedazy == ZnacznikPozycjaFaktury) odlaczNiepelne(m, b.w);
        b.w.OstatniaSprzedaz = static_cast<int>(sprzedaz_.size());
        b.rozpoznaj(koniec == doWylacznie);
        p.niepewny = p.niepewny || b.zKreski || b.w.Rodzaj == RodzajWydruku::Nieustalony;
        const auto dodajSume = [&](std::optional<std::int64_t>& suma) {
            const auto s = b.suma >= 0 ? KwotaNaKoncu(m[b.suma]) : std::nullopt;
            suma = suma && s ? std::optional<std::int64_t>(*suma + *s) : std::optional<std::int64_t>();
        };
        if (b.zKreski) {
            p.wgKreski.push_back(wydruki_.size());
            dodajSume(p.sumaWgKreski);
        } else if (b.w.Rodzaj == RodzajWydruku::Anulowany) {
            ++p.zeSlowem;
            dodajSume(p.sumaZeSlowem);
        } else if (b.anulowanie >= 0) {
            // Only a cancelled receipt prints the word: this one lost its sale
            // lines, or they lie in a print its dash line tells.
            ++p.samoSlowo;
        }
        wydruki_.push_back(b.w);
    };
    for (int j = od; j < doWylacznie; ++j) {
        if (postep && postep->Krok(j)) {
            p.przerwany = true;
            return p;
        }
        if (j < pierwszy) continue;
        const std::string_view l = m[j];
        const int z = ZnacznikWydruku(l);
        if (z == ZnacznikKoniecWydruku) {
            zamknij(j);
            poKoncu = true;
            continue;
        }
        char tytul = 0;
        const Rola r = z == ZnacznikBrak ? RolaLiniiWydruku(l, tytul) : Rola::Zwykla;
        // A daily report's start line is followed by its report-number line.
        const bool start = z == ZnacznikRaportDobowy && j + 1 < doWylacznie && Holds(m[j + 1], "Nr rap");
        bool nowy;
        if (r == Rola::Tytul) {
            // The title right below its print's first line, and a non-fiscal
            // print's lower title, belong to the print; any other begins one.
            if (otwarty && b.tytul == 0 && b.w.Pierwsza && b.w.Poczatek == j - 1) {
                b.tytul = tytul;
                continue;
            }
            if (otwarty && tytul == '#' && b.tytul == '#' && !b.dolnyTytul && b.w.Zamkniecie < 0) {
                b.dolnyTytul = true;
                continue;
            }
            nowy = true;
        } else if (z == ZnacznikPoczatekWydruku || j == pierwszy) {
            nowy = true;
        } else if (!otwarty) {
            nowy = poKoncu || z != ZnacznikBrak;
            if (!nowy) continue;
        } else {
            nowy = b.obca(l, j, z, r, start);
            p.niepewny = p.niepewny || (nowy && b.kreska && sprzedaz(z));
        }
        if (nowy) {
            // The other kind's sale or item-end line broke it off: what lies
            // between may be that print's lost head.
            if (otwarty && b.rodzajSprzedazy != 0 && b.w.Zamkniecie < 0 && (sprzedaz(z) || ZnacznikKoncaPozycji(z)) &&
                !b.zgodna(z))
                b.przerwany = true;
            const bool podCudzaSuma = otwarty && sprzedaz(z) && b.suma >= 0 && b.w.Zamkniecie < 0;
            zamknij(j);
            b = Biezacy{};
            b.podCudzaSuma = podCudzaSuma;
            b.bezAnulowanych = rozliczenie == Rozliczenie::BezAnulowanych;
            b.nieustalonyParagonem = rozliczenie != Rozliczenie::Brak;
            b.w.Poczatek = j;
            // Its first line, or one that lost its marker but begins with its date.
            b.w.Pierwsza = z == ZnacznikPoczatekWydruku || (z == ZnacznikBrak && r == Rola::Zwykla && FormaDaty(l));
            b.w.PierwszaSprzedaz = static_cast<int>(sprzedaz_.size());
            b.tytul = tytul;
            otwarty = true;
            poKoncu = false;
        }
        b.zapisz(l, j, z, r, start, sprzedaz_);
    }
    zamknij(doWylacznie);
    return p;
}

void WydrukiPliku::odlaczNiepelne(const TLines& m, const Wydruk& w) {
    // An invoice item is a sale of its print with its name line right above
    // it and its rate line below it (past a PKWiU line), both in its print;
    // without them it is no row of it (a stray copy of an item line reads
    // another print's lines as its name and rate). Where its first item broke
    // off the print above, which has no closing line, the lines between may
    // be its own lost head: its name line among them.
    const bool urwanyPowyzej = !wydruki_.empty() && wydruki_.back().Koniec == w.Poczatek && wydruki_.back().Zamkniecie < 0;
    const int odNazwy = urwanyPowyzej ? wydruki_.back().Poczatek : w.Poczatek;
    auto kept = sprzedaz_.begin() + w.PierwszaSprzedaz;
    for (auto it = kept; it != sprzedaz_.end(); ++it) {
        const int j = *it;
        PozycjaNiepelna n{j, j - 1 >= odNazwy && liniaNazwy(m[j - 1]), false};
        const int t = j + 1 < w.Koniec && Holds(m[j + 1], "PKW") ? j + 2 : j + 1;
        n.Stawka = t < w.Koniec && liniaStawkiFaktury(m[t]);
        if (n.Nazwa && n.Stawka) *kept++ = j;
        else niepelne_.push_back(n);
    }
    sprzedaz_.erase(kept, sprzedaz_.end());
}

const Wydruk* WydrukiPliku::RaportDobowy() const {
    for (const Wydruk& w : wydruki_)
        if (w.Rodzaj == RodzajWydruku::RaportDobowy && w.Raport >= 0) return &w;
    return nullptr;
}

int WydrukiPliku::BezZamkniecia(int znacznik) const {
    int n = 0;
    for (const Wydruk& w : wydruki_)
        n += w.ZnacznikDokumentu() == znacznik && w.Zamkniecie < 0 && w.PierwszaSprzedaz < w.OstatniaSprzedaz;
    return n;
}

int WydrukiPliku::Ile(RodzajWydruku rodzaj) const {
    return static_cast<int>(
        std::count_if(wydruki_.begin(), wydruki_.end(), [rodzaj](const Wydruk& w) { return w.Rodzaj == rodzaj; }));
}

bool LiniaStawkiParagonu(std::string_view l) {
    return l.size() > 4 && l.rfind("PTU ", 0) == 0 && (IsDigit(l[4]) || l[4] == 'z');
}

char LiteraStawkiParagonu(std::string_view l) {
    if (!LiniaStawkiParagonu(l)) return 0;
    std::size_t p = 4;
    if (l[4] == 'z') {
        if (l.compare(4, 4, "zw. ") != 0) return 0;
        p = 8;
    } else {
        while (p < l.size() && (IsDigit(l[p]) || l[p] == ',')) ++p;
        if (l.compare(p, 2, "% ") != 0) return 0;
        p += 2;
    }
    if (p >= l.size() || l[p] < 'A' || l[p] > 'G' || (p + 1 < l.size() && l[p + 1] != ' ')) return 0;
    return l.find("PTU", p) == std::string_view::npos ? l[p] : 0;
}

std::string DataNaPoczatku(std::string_view l) {
    return FormaDaty(l) ? std::string(l.substr(0, 10)) : std::string();
}

std::string DataNaKoncu(std::string_view l) {
    return l.size() >= 10 && FormaDaty(l.substr(l.size() - 10)) ? std::string(l.substr(l.size() - 10)) : std::string();
}

std::string DataFaktury(const TLines& m, const Wydruk& w, const std::vector<int>& sprzedaz) {
    int koniec = w.KoniecPozycji >= 0 ? w.KoniecPozycji : w.Koniec;
    if (w.PierwszaSprzedaz < w.OstatniaSprzedaz) koniec = sprzedaz[static_cast<std::size_t>(w.PierwszaSprzedaz)];
    for (int j = w.Poczatek; j < koniec; ++j)
        if (std::string d = DataNaKoncu(m[j]); !d.empty()) return d;
    return {};
}

}  // namespace kw
