// The split of a report file into prints.
//
// The rule. A print's lines come in one order: its first line and title, its
// head, its sale lines and their discounts, then its item-end line, a
// cancelled receipt's dash line and cancel word, its tax summary, its sum, its
// closing line and its trailer. So a line that can only come earlier in a
// print than what the print already holds begins another print. Each kind of
// line (`Linia`) names in `poczatekPonizej` what it never stands below
// (`Trzyma`): that table is the rule. A sale or item-end line of another kind
// than the print's (its title, sale or item-end lines tell it; a non-fiscal
// print's or the daily report's title fits neither kind) begins another print
// by the same table (`innegoRodzaju`).
//
// The exceptions, each decided where its name stands:
// - `Linia::Poczatek`: a print's first line (marker 1) begins one always.
// - `Linia::Tytul`: a title begins a print whose first line was lost, but the
//   title right below its print's first line and a non-fiscal print's lower
//   title are the print's own (`tytulWlasny`).
// - `Linia::Koniec`: a marker-6 line ends a print and belongs to none; every
//   line below it begins a print.
// - `obcaStopce`: below its closing line a print holds its trailer only: the
//   unique number, the control number (one word) right below it, and blank
//   lines; any other unmarked line, or a second one of them, begins another print.
// - `sprzedazRaportu`: a daily report keeps the sale and item-end lines among
//   its own lines down to its closing line: they are no sale.
// - `Linia::StartRaportu`: a daily report's start line followed by its
//   report-number line begins another print among a document's lines;
//   without it (`Linia::KopiaStartu`) it begins none there, and starts the
//   report only below the report's title (`startRaportu`).
// - `bezAnulowanych`: where the day has no cancelled receipt left to account
//   for, a dash line below sale lines is no cancelled receipt's: it neither
//   ends nor tells one.
// A print's kind is decided in `rozpoznaj` (a table of what its lines hold),
// one that lost its item-end line in `bezKoncaPozycji` (a table of what stands
// below its sale lines), with these exceptions:
// - `przerwany`: sale lines broken off by the other kind's sale or item-end
//   line tell no cancelled receipt by their dash line: it may be the other
//   print's lost head.
// - `urwanyNaKoncu`: receipt sale lines with nothing of their print below them
//   at the file's end are an interrupted copy's receipt.
// - `podCudzaSuma`: sale lines strayed below another print's sum, with nothing
//   of their own print but them, take no closing line.
// - `nieustalonyParagonem`: where the day's count of cancelled receipts
//   settles them, the prints of unknown kind are receipts.
// The day's count decides in `rozlicz`, after a first walk in which a dash
// line alone told a cancelled receipt or ended sale lines, or a print told
// neither kind; the file is then walked again with `bezAnulowanych` or
// `nieustalonyParagonem` as it says.
// Past the split, an invoice's item lines without their name and rate lines
// are no rows (`odlaczNiepelne`), and a print whose closing line names another
// report than the file's daily report is that report's (`oznaczObce`).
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

// A line as the split reads it: its marker or, unmarked, its role.
enum class Linia : unsigned char {
    // marked
    Poczatek, SprzedazParagonu, SprzedazFaktury, KoniecParagonu, KoniecFaktury, StartRaportu, KopiaStartu,
    Zamkniecie, Koniec, Rabat, Znaczona,
    // unmarked
    Tytul, Anulowanie, Suma, Podsumowanie, Kreska, Zwykla,
};

