// Random single edits of one report file of generated cards, each damaged
// copy against the whole one through the search and browsing windows:
// (a) every search row with a document number is a row of the whole copy,
// under its group's date, unless the edit moved a sale line into another
// print with no print boundary between it and that print's closing line;
// (b) every row of the whole copy whose lines survived is still found, or the
// window says rows were left out; (c) browsing offers only receipts and
// invoices present in the damaged file and shows each print alone;
// (d) no sale of a cancelled receipt is shown or counted.
// A failure names the edit (card, file, kind, lines) so the shape can join
// the seam table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../sales/search_fixture.h"
#include "cardgen/prng.h"
#include "core/lines.h"
#include "reader/report_files.h"
#include "sales/browse_window.h"

namespace {

using Linie = std::vector<std::string>;
using K = cardgen::DocKind;

const std::string Sep(47, ' ');
const std::string Anulowany = "A N U L O W A N Y";
const std::string NicNieZnaleziono = " --- Brak sprzedaży według wybranych kryteriów --- ";

// --- the edits ------------------------------------------------------------------------------

enum class Rodzaj { Usuniecie, Powtorzenie, Zamiana, Uciecie, Nadpisanie };

const char* NazwaRodzaju(Rodzaj r) {
    switch (r) {
    case Rodzaj::Usuniecie: return "delete";
    case Rodzaj::Powtorzenie: return "duplicate";
    case Rodzaj::Zamiana: return "swap";
    case Rodzaj::Uciecie: return "cut";
    case Rodzaj::Nadpisanie: return "overwrite";
    }
    return "?";
}

// One edit of a file's lines (indexes from 0): a run of `ile` lines from `od`
// deleted or repeated after itself; swapped with the `drugi` lines after it;
// the file kept to its first `od` lines; line `od` replaced by line `drugi`.
struct Edycja {
    Rodzaj rodzaj = Rodzaj::Usuniecie;
    int od = 0, ile = 0, drugi = 0;

    // Line numbers from 1, as an editor shows them.
    std::string Opis() const {
        std::ostringstream s;
        s << NazwaRodzaju(rodzaj);
        switch (rodzaj) {
        case Rodzaj::Usuniecie:
        case Rodzaj::Powtorzenie: s << " lines " << od + 1 << "-" << od + ile; break;
        case Rodzaj::Zamiana:
            s << " lines " << od + 1 << "-" << od + ile << " with " << od + ile + 1 << "-" << od + ile + drugi;
            break;
        case Rodzaj::Uciecie: s << " after line " << od; break;
        case Rodzaj::Nadpisanie: s << " line " << od + 1 << " with line " << drugi + 1; break;
        }
        return s.str();
    }
};

Edycja Losuj(cardgen::Prng& g, int n) {
    Edycja e;
    e.rodzaj = static_cast<Rodzaj>(g.Draw(0, 4));
    e.ile = g.Draw(1, std::min(15, n - 1));
    switch (e.rodzaj) {
    case Rodzaj::Usuniecie:
    case Rodzaj::Powtorzenie: e.od = g.Draw(0, n - e.ile); break;
    case Rodzaj::Zamiana:
        e.drugi = g.Draw(1, std::min(15, n - e.ile));
        e.od = g.Draw(0, n - e.ile - e.drugi);
        break;
    case Rodzaj::Uciecie: e.od = g.Draw(1, n - 1); break;
    case Rodzaj::Nadpisanie:
        e.od = g.Draw(0, n - 1);
        do e.drugi = g.Draw(0, n - 1);
        while (e.drugi == e.od);
        break;
    }
    return e;
}

// A damaged file's lines and, for each, the whole file's line it came from.
struct Uszkodzony {
    Linie linie;
    std::vector<int> zrodlo;
    void dodaj(const Linie& cala, int i) {
        linie.push_back(cala[static_cast<std::size_t>(i)]);
        zrodlo.push_back(i);
    }
};

Uszkodzony Zastosuj(const Linie& l, const Edycja& e) {
    Uszkodzony u;
    const int n = static_cast<int>(l.size());
    for (int i = 0; i < n; ++i) {
        switch (e.rodzaj) {
        case Rodzaj::Usuniecie:
            if (i < e.od || i >= e.od + e.ile) u.dodaj(l, i);
            break;
        case Rodzaj::Powtorzenie:
            u.dodaj(l, i);
            if (i == e.od + e.ile - 1)
                for (int k = e.od; k <= i; ++k) u.dodaj(l, k);
            break;
        case Rodzaj::Zamiana:
            if (i == e.od) {
                for (int k = e.od + e.ile; k < e.od + e.ile + e.drugi; ++k) u.dodaj(l, k);
                for (int k = e.od; k < e.od + e.ile; ++k) u.dodaj(l, k);
                i = e.od + e.ile + e.drugi - 1;
            } else {
                u.dodaj(l, i);
            }
            break;
        case Rodzaj::Uciecie:
            if (i < e.od) u.dodaj(l, i);
            break;
        case Rodzaj::Nadpisanie: u.dodaj(l, i == e.od ? e.drugi : i); break;
        }
    }
    return u;
}

// --- what the windows show ---------------------------------------------------------------------

// A table line of a found sale: time, number, name, rate, quantity, price,
// value, currency, under its group's "Data: ..." line. A name or rate read
// from a damaged line may be longer than its column, a currency may be
// missing: the fields after the name are read from the end.
struct Wiersz {
    std::string grupa, tekst;
    std::string czas, numer, nazwa, stawka, wartosc;
    char litera = 0;

