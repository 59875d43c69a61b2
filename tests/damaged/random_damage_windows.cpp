/*
 * Drives the reader's search and sales-browsing windows over a generated card and turns what they
 * display into plain data, and classifies report-file lines for the checks. Karta must run first:
 * it builds both windows, and every later call reads their controls. Szukania sets the date range,
 * then runs one search per letter and one per rate through Szukaj1. Szukaj1 parses each table row
 * into a Wiersz and collects notes, list entries and each entry's copy text. Przegladaj selects a
 * report and splits each browsing display into blocks with Bloki.
 */
#include "random_damage_windows.h"

#include <algorithm>
#include <cctype>

#include "core/lines.h"
#include "reader/globals.h"
#include "reader/report_files.h"

namespace kwlosowe {

// The time and document number come from fixed columns (2–9 and 12–19). Everything else is peeled
// off the row's right end, because the name's width varies.
Wiersz::Wiersz(std::string g, std::string t) : grupa(std::move(g)), tekst(std::move(t)) {
    czas = tekst.substr(2, 8);
    numer = plat::Trim(tekst.substr(12, 8));
    std::string_view v(tekst);
    // A cancelled row differs only by this suffix, so it is dropped before the fields are peeled.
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
    // A trailing word not ending in a digit is taken as the currency and discarded. Where no
    // currency was read, the value is already the last word.
    if (!v.empty() && !std::isdigit(static_cast<unsigned char>(v.back()))) ostatnie();
    wartosc = ostatnie();
    ostatnie();
    ostatnie();
    bez();
    // The scan runs from the right end down to column 23, where the name starts. The rightmost
    // match of two blanks, a letter A–G, then a blank or the end is kept. A name that itself holds
    // "  B " therefore does not cut the row short. The name is columns 23 up to the blanks, and
    // the rate is what follows the letter.
    for (std::size_t i = v.size(); i-- > 23;)
        if (i + 2 < v.size() && v.substr(i, 2) == "  " && v[i + 2] >= 'A' && v[i + 2] <= 'G' &&
            (i + 3 == v.size() || v[i + 3] == ' ')) {
            litera = v[i + 2];
            nazwa = plat::Trim(std::string(v.substr(23, i - 23)));
            stawka = plat::Trim(std::string(v.substr(i + 3)));
            break;
        }
}

// A note line of the table or list; the not-found message does not count as one.
bool Uwaga(const std::string& l) { return l.rfind(" --- ", 0) == 0 && l != NicNieZnaleziono; }

bool Wyszukanie::Mowi(const std::string& uwaga) const {
    return std::find(uwagiTabeli.begin(), uwagiTabeli.end(), uwaga) != uwagiTabeli.end();
}

namespace {

Linie Memo(const plat::TLines& m) {
    Linie v;
    for (int i = 0; i < m.Count(); ++i) v.emplace_back(m[i]);
    return v;
}

// Blocks of a browsing display after its header, each ended by the separator.
std::vector<Linie> Bloki(const Linie& m, std::size_t naglowek) {
    // Starts with one open block, and each separator opens the next. The pop drops the lines after
    // the last separator, so a display with no separator gives no blocks.
    std::vector<Linie> v(1);
    for (std::size_t i = naglowek; i < m.size(); ++i) {
        if (m[i] == Sep) v.emplace_back();
        else v.back().push_back(m[i]);
    }
    v.pop_back();
    return v;
}

plat::TDateTime Dzien(const std::string& d) {
    return plat::EncodeDate(plat::StrToInt(d.substr(6, 4)), plat::StrToInt(d.substr(3, 2)), plat::StrToInt(d.substr(0, 2)));
}

}  // namespace

int Liczba(const std::string& s, int brak) { return plat::TryStrToInt(s).value_or(brak); }
int Znacznik(const std::string& l) {
    // A receipt's sale line ends with its PTU letter in column W: a line a blank
    // made one longer is no sale line.
    const int z = kw::PokazZnacznikLinijki(l);
    const std::size_t w = static_cast<std::size_t>(kw::IloscZnakowWWierszu);
    if (z == kw::ZnacznikPozycjaParagonu && (l.size() < w || l[w - 1] < 'A' || l[w - 1] > 'G')) return kw::ZnacznikBrak;
    return z;
}
bool Zamykajaca(const std::string& l) { return Znacznik(l) == kw::ZnacznikZamkniecieDokumentu; }
bool Anulujaca(const std::string& l) { return l.find("A N U L O W A N Y") != std::string::npos; }
bool Tytul(const std::string& l) { return kw::CzyTytulWydruku(l); }

// The number is the trimmed text before '/', and the report is the four characters after it. With
// no '/' both give -1.
int NumerZamkniecia(const std::string& l) {
    const std::size_t k = l.find('/');
    return k == std::string::npos ? -1 : Liczba(plat::Trim(l.substr(0, k)));
}
int RaportZamkniecia(const std::string& l) {
    const std::size_t k = l.find('/');
    return k == std::string::npos ? -1 : Liczba(l.substr(k + 1, 4));
}

int NumerDokumentu(std::string n) {
    n = plat::Trim(n);
    // Invoice numbers carry this prefix, so an invoice and a receipt of the same number compare
    // equal.
    if (n.rfind("FV ", 0) == 0) n.erase(0, 3);
    return Liczba(n);
}

void OknaKarty::Karta(const std::string& preset, std::uint64_t ziarno) {
    cardgen::Options o = cardgen::Preset(preset);
    o.seed = ziarno;
    o.keepDocuments = true;
    karta = preset + " seed " + std::to_string(ziarno);
    // Both windows are released before the card is opened, and the browsing window is created only
    // after Otworz.
    w.reset();
    b.reset();
    Otworz(o);
    b = std::make_unique<kw::TPrzegladanieSprzedazy>();
    b->Show();
    // Shown once, they have read the card; hidden, they paint nothing while
    // thousands of searches run, and every text is read from their controls.
    w->Hide();
    b->Hide();
}

std::string OknaKarty::Sciezka(int nr) const { return plat::fs::Join(t.outputFolder, t.report(nr).path); }

Wyszukanie OknaKarty::Szukaj1(int tryb, int litera, const std::string& stawka, bool kopie) {
    Wyszukanie s;
    Szukaj(tryb, "", litera, stawka, false);
    std::string grupa;
    const plat::TLines& m = w->Memo1.Lines;
    s.tabela = m.Text();
    for (int i = 3; i < m.Count(); ++i) {
        const std::string l(m[i]);
        if (l.rfind("Data: ", 0) == 0) grupa = l;
        if (Uwaga(l)) s.uwagiTabeli.push_back(l);
        // A row is at least 108 characters and has a time with colons at columns 4 and 7.
        // Otherwise its first non-blank character is at column 23: a row printed without time.
        const bool czas = l.size() >= 108 && l[4] == ':' && l[7] == ':';
        const bool bezCzasu = l.size() >= 108 && l.find_first_not_of(' ') == 23;
        if (czas || bezCzasu) s.wiersze.push_back({grupa, l});
    }
    // The same search run again with the last flag set gives the list and its notes; the table
    // above comes from the unset run.
    Szukaj(tryb, "", litera, stawka, true);
    for (const auto& l : Memo(w->Memo1.Lines))
        if (Uwaga(l)) s.uwagiListy.push_back(l);
    s.lista = w->ListBox_Paragony.Items().Items();
    // Picking each list entry fills the memo with that entry's copy. A repeated entry text keeps
    // only the last copy.
    for (int i = 0; kopie && i < w->ListBox_Paragony.Count(); ++i) {
        w->ListBox_Paragony.Choose(i);
        s.kopie[s.lista[static_cast<std::size_t>(i)]] = w->Memo1.Lines.Text();
    }
    return s;
}

Przegladanie OknaKarty::Przegladaj(int nr) {
    Przegladanie p;
    kw::TPrzegladanieSprzedazy& o = *b;
    plat::Application.Guard([&] { o.ComboBox1.Choose(o.ComboBox1.IndexOf(plat::IntToStr(nr))); });
    const auto pokaz = [&o] {
        plat::Application.Guard([&o] { o.BitBtn9.Click(); });
        return Memo(o.Memo1.Lines);
    };
    // The blocks of a display below the header it printed.
    const auto bloki = [&](const Linie& m) {
        p.naglowek.clear();
        for (int i = 0; i < o.MemoNaglowek.Count(); ++i) p.naglowek.emplace_back(o.MemoNaglowek[i]);
        return Bloki(m, p.naglowek.size());
    };
    p.zakresParagonow = o.ComboBox2.Items().Items();
    p.zakresFaktur = o.ComboBox4.Items().Items();
    o.CheckBox1.SetChecked(true);
    p.raport = pokaz();
    o.CheckBox1.SetChecked(false);
    // Read after the report display and before any other, so it counts that display's header
    // lines.
    p.naglowekRaportu = static_cast<std::size_t>(o.MemoNaglowek.Count());
    if (!p.zakresFaktur.empty()) {
        o.CheckBox_Faktury.SetChecked(true);
        o.ComboBox4.Choose(0);
        o.ComboBox5.Choose(o.ComboBox5.Count() - 1);
        p.faktury = bloki(pokaz());
    }
    // The receipt box is checked even when the range is empty. The receipt blocks are read only
    // when the range has entries, choosing its first through its last.
    o.CheckBox_Paragony.SetChecked(true);
    if (!p.zakresParagonow.empty()) {
        o.ComboBox2.Choose(0);
        o.ComboBox3.Choose(o.ComboBox3.Count() - 1);
        p.paragony = bloki(pokaz());
    }
    return p;
}

std::map<std::string, Wyszukanie> OknaKarty::Szukania(const std::string& od, const std::string& doDnia,
                                                      const std::vector<std::string>& stawki) {
    std::map<std::string, Wyszukanie> v;
    w->DateTimePicker1.Choose(Dzien(od));
    w->DateTimePicker2.Choose(Dzien(doDnia));
    // Letters 0–6 become keys "letter A" to "letter G" and collect copies. Rate searches skip
    // copies.
    for (int litera = 0; litera < 7; ++litera)
        v["letter " + std::string(1, static_cast<char>('A' + litera))] = Szukaj1(kw::WgSymbolu, litera, "", true);
    for (const auto& s : stawki) v["rate " + s] = Szukaj1(kw::WgStawki, 0, s, false);
    return v;
}

}  // namespace kwlosowe