Linia liniaWydruku(const TLines& m, int j, int doWylacznie, std::string_view l, char& tytul) {
    switch (ZnacznikWydruku(l)) {
    case ZnacznikBrak:
        switch (RolaLiniiWydruku(l, tytul)) {
        case Rola::Tytul: return Linia::Tytul;
        case Rola::Anulowanie: return Linia::Anulowanie;
        case Rola::Suma: return Linia::Suma;
        case Rola::Podsumowanie: return Linia::Podsumowanie;
        case Rola::Kreska: return Linia::Kreska;
        case Rola::Zwykla: return Linia::Zwykla;
        }
        return Linia::Zwykla;
    case ZnacznikPoczatekWydruku: return Linia::Poczatek;
    case ZnacznikPozycjaParagonu: return Linia::SprzedazParagonu;
    case ZnacznikPozycjaFaktury: return Linia::SprzedazFaktury;
    case ZnacznikKoniecPozycjiParagonu: return Linia::KoniecParagonu;
    case ZnacznikKoniecPozycjiFaktury: return Linia::KoniecFaktury;
    case ZnacznikRaportDobowy:
        // A daily report's start line is followed by its report-number line.
        return j + 1 < doWylacznie && Holds(m[j + 1], "Nr rap") ? Linia::StartRaportu : Linia::KopiaStartu;
    case ZnacznikZamkniecieDokumentu: return Linia::Zamkniecie;
    case ZnacznikKoniecWydruku: return Linia::Koniec;
    case ZnacznikRabat: return Linia::Rabat;
    default: return Linia::Znaczona;
    }
}

bool nieoznaczona(Linia k) { return k >= Linia::Tytul; }
bool sprzedazy(Linia k) { return k == Linia::SprzedazParagonu || k == Linia::SprzedazFaktury; }
bool pozycji(Linia k) { return sprzedazy(k) || k == Linia::KoniecParagonu || k == Linia::KoniecFaktury; }

// What a print's lines have shown so far. Its first sale line and its first
// item-end line tell their kind; a dash line and a tax summary count only
// below its sale lines.
enum Trzyma : unsigned {
    SprzedazParagonu = 1u << 0, SprzedazFaktury = 1u << 1,
    KoniecParagonu = 1u << 2, KoniecFaktury = 1u << 3,
    TytulParagonu = 1u << 4, TytulFaktury = 1u << 5, TytulNiefiskalny = 1u << 6, TytulRaportu = 1u << 7,
    DolnyTytul = 1u << 8,              // a non-fiscal print's lower title
    Kreska = 1u << 9,                  // an unmarked dash line below its sale lines
    Podsumowanie = 1u << 10,           // a tax-summary line below its sale lines
    PodsumowanieParagonu = 1u << 11,   // a receipt's own (its rate before its letter)
    Anulowanie = 1u << 12, Suma = 1u << 13, Zamkniecie = 1u << 14,
    Raport = 1u << 15,                 // the daily report's start
    Kontrolna = 1u << 16,              // a control-number line below its closing line

    Sprzedaz = SprzedazParagonu | SprzedazFaktury,
    KoniecPozycji = KoniecParagonu | KoniecFaktury,
    Tytul = TytulParagonu | TytulFaktury | TytulNiefiskalny | TytulRaportu,
    Paragonu = SprzedazParagonu | KoniecParagonu | TytulParagonu,
    Faktury = SprzedazFaktury | KoniecFaktury | TytulFaktury,
    NieParagonu = Faktury | TytulNiefiskalny | TytulRaportu,
    NieFaktury = Paragonu | TytulNiefiskalny | TytulRaportu,
    // A receipt's, an invoice's or a non-fiscal print's own lines.
    Dokumentu = Paragonu | Faktury | Anulowanie | TytulNiefiskalny,
};

Trzyma tytulem(char t) {
    switch (t) {
    case 'P': return TytulParagonu;
    case 'F': return TytulFaktury;
    case '#': return TytulNiefiskalny;
    default: return TytulRaportu;
    }
}

// What a sale or item-end line does not fit: the other kind's lines, a
// non-fiscal print's or the daily report's title.
constexpr unsigned innegoRodzaju(Linia k) {
    return k == Linia::SprzedazParagonu || k == Linia::KoniecParagonu ? NieParagonu : NieFaktury;
}