    Wiersz(std::string g, std::string t) : grupa(std::move(g)), tekst(std::move(t)) {
        czas = tekst.substr(2, 8);
        numer = plat::Trim(tekst.substr(12, 8));
        std::string_view v(tekst);
        if (v.ends_with(" STORNO")) v.remove_suffix(7);
        const auto bez = [&v] {
            while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
        };
        const auto ostatnie = [&v, &bez] {
            bez();
            const std::size_t k = v.find_last_of(' ') + 1;
            const std::string s(v.substr(k));
            v.remove_suffix(v.size() - k);
            return s;
        };
        // the currency (none where it was not read), the value, the price and the quantity
        bez();
        if (!v.empty() && !std::isdigit(static_cast<unsigned char>(v.back()))) ostatnie();
        wartosc = ostatnie();
        ostatnie();
        ostatnie();
        bez();
        for (std::size_t i = v.size(); i-- > 23;)
            if (i + 2 < v.size() && v.substr(i, 2) == "  " && v[i + 2] >= 'A' && v[i + 2] <= 'G' &&
                (i + 3 == v.size() || v[i + 3] == ' ')) {
                litera = v[i + 2];
                nazwa = plat::Trim(std::string(v.substr(23, i - 23)));
                stawka = plat::Trim(std::string(v.substr(i + 3)));
                break;
            }
    }
    std::string ogon() const { return nazwa + "|" + litera + "|" + wartosc; }
    // What must hold of a row: its group, time, number, name, letter and value
    // (the rate text, quantity and price may come from a damaged footer).
    std::string klucz() const { return grupa + "|" + czas + "|" + numer + "|" + ogon(); }
    bool operator<(const Wiersz& o) const { return klucz() < o.klucz(); }
};

bool Uwaga(const std::string& l) { return l.rfind(" --- ", 0) == 0 && l != NicNieZnaleziono; }

struct Wyszukanie {
    std::vector<Wiersz> wiersze;
    Linie lista;
    std::map<std::string, std::string> kopie;   // list item: what its click shows
    bool uwagaTabeli = false, uwagaListy = false;
};

struct Przegladanie {
    Linie naglowek, zakresParagonow, zakresFaktur, raport;
    std::vector<Linie> paragony, faktury;   // blocks of "Pokaż" over the whole range
};

struct Widok {
    std::map<std::string, Wyszukanie> szukania;   // "letter A", "rate 23", ...
    Przegladanie przegladanie;
    std::size_t dialogi = 0;
};

Linie Wiersze(const std::string& tekst) {
    Linie v;
    for (std::size_t a = 0, b; a < tekst.size(); a = b + 2) {
        b = tekst.find("\r\n", a);
        if (b == std::string::npos) b = tekst.size();
        v.push_back(tekst.substr(a, b - a));
    }
    return v;
}

Linie Memo(const plat::TLines& m) {
    Linie v;
    for (int i = 0; i < m.Count(); ++i) v.emplace_back(m[i]);
    return v;
}

// A number's text as an integer; -1 when it is none.
int Liczba(const std::string& s, int brak = -1) { return plat::TryStrToInt(s).value_or(brak); }

int Znacznik(const std::string& l) { return kw::PokazZnacznikLinijki(l); }

// Blocks of a browsing display after its header, each ended by the separator.
std::vector<Linie> Bloki(const Linie& m, std::size_t naglowek) {
    std::vector<Linie> v(1);
    for (std::size_t i = naglowek; i < m.size(); ++i) {
        if (m[i] == Sep) v.emplace_back();
        else v.back().push_back(m[i]);
    }
    v.pop_back();
    return v;
}

// The number on a block's closing line.
std::string NumerBloku(const Linie& b) {
    for (const auto& l : b)
        if (Znacznik(l) == kw::ZnacznikZamkniecieDokumentu) return plat::Trim(l.substr(0, l.find('/')));
    return "";
}

// --- one card, its windows reused from copy to copy ----------------------------------------------

struct LosoweUszkodzenia : kwsearch::OknoWyszukiwania {
    std::unique_ptr<kw::TPrzegladanieSprzedazy> b;
    std::string karta;   // "standard seed 1"
    std::map<int, Widok> wzorce;   // of whole reports
    std::vector<std::string> bledy;
    int kopii = 0;

    void Karta(const std::string& preset, std::uint64_t ziarno) {
        cardgen::Options o = cardgen::Preset(preset);
        o.seed = ziarno;
        o.keepDocuments = true;
        karta = preset + " seed " + std::to_string(ziarno);
        w.reset();
        b.reset();
        wzorce.clear();
        Otworz(o);
        b = std::make_unique<kw::TPrzegladanieSprzedazy>();
        b->Show();
    }

    std::string Sciezka(int nr) const { return plat::fs::Join(t.outputFolder, t.report(nr).path); }