// The rule: a line of each kind begins another print where the print already
// holds any of these, as it can only come earlier than they do.
constexpr unsigned poczatekPonizej(Linia k) {
    constexpr unsigned dalej = Anulowanie | Suma | Zamkniecie;
    switch (k) {
    case Linia::SprzedazParagonu: return KoniecPozycji | Kreska | Podsumowanie | dalej | innegoRodzaju(k);
    case Linia::SprzedazFaktury: return KoniecPozycji | Kreska | dalej | innegoRodzaju(k);
    case Linia::KoniecParagonu:
    case Linia::KoniecFaktury: return KoniecPozycji | dalej | innegoRodzaju(k);
    case Linia::Anulowanie: return KoniecPozycji | dalej;
    case Linia::Suma:
    case Linia::Podsumowanie: return Suma | Zamkniecie;
    case Linia::StartRaportu: return Raport | Zamkniecie | Dokumentu;
    case Linia::KopiaStartu: return Raport | Zamkniecie;
    default: return Zamkniecie;   // a closing line, a discount, any other line (below its closing line: its trailer)
    }
}

// The lines a device prints below a closing line: the unique number ("ABC
// 12345678"), the control number right below it (one word), and blank lines;
// any other line is none of them.
enum class Stopka : unsigned char { Pusta, Numer, Kontrolna, Inna };

Stopka liniaStopki(std::string_view l) {
    const std::size_t a = PoSpacjach(l);
    if (a == l.size()) return Stopka::Pusta;
    const std::string_view t = l.substr(a);
    bool numer = t.size() >= 12 && t[3] == ' ';
    for (std::size_t i = 0; i < 3 && numer; ++i) numer = t[i] >= 'A' && t[i] <= 'Z';
    for (std::size_t i = 4; i < 12 && numer; ++i) numer = IsDigit(t[i]);
    if (numer && PoSpacjach(l, a + 12) == l.size()) return Stopka::Numer;
    // One word: blanks only from its first blank on.
    const std::size_t b = l.find(' ', a);
    return b == std::string_view::npos || PoSpacjach(l, b) == l.size() ? Stopka::Kontrolna : Stopka::Inna;
}

// How a walk reads its prints: what the day's count of cancelled receipts settled.
struct Ustalenia {
    bool bezAnulowanych = false;         // a dash line below sale lines is no cancelled receipt's
    bool nieustalonyParagonem = false;   // every print of receipt sale lines of unknown kind is a receipt
};

// The print being split, with what its lines have shown so far.
struct Biezacy {
    Wydruk w;
    Ustalenia u;
    unsigned trzyma = 0;
    int poSprzedazy = -1;    // the first line below its last sale line that is no discount
    int numerStopki = -1;    // its unique-number line below its closing line
    bool przerwany = false;  // ended by the other kind's sale or item-end line
    // It began at a sale line below the print above's sum, which had no
    // closing line: a closing line below may be that print's.
    bool podCudzaSuma = false;

    bool ma(unsigned t) const { return (trzyma & t) != 0; }
    // An unmarked line below its closing line: read as a trailer line (liniaStopki).
    bool naStopce(Linia k) const { return ma(Zamkniecie) && nieoznaczona(k); }

    // Whether line j (of kind k, not its first line, title or marker-6 line)
    // begins another print: the rule, but for its trailer and a daily
    // report's own sale lines.
    bool obca(Linia k, Stopka s, int j) const {
        if (naStopce(k)) return obcaStopce(k, s, j);
        if (sprzedazRaportu(k)) return ma(Zamkniecie);
        return ma(poczatekPonizej(k));
    }

    // Below its closing line a print holds only its trailer: the unique
    // number, the control number (one word) right below it, and blank lines.
    bool obcaStopce(Linia k, Stopka s, int j) const {
        switch (s) {
        case Stopka::Pusta: return false;
        case Stopka::Numer: return numerStopki >= 0;
        case Stopka::Kontrolna: return ma(Kontrolna) || numerStopki != j - 1 || k != Linia::Zwykla;
        case Stopka::Inna: return true;
        }
        return true;
    }

    // Below its start line a daily report holds the sale and item-end lines
    // among its own: they begin no print.
    bool sprzedazRaportu(Linia k) const { return pozycji(k) && ma(Raport); }

    // The title right below its print's first line, and a non-fiscal print's
    // lower title, belong to the print; any other begins one.
    bool tytulWlasny(char t, int j) {
        if (!ma(Tytul) && w.Pierwsza && w.Poczatek == j - 1) {
            trzyma |= tytulem(t);
            return true;
        }
        if (t == '#' && ma(TytulNiefiskalny) && !ma(DolnyTytul | Zamkniecie)) {
            trzyma |= DolnyTytul;
            return true;
        }
        return false;
    }

    // A daily report's start line starts the report when followed by its
    // report-number line, or, without it, below the report's title with
    // nothing of a document above it (a copy among a document's lines starts none).
    bool startRaportu(Linia k) const {
        if (ma(Raport)) return false;
        return k == Linia::StartRaportu || (k == Linia::KopiaStartu && !ma(Dokumentu) && ma(TytulRaportu));
    }

    // Notes what line j (of kind k) shows: a sale line joins `linieSprzedazy`.
    void zapisz(Linia k, Stopka s, std::string_view l, int j, std::vector<int>& linieSprzedazy) {
        if (naStopce(k)) {
            if (s == Stopka::Numer) numerStopki = j;
            if (s == Stopka::Kontrolna) trzyma |= Kontrolna;
            return;
        }
        if (sprzedazy(k)) {
            linieSprzedazy.push_back(j);
            if (!ma(Sprzedaz)) trzyma |= k == Linia::SprzedazParagonu ? SprzedazParagonu : SprzedazFaktury;
            poSprzedazy = -1;
            return;
        }
        if (ma(Sprzedaz) && poSprzedazy < 0 && k != Linia::Rabat) poSprzedazy = j;
        switch (k) {
        case Linia::KoniecParagonu:
        case Linia::KoniecFaktury:
            if (ma(KoniecPozycji)) break;
            trzyma |= k == Linia::KoniecParagonu ? KoniecParagonu : KoniecFaktury;
            w.KoniecPozycji = j;
            break;
        case Linia::Zamkniecie:
            trzyma |= Zamkniecie;
            w.Zamkniecie = j;
            break;
        case Linia::StartRaportu:
        case Linia::KopiaStartu:
            if (!startRaportu(k)) break;
            trzyma |= Raport;
            w.Raport = j;
            break;
        case Linia::Anulowanie: trzyma |= Anulowanie; break;
        case Linia::Suma:
            trzyma |= Suma;
            w.Suma = j;
            break;
        case Linia::Podsumowanie:
            if (ma(Sprzedaz)) trzyma |= LiniaStawkiParagonu(l) ? Podsumowanie | PodsumowanieParagonu : Podsumowanie;
            break;
        case Linia::Kreska:
            if (ma(Sprzedaz) && !u.bezAnulowanych) trzyma |= Kreska;
            break;
        default: break;
        }
    }

    // Its kind, told by its own lines: the first row they fit.
    //   its lines hold                                    its kind
    //   the daily report's start line                     daily report
    //   a receipt's line and the cancel word              cancelled receipt
    //   a receipt's or invoice's item-end line            receipt, invoice
    //   their sale lines, their item-end line lost        bezKoncaPozycji
    //   other lines of a receipt or invoice only          none
    //   a non-fiscal print's title                        non-fiscal print
    //   the daily report's title (its start line lost)    daily report
    //   none of these                                     none
    // A daily report's print holds no sale.
    RodzajWydruku rozpoznaj(bool naKoncuPliku) {
        using R = RodzajWydruku;
        if (ma(Raport)) return R::RaportDobowy;
        if (ma(Paragonu) && ma(Anulowanie)) return R::Anulowany;
        if (ma(Paragonu | Faktury) && ma(KoniecPozycji)) return ma(Paragonu) ? R::Paragon : R::Faktura;
        if (ma(Paragonu | Faktury) && ma(Sprzedaz)) return bezKoncaPozycji(naKoncuPliku);
        if (ma(Paragonu | Faktury)) return R::Inny;
        if (ma(TytulNiefiskalny)) return R::Niefiskalny;
        if (ma(TytulRaportu)) return R::RaportDobowy;
        return R::Inny;
    }