    // One search of the report's day: the table, the list and each listed document's copy.
    Wyszukanie Szukaj1(int tryb, int litera, const std::string& stawka, bool kopie) {
        Wyszukanie s;
        Szukaj(tryb, "", litera, stawka, false);
        std::string grupa;
        const plat::TLines& m = w->Memo1.Lines;
        for (int i = 3; i < m.Count(); ++i) {
            const std::string l(m[i]);
            if (l.rfind("Data: ", 0) == 0) grupa = l;
            s.uwagaTabeli |= Uwaga(l);
            const bool czas = l.size() >= 108 && l[4] == ':' && l[7] == ':';
            const bool bezCzasu = l.size() >= 108 && l.find_first_not_of(' ') == 23;
            if (czas || bezCzasu) s.wiersze.push_back({grupa, l});
        }
        Szukaj(tryb, "", litera, stawka, true);
        for (const auto& l : Memo(w->Memo1.Lines)) s.uwagaListy |= Uwaga(l);
        s.lista = w->ListBox_Paragony.Items().Items();
        for (int i = 0; kopie && i < w->ListBox_Paragony.Count(); ++i) {
            w->ListBox_Paragony.Choose(i);
            s.kopie[s.lista[static_cast<std::size_t>(i)]] = w->Memo1.Lines.Text();
        }
        return s;
    }

    Przegladanie Przegladaj(int nr) {
        Przegladanie p;
        kw::TPrzegladanieSprzedazy& o = *b;
        plat::Application.Guard([&] { o.ComboBox1.Choose(o.ComboBox1.IndexOf(plat::IntToStr(nr))); });
        const auto pokaz = [&o] {
            plat::Application.Guard([&o] { o.BitBtn9.Click(); });
            return Memo(o.Memo1.Lines);
        };
        p.zakresParagonow = o.ComboBox2.Items().Items();
        p.zakresFaktur = o.ComboBox4.Items().Items();
        o.CheckBox1.SetChecked(true);
        p.raport = pokaz();
        o.CheckBox1.SetChecked(false);
        for (int i = 0; i < o.MemoNaglowek.Count(); ++i) p.naglowek.emplace_back(o.MemoNaglowek[i]);
        if (!p.zakresFaktur.empty()) {
            o.CheckBox_Faktury.SetChecked(true);
            o.ComboBox4.Choose(0);
            o.ComboBox5.Choose(o.ComboBox5.Count() - 1);
            p.faktury = Bloki(pokaz(), p.naglowek.size());
        }
        o.CheckBox_Paragony.SetChecked(true);
        if (!p.zakresParagonow.empty()) {
            o.ComboBox2.Choose(0);
            o.ComboBox3.Choose(o.ComboBox3.Count() - 1);
            p.paragony = Bloki(pokaz(), p.naglowek.size());
        }
        return p;
    }

    // The searches of every letter and of every rate sold in the report, and browsing.
    Widok Zobacz(int nr) {
        Widok v;
        const std::size_t dialogi = h.dialogs.Log().size();
        const std::string& d = t.report(nr).date;
        const plat::TDateTime dzien = plat::EncodeDate(plat::StrToInt(d.substr(6, 4)), plat::StrToInt(d.substr(3, 2)),
                                                       plat::StrToInt(d.substr(0, 2)));
        w->DateTimePicker1.Choose(dzien);
        w->DateTimePicker2.Choose(dzien);
        for (int litera = 0; litera < 7; ++litera)
            v.szukania["letter " + std::string(1, static_cast<char>('A' + litera))] = Szukaj1(kw::WgSymbolu, litera, "", true);
        std::set<std::string> stawki;
        for (const auto& dok : t.report(nr).documents)
            for (const auto& it : dok.items) stawki.insert(it.rateText);
        for (const auto& s : stawki) v.szukania["rate " + s] = Szukaj1(kw::WgStawki, 0, s, false);
        v.przegladanie = Przegladaj(nr);
        v.dialogi = h.dialogs.Log().size() - dialogi;
        return v;
    }

    const Widok& Wzorzec(int nr) {
        auto it = wzorce.find(nr);
        if (it == wzorce.end()) it = wzorce.emplace(nr, Zobacz(nr)).first;
        return it->second;
    }