    // A receipt or invoice that lost its item-end line, which stood below its
    // last sale line and its discount. An invoice is one; a receipt is told by
    // what stands below its sale lines, as a cancelled receipt has no item-end
    // line and no tax summary but an unmarked dash line, and a receipt a tax
    // summary (its rate before its letter) and no such dash line:
    //   dash line  receipt's tax summary  its kind
    //   yes        no                     cancelled, told by its dash line alone;
    //                                     unknown where the other kind's lines
    //                                     broke it off (przerwany): the dash line
    //                                     may be their head's
    //   no         yes                    receipt
    //   yes        yes                    unknown
    //   no         no                     unknown (its sum and closing line are
    //                                     both kinds'); a receipt where nothing of
    //                                     its print stands below its sale lines
    //                                     at the file's end (urwanyNaKoncu)
    // Where the day's count settled them (nieustalonyParagonem), the unknown
    // ones are receipts.
    RodzajWydruku bezKoncaPozycji(bool naKoncuPliku) {
        using R = RodzajWydruku;
        R r = R::Faktura;
        if (ma(Paragonu)) {
            const bool kreska = ma(Kreska), podsumowanie = ma(PodsumowanieParagonu);
            if (kreska && !podsumowanie) r = przerwany ? R::Nieustalony : R::Anulowany;
            else if (podsumowanie && !kreska) r = R::Paragon;
            else if (kreska) r = R::Nieustalony;
            else r = urwanyNaKoncu(naKoncuPliku) ? R::Paragon : R::Nieustalony;
            if (r == R::Nieustalony && u.nieustalonyParagonem) r = R::Paragon;
        }
        if (r == R::Paragon || r == R::Faktura) w.KoniecPozycji = poSprzedazy >= 0 ? poSprzedazy : w.Koniec;
        // Sale lines strayed below another print's sum, with nothing of
        // their own print but them: the closing line below is no more
        // theirs than that print's, so neither has a number.
        if (podCudzaSuma && !w.Pierwsza && !ma(Tytul | Suma)) w.Zamkniecie = -1;
        return r;
    }

    // Cut right below its sale lines at the file's end: no dash line, tax
    // summary, sum or closing line below them.
    bool urwanyNaKoncu(bool naKoncuPliku) const {
        return naKoncuPliku && !ma(Kreska | Podsumowanie | Suma | Zamkniecie);
    }

    // Line k begins the next print: whether it is the other kind's sale or
    // item-end line that breaks off this one's sale lines (przerwany).
    bool przerwanyPrzez(Linia k) const {
        return pozycji(k) && ma(Sprzedaz) && !ma(Zamkniecie) && ma(innegoRodzaju(k));
    }
    // Whether it is a sale line below this one's sum, which has no closing
    // line (podCudzaSuma of the next).
    bool sprzedazPodSuma(Linia k) const { return sprzedazy(k) && ma(Suma) && !ma(Zamkniecie); }

    // Told a cancelled receipt by its dash line alone.
    bool zKreski() const { return w.Rodzaj == RodzajWydruku::Anulowany && !ma(Anulowanie); }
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

// The four digits of a closing line's report number (RaportZamkniecia).
std::string_view raportZamkniecia(std::string_view l) {
    const std::size_t p = l.find('/');
    if (p == std::string_view::npos || p + 5 > l.size()) return {};
    const std::string_view r = l.substr(p + 1, 4);
    for (const char c : r)
        if (!IsDigit(c)) return {};
    return r;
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
        const std::string_view r = raportZamkniecia(m[w.Zamkniecie]);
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

std::string RaportZamkniecia(std::string_view l) { return std::string(raportZamkniecia(l)); }

int WydrukiPliku::liniaAnulowanych(const TLines& m) const {
    const auto pierwsza = [&m](int od, int doWylacznie) {
        for (int j = od; j < doWylacznie; ++j)
            if (Holds(m[j], "ANULOWANYCH")) return j;
        return -1;
    };
    for (const Wydruk& w : wydruki_) {
        if (w.Rodzaj != RodzajWydruku::RaportDobowy) continue;
        const int j = pierwsza(w.Raport >= 0 ? w.Raport : w.Poczatek, std::min(w.KoniecStopki(), m.Count()));
        if (j >= 0) return j;
    }
    if (wydruki_.empty()) return -1;
    const int koniec = std::min(wydruki_.back().Koniec, m.Count());
    const int j = pierwsza(wydruki_.front().Poczatek, koniec);
    return j >= 0 && pierwsza(j + 1, koniec) < 0 ? j : -1;
}

WydrukiPliku::Rozliczenie WydrukiPliku::rozlicz(const TLines& m, const Przebieg& p) {
    const int j = liniaAnulowanych(m);
    if (j < 0) return Rozliczenie::Brak;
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
    const Ustalenia u{rozliczenie == Rozliczenie::BezAnulowanych, rozliczenie != Rozliczenie::Brak};
    Biezacy b;
    bool otwarty = false;   // false above the first print and below a marker-6 line
    const int pierwszy = PoczatekWydrukow(m, od, doWylacznie);   // above it: the file's header
    const auto zamknij = [&](int koniec) {
        if (!otwarty) return;
        otwarty = false;
        b.w.Koniec = koniec;
        if (b.ma(Trzyma::SprzedazFaktury)) odlaczNiepelne(m, b.w);
        b.w.OstatniaSprzedaz = static_cast<int>(sprzedaz_.size());
        b.w.Rodzaj = b.rozpoznaj(koniec == doWylacznie);
        p.niepewny = p.niepewny || b.zKreski() || b.w.Rodzaj == RodzajWydruku::Nieustalony;
        const auto dodajSume = [&](std::optional<std::int64_t>& suma) {
            const auto s = b.w.Suma >= 0 ? KwotaNaKoncu(m[b.w.Suma]) : std::nullopt;
            suma = suma && s ? std::optional<std::int64_t>(*suma + *s) : std::optional<std::int64_t>();
        };
        if (b.zKreski()) {
            p.wgKreski.push_back(wydruki_.size());
            dodajSume(p.sumaWgKreski);
        } else if (b.w.Rodzaj == RodzajWydruku::Anulowany) {
            ++p.zeSlowem;
            dodajSume(p.sumaZeSlowem);
        } else if (b.ma(Trzyma::Anulowanie)) {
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
        char tytul = 0;
        const Linia k = liniaWydruku(m, j, doWylacznie, l, tytul);
        bool nowy;
        // A trailer line is read once, for the print it may end and for its note.
        Stopka s = Stopka::Inna;
        if (k == Linia::Koniec) {
            zamknij(j);
            continue;
        } else if (k == Linia::Tytul) {
            if (otwarty && b.tytulWlasny(tytul, j)) continue;
            nowy = true;
        } else {
            if (otwarty && b.naStopce(k)) s = liniaStopki(l);
            nowy = k == Linia::Poczatek || !otwarty || b.obca(k, s, j);
        }
        if (nowy) {
            const bool podCudzaSuma = otwarty && b.sprzedazPodSuma(k);
            b.przerwany = otwarty && b.przerwanyPrzez(k);
            // Sale lines that a dash line alone ended: the day's count decides.
            p.niepewny = p.niepewny || (otwarty && sprzedazy(k) && b.ma(Trzyma::Kreska));
            zamknij(j);
            b = Biezacy{};
            b.u = u;
            b.podCudzaSuma = podCudzaSuma;
            b.w.Poczatek = j;
            // Its first line, or one that lost its marker but begins with its date.
            b.w.Pierwsza = k == Linia::Poczatek || (k == Linia::Zwykla && FormaDaty(l));
            b.w.PierwszaSprzedaz = static_cast<int>(sprzedaz_.size());
            if (k == Linia::Tytul) b.trzyma = tytulem(tytul);
            otwarty = true;
        }
        b.zapisz(k, s, l, j, sprzedaz_);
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

const Wydruk* WydrukiPliku::RaportDnia() const {
    if (const Wydruk* w = RaportDobowy()) return w;
    if (Ile(RodzajWydruku::RaportDobowy) != 1) return nullptr;
    return &*std::find_if(wydruki_.begin(), wydruki_.end(),
                          [](const Wydruk& w) { return w.Rodzaj == RodzajWydruku::RaportDobowy; });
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