    int uszkodzonych = 0;   // copies with a fault
    void Kopie(int ile, std::uint64_t ziarno, int raportow);
    void Sprawdz(int nr, const Linie& cala, const Uszkodzony& u, const std::string& edycja);
};

Linie Czytaj(const std::string& plik) {
    plat::TLines l;
    l.LoadFromFile(plik);
    return Memo(l);
}

void Zapisz(const std::string& plik, const Linie& linie) {
    std::string bajty;
    for (const auto& s : linie) bajty += s + "\r\n";
    ASSERT_TRUE(plat::fs::WriteWholeFile(plik, bajty));
}

// --- the properties ------------------------------------------------------------------------------

using Sprzedaz = std::pair<const cardgen::Document*, const cardgen::Item*>;

bool Tytul(const std::string& l) { return kw::CzyTytulWydruku(l); }
bool Zamykajaca(const std::string& l) { return Znacznik(l) == kw::ZnacznikZamkniecieDokumentu; }
bool Anulujaca(const std::string& l) { return l.find(Anulowany) != std::string::npos; }

// The number on a closing line; -1 when it has none.
int NumerZamkniecia(const std::string& l) {
    const std::size_t k = l.find('/');
    return k == std::string::npos ? -1 : Liczba(plat::Trim(l.substr(0, k)));
}

// The damaged file's lines with what the whole report says of them. A print
// of the damaged file is what lies between print boundaries: first lines,
// titles, closing lines, the daily report's start and the cancel word.
class Plik {
public:
    Plik(const cardgen::Report& r, const Uszkodzony& u) : r_(r), u_(u) {
        for (std::size_t p = 0; p < u.zrodlo.size(); ++p) gdzie_[u.zrodlo[p]].push_back(static_cast<int>(p));
        for (const auto& d : r.documents) {
            for (int l = d.firstLine; l <= d.lastLine; ++l) wlasciciel_[l] = &d;
            for (const auto& it : d.items) {
                sprzedaz_.push_back({&d, &it});
                // the sale line, its name line and its discount line
                pozycje_.insert(it.line);
                if (it.ownLine || d.kind == K::Invoice) pozycje_.insert(it.line - 1);
                if (it.discount != 0) pozycje_.insert(it.line + 1);
            }
        }
    }
    const std::string& Linia(int p) const { return u_.linie[static_cast<std::size_t>(p)]; }
    bool Przetrwala(int linia) const { return gdzie_.count(linia) > 0; }
    const std::vector<int>& Pozycje(int linia) const {
        static const std::vector<int> brak;
        const auto it = gdzie_.find(linia);
        return it == gdzie_.end() ? brak : it->second;
    }
    // A print's lines from its first through its closing line, together and in order.
    bool Caly(const cardgen::Document& d) const {
        for (int p : Pozycje(d.firstLine)) {
            int k = 0;
            while (d.firstLine + k <= d.closingLine && p + k < static_cast<int>(u_.zrodlo.size()) &&
                   u_.zrodlo[static_cast<std::size_t>(p + k)] == d.firstLine + k)
                ++k;
            if (d.firstLine + k > d.closingLine) return true;
        }
        return false;
    }
    // The sales a row may come from: the report's items of its value, and of
    // its letter where the sale line carries it (an invoice item's letter is
    // read from the line after it).
    std::vector<Sprzedaz> Zrodla(const Wiersz& w) const {
        std::vector<Sprzedaz> v;
        for (const auto& s : sprzedaz_)
            if ((s.first->kind == K::Invoice || s.second->letter == w.litera) && s.second->valueText == w.wartosc)
                v.push_back(s);
        return v;
    }
    // The name of the sale line at p stands where it was printed.
    bool Nazwa(const Sprzedaz& s, int p) const {
        if (s.first->kind != K::Invoice && !s.second->ownLine) return true;
        return p > 0 && u_.zrodlo[static_cast<std::size_t>(p - 1)] == s.second->line - 1;
    }

    // A daily report's start line, followed by its report-number line: a copy
    // of the marked line alone among a document's lines starts no print.
    bool StartRaportu(std::size_t i) const {
        return Znacznik(u_.linie[i]) == kw::ZnacznikRaportDobowy && i + 1 < u_.linie.size() &&
               u_.linie[i + 1].find("Nr rap") != std::string::npos;
    }
    // The sale line at p with its name line right above it where the name
    // stands apart, and an invoice item's rate line (below its PKWiU line)
    // right below it: the search reads them there, so a row parted from them
    // is not that item's.
    bool Razem(const Sprzedaz& s, int p) const {
        if (!Nazwa(s, p)) return false;
        if (s.first->kind != K::Invoice) return true;
        for (int k = 1; k <= (s.second->pkw ? 2 : 1); ++k)
            if (p + k >= static_cast<int>(u_.zrodlo.size()) || u_.zrodlo[static_cast<std::size_t>(p + k)] != s.second->line + k)
                return false;
        return true;
    }

    // Where a sale line of `d` at p leads, down to its print's closing line.
    struct Droga {
        int zamkniecie = -1;        // the closing line reached, if any
        bool anulowana = false;     // in a cancelled print: its cancel word or its own dash or sum line first
        bool koniecPozycji = false; // past another print's item-end line, or at its own closing line alone
        bool dobowy = false;        // in the daily report's print
    };
    Droga Dalej(int p, const cardgen::Document& d) const {
        Droga r;
        // Below the daily report's start line the print is the daily report.
        for (std::size_t i = static_cast<std::size_t>(p); i-- > 0;) {
            const std::string& l = u_.linie[i];
            if (Znacznik(l) == kw::ZnacznikRaportDobowy) {
                r.dobowy = true;
                return r;
            }
            if (Zamykajaca(l) || Anulujaca(l) || Tytul(l) || Znacznik(l) == kw::ZnacznikPoczatekWydruku) break;
        }
        bool przedKoncem = false;
        for (std::size_t i = static_cast<std::size_t>(p) + 1; i < u_.linie.size(); ++i) {
            const std::string& l = u_.linie[i];
            if (Zamykajaca(l)) {
                // a cancelled receipt that kept nothing of its own but its closing line is any receipt
                if (d.kind == K::Cancelled && Wlasciciel(u_.zrodlo[i]) == &d) r.koniecPozycji = true;
                r.zamkniecie = static_cast<int>(i);
                return r;
            }
            if (Anulujaca(l)) {
                r.anulowana = true;
                return r;
            }
            const int z = Znacznik(l);
            if (z == kw::ZnacznikPoczatekWydruku || z == kw::ZnacznikRaportDobowy || Tytul(l)) return r;
            const cardgen::Document* w = Wlasciciel(u_.zrodlo[i]);
            const bool koniec = z == kw::ZnacznikKoniecPozycjiParagonu || z == kw::ZnacznikKoniecPozycjiFaktury;
            // a sale line below an item-end line begins another print
            if (przedKoncem && (z == kw::ZnacznikPozycjaParagonu || z == kw::ZnacznikPozycjaFaktury)) return r;
            przedKoncem |= koniec;
            if (d.kind == K::Cancelled && w == &d && !pozycje_.count(u_.zrodlo[i])) r.anulowana = true;
            if (koniec && w != &d) r.koniecPozycji = true;
        }
        return r;
    }
    // The damaged file's prints of a number, as line positions: from the
    // boundary above a closing line of that number down to it, then its trailer.
    std::vector<std::vector<int>> Wydruki(int numer) const {
        std::vector<std::vector<int>> v;
        const auto& l = u_.linie;
        for (std::size_t q = 0; q < l.size(); ++q) {
            if (!Zamykajaca(l[q]) || NumerZamkniecia(l[q]) != numer) continue;
            std::vector<int> w;
            for (std::size_t i = q; i-- > 0;) {
                if (Zamykajaca(l[i]) || StartRaportu(i) || Anulujaca(l[i])) break;
                w.push_back(static_cast<int>(i));
                if (Znacznik(l[i]) == kw::ZnacznikPoczatekWydruku) break;
                if (Tytul(l[i])) {
                    if (i > 0 && Znacznik(l[i - 1]) == kw::ZnacznikPoczatekWydruku) w.push_back(static_cast<int>(i - 1));
                    break;
                }
            }
            w.push_back(static_cast<int>(q));
            // its trailer: the unique number, the control number, a blank line
            for (std::size_t i = q + 1; i < std::min(l.size(), q + 5); ++i) {
                const int z = Znacznik(l[i]);
                if (z == kw::ZnacznikKoniecWydruku || z == kw::ZnacznikPoczatekWydruku || z == kw::ZnacznikRaportDobowy ||
                    Zamykajaca(l[i]) || Tytul(l[i]) || Anulujaca(l[i]))
                    break;
                w.push_back(static_cast<int>(i));
            }
            v.push_back(w);
        }
        return v;
    }
    std::set<std::string> Teksty(const std::vector<std::vector<int>>& wydruki) const {
        std::set<std::string> v;
        for (const auto& w : wydruki)
            for (int i : w) v.insert(u_.linie[static_cast<std::size_t>(i)]);
        return v;
    }
    // A print of the number that is of the kind: a receipt holds a sale line,
    // the receipt title or its item-end line, an invoice the same of its own
    // (a print the edit made of two kinds is either); neither holds a cancelled
    // print's sale lines or cancel word, nor the daily report's start. A
    // cancelled receipt's own dash line ends what lies above it: no print
    // holds sale lines below such a line.
    bool Rodzaju(int numer, bool faktura) const {
        const auto swoje = [faktura](const std::string& l) {
            const int z = Znacznik(l);
            return faktura ? z == kw::ZnacznikPozycjaFaktury || z == kw::ZnacznikKoniecPozycjiFaktury ||
                                 l.find("F A K T U R A") != std::string::npos
                           : z == kw::ZnacznikPozycjaParagonu || z == kw::ZnacznikKoniecPozycjiParagonu ||
                                 l.find("P A R A G O N") != std::string::npos;
        };
        for (auto w : Wydruki(numer)) {
            bool jest = false, obcy = false;
            const int q = *std::find_if(w.begin(), w.end(), [this](int i) {
                return Zamykajaca(u_.linie[static_cast<std::size_t>(i)]);
            });
            std::sort(w.begin(), w.end());
            for (int i : w) {
                if (i > q) continue;
                const std::string& l = u_.linie[static_cast<std::size_t>(i)];
                const cardgen::Document* d = Wlasciciel(u_.zrodlo[static_cast<std::size_t>(i)]);
                if (d && d->kind == K::Cancelled && l.rfind("----------", 0) == 0 && Znacznik(l) == kw::ZnacznikBrak) {
                    jest = obcy = false;
                    continue;
                }
                jest |= swoje(l);
                obcy |= Anulujaca(l) || StartRaportu(static_cast<std::size_t>(i)) || Anulowanej(i);
            }
            if (jest && !obcy) return true;
        }
        return false;
    }
    // A sale line of a cancelled print followed, in the damaged file, by that print's own tail.
    bool Anulowanej(int p) const {
        const cardgen::Document* d = Wlasciciel(u_.zrodlo[static_cast<std::size_t>(p)]);
        return d && d->kind == K::Cancelled && pozycje_.count(u_.zrodlo[static_cast<std::size_t>(p)]) &&
               Dalej(p, *d).anulowana;
    }
    const cardgen::Document* Wlasciciel(int linia) const {
        const auto it = wlasciciel_.find(linia);
        return it == wlasciciel_.end() ? nullptr : it->second;
    }
    const cardgen::Document* Dokument(const std::string& nrDokumentu) const {
        for (const auto& d : r_.documents)
            if ((d.kind == K::Receipt || d.kind == K::Invoice) && d.nrDokumentu == nrDokumentu) return &d;
        return nullptr;
    }
    const cardgen::Document* Wydruk(int numer) const {
        for (const auto& d : r_.documents)
            if (d.printNumber == numer) return &d;
        return nullptr;
    }

private:
    const cardgen::Report& r_;
    const Uszkodzony& u_;
    std::map<int, std::vector<int>> gdzie_;
    std::map<int, const cardgen::Document*> wlasciciel_;
    std::set<int> pozycje_;
    std::vector<Sprzedaz> sprzedaz_;
};

// The item's own lines: its sale line and the name line above it where the name stands apart.
std::vector<int> LinieSprzedazy(const cardgen::Document& d, const cardgen::Item& it) {
    if (d.kind == K::Invoice || it.ownLine) return {it.line - 1, it.line};
    return {it.line};
}

// A document number as the search writes it ("00002", "FV 00002") as an integer.
int NumerDokumentu(std::string n) {
    n = plat::Trim(n);
    if (n.rfind("FV ", 0) == 0) n.erase(0, 3);
    return Liczba(n);
}
int NumerPozycji(const std::string& pozycja) { return NumerDokumentu(pozycja.substr(0, pozycja.find('/'))); }

// The daily report's own lines in the damaged file: from its start line up
// to its title or first line (nothing above when another print's title comes
// first) and down to its closing line and the line after it.
std::set<std::string> Dobowy(const Linie& l) {
    std::set<std::string> v;
    for (std::size_t q = 0; q < l.size(); ++q) {
        if (Znacznik(l[q]) != kw::ZnacznikRaportDobowy) continue;
        std::set<std::string> nad;
        for (std::size_t i = q; i-- > 0;) {
            if (Zamykajaca(l[i]) || Anulujaca(l[i])) break;
            if (Tytul(l[i]) && l[i].find("R A P O R T") == std::string::npos) {
                nad.clear();
                break;
            }
            nad.insert(l[i]);
            if (Znacznik(l[i]) == kw::ZnacznikPoczatekWydruku) break;
            if (Tytul(l[i])) {
                if (i > 0 && Znacznik(l[i - 1]) == kw::ZnacznikPoczatekWydruku) nad.insert(l[i - 1]);
                break;
            }
        }
        v.insert(nad.begin(), nad.end());
        std::size_t i = q;
        for (; i < l.size() && !Zamykajaca(l[i]); ++i) v.insert(l[i]);
        for (std::size_t k = i; k < std::min(l.size(), i + 2); ++k) v.insert(l[k]);
    }
    return v;
}

void LosoweUszkodzenia::Sprawdz(int nr, const Linie& cala, const Uszkodzony& u, const std::string& edycja) {
    const Widok& c = Wzorzec(nr);
    const cardgen::Report& r = t.report(nr);
    Zapisz(Sciezka(nr), u.linie);
    const Widok x = Zobacz(nr);
    Zapisz(Sciezka(nr), cala);
    const Plik plik(r, u);
    const std::string numerRaportu = plat::Format("%04d", nr);
    const std::string gdzie = karta + ", " + r.path + ", " + edycja;
    const auto blad = [&](const std::string& wlasnosc, const std::string& co) {
        bledy.push_back("(" + wlasnosc + ") " + gdzie + ": " + co);
    };

    std::set<std::string> grupy;
    for (const auto& [k, s] : c.szukania)
        for (const auto& wr : s.wiersze) grupy.insert(wr.grupa);
    std::set<std::string> naglowek(c.przegladanie.naglowek.begin(), c.przegladanie.naglowek.end());
    naglowek.insert(x.przegladanie.naglowek.begin(), x.przegladanie.naglowek.end());

    // A print shown alone: lines of the damaged file's print of its number
    // (the header, the separator and blank lines besides), closing lines of
    // that number only, no cancelled print.
    const auto Sam = [&](const Linie& pokazane, int numer, const std::string& co) {
        const std::set<std::string> wlasne = plik.Teksty(plik.Wydruki(numer));
        int zamkniec = 0;
        for (const auto& l : pokazane) {
            if (Zamykajaca(l) && NumerZamkniecia(l) != numer) blad("c", co + " shows another print's closing line: " + l);
            else if (Zamykajaca(l)) ++zamkniec;
            else if (Anulujaca(l)) blad("d", co + " shows a cancelled print");
            else if (!wlasne.count(l) && !naglowek.count(l) && l.find_first_not_of(" \t") != std::string::npos &&
                     Znacznik(l) != kw::ZnacznikKoniecWydruku)
                blad("c", co + " shows a line not its own: " + l);
        }
        if (zamkniec == 0) blad("c", co + " shown without its closing line");
        const cardgen::Document* d = plik.Wydruk(numer);
        if (d && d->kind == K::Cancelled) {
            std::set<std::string> sprzedaz;
            for (const auto& it : d->items)
                for (int p : plik.Pozycje(it.line))
                    if (plik.Anulowanej(p)) sprzedaz.insert(plik.Linia(p));
            for (const auto& l : pokazane)
                if (sprzedaz.count(l)) blad("d", co + " shows a cancelled print's sale line: " + l);
        }
    };

    for (const auto& [klucz, s] : x.szukania) {
        const Wyszukanie& sc = c.szukania.at(klucz);
        const std::set<Wiersz> wzorzec(sc.wiersze.begin(), sc.wiersze.end());
        // (a), (d): each row of the damaged copy is a row of the whole one, or a
        // sale line the edit put into another print before its closing line.
        for (const Wiersz& wr : s.wiersze) {
            if (!grupy.count(wr.grupa)) blad("a", klucz + " group header not of the whole copy: " + wr.grupa);
            if (wzorzec.count(wr)) continue;
            const auto zrodla = plik.Zrodla(wr);
            bool anulowana = !zrodla.empty(), wyjasniony = false;
            for (const Sprzedaz& sp : zrodla) {
                if (sp.first->kind != K::Cancelled) anulowana = false;
                for (int p : plik.Pozycje(sp.second->line)) {
                    if (plat::Trim(sp.second->nazwa) != wr.nazwa && plik.Nazwa(sp, p)) continue;
                    const Plik::Droga dr = plik.Dalej(p, *sp.first);
                    if (dr.anulowana || dr.dobowy) continue;
                    // A print that lost its closing line: one of a cancelled receipt
                    // that kept none of its own lines below its sales is any cut receipt.
                    if (wr.numer.empty()) wyjasniony = true;
                    if (wr.numer.empty() || (sp.first->kind == K::Cancelled && !dr.koniecPozycji)) continue;
                    if (dr.zamkniecie < 0) continue;
                    const std::string& z = plik.Linia(dr.zamkniecie);
                    if (NumerZamkniecia(z) == NumerDokumentu(wr.numer) && z.find(wr.czas) != std::string::npos)
                        wyjasniony = true;
                }
            }
            if (wyjasniony) continue;
            if (anulowana) blad("d", klucz + " cancelled sale shown: " + wr.tekst);
            else if (!wr.numer.empty()) blad("a", klucz + " row not of the whole copy: " + wr.tekst + " [" + wr.grupa + "]");
            else if (zrodla.empty()) blad("a", klucz + " row of no sale line: " + wr.tekst);
        }
        // (b): each row of the whole copy whose lines survived outside a cancelled
        // print, its sale line still below its name line and above its rate line.
        std::set<std::string> znalezione;
        for (const Wiersz& wr : s.wiersze) znalezione.insert(wr.ogon());
        for (const Wiersz& wr : sc.wiersze) {
            const cardgen::Document* d = wr.grupa.ends_with(numerRaportu) ? plik.Dokument(wr.numer) : nullptr;
            if (!d || znalezione.count(wr.ogon()) || s.uwagaTabeli) continue;
            for (const auto& it : d->items) {
                if (plat::Trim(it.nazwa) != wr.nazwa || it.valueText != wr.wartosc) continue;
                bool przetrwal = true, razem = false;
                for (int l : LinieSprzedazy(*d, it)) przetrwal &= plik.Przetrwala(l);
                for (int p : plik.Pozycje(it.line)) {
                    razem |= plik.Razem({d, &it}, p);
                    const Plik::Droga dr = plik.Dalej(p, *d);
                    przetrwal &= !dr.anulowana && !dr.dobowy;
                }
                if (przetrwal && razem) {
                    blad("b", klucz + " row lost without a word: " + wr.tekst);
                    break;
                }
            }
        }
        // The list: each document of the whole copy's list that is whole here;
        // only documents the table finds under their numbers; a click shows the print alone.
        const std::set<std::string> lista(s.lista.begin(), s.lista.end());
        for (const auto& p : sc.lista) {
            const cardgen::Document* d = p.ends_with("/" + numerRaportu) ? plik.Dokument(plat::Trim(p.substr(0, p.find('/')))) : nullptr;
            if (d && plik.Caly(*d) && !lista.count(p) && !s.uwagaListy) blad("b", klucz + " whole document not listed: " + p);
        }
        std::set<std::string> numery;
        for (const Wiersz& wr : s.wiersze) numery.insert(wr.numer);
        for (const auto& p : s.lista) {
            if (!numery.count(plat::Trim(p.substr(0, p.find('/')))))
                blad("a", klucz + " listed with no row of its number in the table: " + p);
            const auto k = s.kopie.find(p);
            if (k == s.kopie.end()) continue;
            // another report of the day is whole: its copies are as they were
            if (p.ends_with("/" + numerRaportu)) Sam(Wiersze(k->second), NumerPozycji(p), klucz + " click on " + p);
            else if (!sc.kopie.count(p) || sc.kopie.at(p) != k->second) blad("c", klucz + " click on " + p + " of a whole report changed");
        }
    }
    // The letter and rate searches find the same rows.
    std::set<Wiersz> litery, stawki, stawkiC;
    for (const auto& [klucz, s] : x.szukania) (klucz[0] == 'l' ? litery : stawki).insert(s.wiersze.begin(), s.wiersze.end());
    for (const auto& [klucz, s] : c.szukania)
        if (klucz[0] == 'r') stawkiC.insert(s.wiersze.begin(), s.wiersze.end());
    // (a row whose rate was not found has nothing a rate search could match)
    for (const Wiersz& wr : litery)
        if (stawkiC.count(wr) && !stawki.count(wr) && wr.stawka.find_first_of("0123456789Z") != std::string::npos)
            blad("b", "a rate search drops a row the letter search keeps: " + wr.tekst);
    for (const Wiersz& wr : stawki)
        if (!litery.count(wr)) blad("a", "a rate search finds a row no letter search finds: " + wr.tekst);

    // (c), (d) browsing: the ranges begin and end at prints of their kind in
    // the file; each print shown alone; the daily report from its own lines.
    const Przegladanie& p = x.przegladanie;
    const auto zakres = [&](const Linie& z, bool faktury) {
        const std::string co = faktury ? "invoice" : "receipt";
        for (const std::string* n : {z.empty() ? nullptr : &z.front(), z.empty() ? nullptr : &z.back()}) {
            if (!n || plik.Rodzaju(Liczba(*n), faktury)) continue;
            const cardgen::Document* d = plik.Wydruk(Liczba(*n));
            blad(d && d->kind == K::Cancelled ? "d" : "c", co + " range offers " + *n + ", no " + co + " in the file");
        }
    };
    zakres(p.zakresParagonow, false);
    zakres(p.zakresFaktur, true);
    for (const auto& blok : p.paragony) Sam(blok, Liczba(NumerBloku(blok)), "receipt " + NumerBloku(blok));
    for (const auto& blok : p.faktury) Sam(blok, Liczba(NumerBloku(blok)), "invoice " + NumerBloku(blok));
    const std::set<std::string> dobowy = Dobowy(u.linie);
    for (std::size_t i = p.naglowek.size(); i < p.raport.size(); ++i)
        if (!dobowy.count(p.raport[i]) && p.raport[i].find_first_not_of(" \t") != std::string::npos)
            blad("c", "the daily report alone shows a line not its own: " + p.raport[i]);
    for (const auto& l : p.naglowek)
        if (Znacznik(l) != kw::ZnacznikBrak || Tytul(l)) blad("c", "the header holds a line of a print: " + l);
    if (x.dialogi) blad("c", "a message box: " + h.dialogs.Log().back().text);
}

void LosoweUszkodzenia::Kopie(int ile, std::uint64_t ziarno, int raportow) {
    cardgen::Prng g(ziarno);
    std::vector<int> raporty;
    for (const auto& r : t.reports)
        if (r.present && r.card == t.targetCard && !r.documents.empty()) raporty.push_back(r.number);
    ASSERT_FALSE(raporty.empty());
    // A few reports of the card, so each whole one is seen once.
    while (static_cast<int>(raporty.size()) > raportow)
        raporty.erase(raporty.begin() + g.Draw(0, static_cast<int>(raporty.size()) - 1));
    for (int k = 0; k < ile; ++k) {
        const int nr = raporty[static_cast<std::size_t>(g.Draw(0, static_cast<int>(raporty.size()) - 1))];
        const Linie cala = Czytaj(Sciezka(nr));
        const Edycja e = Losuj(g, static_cast<int>(cala.size()));
        const std::size_t byly = bledy.size();
        const std::string opis = t.report(nr).path + ", " + e.Opis();
        if (const char* kopia = std::getenv("KW_USZKODZENIA_KOPIE"); kopia && opis.find(kopia) == std::string::npos) continue;
        Sprawdz(nr, cala, Zastosuj(cala, e), e.Opis());
        if (bledy.size() > byly) ++uszkodzonych;
        ++kopii;
    }
}

// The cards, the copies of each and the seed of the edits.
struct Przebieg {
    const char* preset;
    std::uint64_t ziarno;
    int kopii, raportow;
};

// The faults by property and kind of edit, then each fault of the first copies that have one
// (of all of them when KW_USZKODZENIA_KOPIE chose the copies).
std::string Podsumowanie(const std::vector<std::string>& bledy) {
    std::map<std::string, int> ile;
    for (const auto& b : bledy) {
        const std::size_t rodzaj = b.find(".txt, ") + 6;
        ++ile[b.substr(0, 3) + " " + b.substr(rodzaj, b.find(' ', rodzaj) - rodzaj)];
    }
    std::ostringstream s;
    for (const auto& [k, n] : ile) s << "  " << k << ": " << n << "\n";
    std::string edycja;
    int kopii = 0;
    for (const auto& b : bledy) {
        const std::string e = b.substr(4, b.find(": ") - 4);
        if (e != edycja && ++kopii > 30 && !std::getenv("KW_USZKODZENIA_KOPIE")) break;
        edycja = e;
        s << b << "\n";
    }
    return s.str();
}

void Przebiegi(LosoweUszkodzenia& f, std::initializer_list<Przebieg> v, std::uint64_t ziarno, int razy = 1) {
    for (const Przebieg& p : v) {
        f.Karta(p.preset, p.ziarno);
        f.Kopie(p.kopii * razy, ziarno++, p.raportow * razy);
    }
    EXPECT_TRUE(f.bledy.empty()) << f.bledy.size() << " faults in " << f.uszkodzonych << " of " << f.kopii
                                 << " copies:\n" << Podsumowanie(f.bledy);
}

const std::initializer_list<Przebieg> Karty = {{"standard", 3, 100, 12}, {"year", 5, 60, 4}, {"month", 2, 60, 8}};

// A fixed seed and a few hundred copies, from cards of three presets.
TEST_F(LosoweUszkodzenia, EveryRowOfADamagedCopyIsARowOfTheWholeOneAndNothingIsLostWithoutAWord) {
    Przebiegi(*this, Karty, 33);
}

// The same over other seeds and more reports, thousands of copies: a run of
// some minutes, made only when KW_DLUGIE_USZKODZENIA is set. KW_USZKODZENIA_KOPIE
// checks only the copies whose file and edit hold it ("0016.txt, swap lines 23-37"),
// ".txt" all of them, each fault named.
TEST_F(LosoweUszkodzenia, ThousandsOfCopies) {
    if (!std::getenv("KW_DLUGIE_USZKODZENIA")) GTEST_SKIP() << "KW_DLUGIE_USZKODZENIA not set";
    Przebiegi(*this, {{"standard", 7, 100, 12}, {"standard", 11, 100, 12}, {"year", 9, 60, 4}, {"month", 4, 60, 8},
                      {"multicard", 6, 60, 8}, {"invoiceless", 8, 60, 8}},
              3300, 5);
}

}  // namespace
