/*
 * Builds the two sample prints shown in the help windows and turns a sample into a picture. Each
 * Wzor… function runs its sample's figures through the shared control-number computation inside
 * Numer, which restores that state afterwards, and prints the resulting number as one of the
 * sample's lines. RozmiescWzor then measures everything in pixels: the title and notes, the
 * largest print type that fits, every line's baseline, the runs of ink, the rings, and where each
 * caption and its pointer go. RysujWzor paints a pixmap straight from that layout with the same
 * fonts and flags.
 */
#include "controlnumbers/help_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>

#include "controlnumbers/control_number.h"
#include "core/text.h"

namespace kw {

namespace {

// Every sample line is laid out in this many columns; ring columns, the caption-side test and the
// paper width all count in them.
constexpr int W = 42;   // columns of the sample prints

// Pads between the two texts so the right one ends at column W, with at least one blank: "PTU A"
// (5) and "23,00 %" (7) get 30 blanks. Texts that together exceed W-1 give a line wider than W.
std::string Prawo(const std::string& lewa, const std::string& prawa) {
    const int spacje = std::max(1, W - static_cast<int>(lewa.size() + prawa.size()));
    return lewa + std::string(static_cast<std::size_t>(spacje), ' ') + prawa;
}

// The left blanks are half the spare columns, rounded down: "ABC 12345678" (12) gets 15, so it
// fills columns 15 to 26, which the unique-number rings [15, 27) enclose.
std::string Srodek(const std::string& t) { return std::string((W - t.size()) / 2, ' ') + t; }
std::string Kreski() { return std::string(W, '-'); }

// The number the sample's figures give; the shared computation state is left as it was.
template <class Fn>
std::string Numer(Fn bloki) {
    // Snapshot of the hashing context, the 64-byte block and both receipt sums, so that running
    // the sample's blocks leaves any computation a window has under way as it was.
    const SHA1Context kontekst = KontekstNumeruKontrolnego;
    unsigned char blok[64];
    std::memcpy(blok, BlokNumeruKontrolnego, 64);
    const std::uint32_t suma = SumaParagonu, ptu = SumaPTUParagonu;
    bloki();
    // The number is read after the sample's last block and before the restore.
    std::string numer = NumerKontrolny();
    KontekstNumeruKontrolnego = kontekst;
    std::memcpy(BlokNumeruKontrolnego, blok, 64);
    SumaParagonu = suma;
    SumaPTUParagonu = ptu;
    return numer;
}

// Feeds one rate's amount in grosze. The rate letter goes in as its offset from 'A' (65 in ASCII),
// so 'A' gives 0 and 'E' gives 4.
void Stawka(char litera, std::uint32_t grosze) {
    const char b = static_cast<char>(litera - 65);
    LiczNumerKontrolny(BlokStawka, std::string_view(&b, 1), {}, grosze);
}

}  // namespace

WzorWydruku WzorRaportuDobowego() {
    const std::string numer = Numer([] {
        // Report date and report number 17, as printed in "Nr rap. 0017".
        LiczNumerKontrolny(BlokPoczatek, "12-03-2024", {}, 17);
        // Rates in this order: taxed A, B, C, then their FV sums, then exempt E and its FV sum.
        // Amounts are in grosze, e.g. 123456 for 1234,56.
        Stawka('A', 123456);
        Stawka('B', 34567);
        Stawka('C', 10000);
        Stawka('A', 50000);
        Stawka('B', 5000);
        Stawka('C', 0);
        Stawka('E', 4500);
        Stawka('E', 0);
        // Total PTU 435,60 as 43560, then 57 receipts and 2 invoices, matching the ŁĄCZNA KWOTA
        // PTU, ILOŚĆ PARAGONÓW and ILOŚĆ FAKTUR lines.
        LiczNumerKontrolny(BlokWartosc, {}, {}, 43560);
        LiczNumerKontrolny(BlokWartosc, {}, {}, 57);
        LiczNumerKontrolny(BlokWartosc, {}, {}, 2);
        // The running PTU total 54321,09 in grosze: two zero bytes, then its four bytes lowest
        // first, make the six-byte field.
        const std::uint32_t reszta = 5432109;
        const char szesc[6] = {0, 0, static_cast<char>(reszta & 0xFF), static_cast<char>((reszta >> 8) & 0xFF),
                               static_cast<char>((reszta >> 16) & 0xFF), static_cast<char>(reszta >> 24)};
        LiczNumerKontrolny(BlokKwotyLaczne, std::string_view(szesc, 6));
        // The unique number closes the report's blocks.
        LiczNumerKontrolny(BlokRaport, "ABC 12345678");
    });
    WzorWydruku w;
    // Picture size in pixels; the help window sizes its client area and image from it.
    w.szerokosc = 624;
    w.wysokosc = 731;
    w.tytul = "Dane wykorzystywane do obliczenia numeru kontrolnego raportu dobowego";
    w.uwagi = {"Dla faktur sumy VF należy wpisywać w kolejności, w jakiej występują na wydruku."};
    w.linie = {
        Prawo("12-03-2024", "21:05"),
        Srodek("R A P O R T   F I S K A L N Y"),
        Srodek("D O B O W Y"),
        Kreski(),
        Prawo("12-03-2024", "Nr rap. 0017"),   // 4
        Prawo("PTU A", "23,00 %"),
        Prawo("PTU B", "8,00 %"),
        Prawo("PTU C", "5,00 %"),
        Prawo("PTU D", "----"),
        Prawo("PTU E", "ZW."),
        Kreski(),
        Prawo("SPRZEDAŻ OPOD. PTU A", "1234,56"),   // 11
        Prawo("SPRZEDAŻ OPOD. PTU B", "345,67"),
        Prawo("SPRZEDAŻ OPOD. PTU C", "100,00"),
        Prawo("SPRZEDAŻ ZWOL. PTU E", "45,00"),     // 14
        Prawo("KWOTA PTU A", "283,95"),
        Prawo("KWOTA PTU B", "27,65"),
        Prawo("KWOTA PTU C", "5,00"),
        Prawo("SPRZEDAŻ OPOD. PTU AFV", "500,00"),  // 18
        Prawo("SPRZEDAŻ OPOD. PTU BFV", "50,00"),
        Prawo("SPRZEDAŻ OPOD. PTU CFV", "0,00"),
        Prawo("SPRZEDAŻ ZWOL. PTU EFV", "0,00"),    // 21
        Prawo("KWOTA PTU AFV", "115,00"),
        Prawo("KWOTA PTU BFV", "4,00"),
        Prawo("KWOTA PTU CFV", "0,00"),
        Prawo("ŁĄCZNA KWOTA PTU", "435,60"),        // 25
        Prawo("ŁĄCZNA NALEŻNOŚĆ", "2710,83"),
        Prawo("ILOŚĆ PARAGONÓW", "57"),             // 27
        Prawo("PARAGONÓW ANULOWANYCH 1", "4,20"),
        Prawo("ILOŚĆ FAKTUR", "2"),                 // 29
        Kreski(),
        Prawo("KWOTY ŁĄCZNE OD RAP. 1 DO", "0017"),
        "   . . .",
        Prawo("ŁĄCZNA KWOTA PTU", "54321,09"),      // 33
        Prawo("ŁĄCZNA NALEŻNOŚĆ", "312456,78"),
        Kreski(),
        Prawo("ILOŚĆ POZYCJI", "38"),
        numer,                                      // 37
        Prawo("00061/0017", "21:05:33"),
        Srodek("ABC 12345678"),                     // 39
    };
    // Amounts end at column 42, so "435,60" starts at 36 and a ring from 35 keeps one blank of
    // margin; the longer "54321,09" starts at 34, hence k - 1.
    const int k = W - 7;   // the amounts' column
    // Ring lines and columns index the lines above; e.g. {27, 1, 40, 42} holds the "57" that ends
    // the ILOŚĆ PARAGONÓW line. Rings are listed top to bottom, which the caption placement relies
    // on.
    w.pierscienie = {
        {4, 1, 0, 10, "Data raportu"},
        {4, 1, 38, 42, "Numer raportu"},
        {11, 3, 19, 42, "PTU (litera A-G), SPRZED. OPOD. PTU"},
        {14, 1, 19, 42, "PTU (litera A-G), SPRZED. ZWOL. PTU"},
        {18, 3, 19, 42, "dalej: SPRZED. OPOD. PTU (FV)"},
        {21, 1, 19, 42, "dalej: SPRZED. ZWOL. PTU (FV)"},
        {25, 1, k, 42, "ŁĄCZNA KWOTA PTU"},
        {27, 1, 40, 42, "ILOŚĆ PARAGONÓW"},
        {29, 1, 41, 42, "ILOŚĆ FAKTUR"},
        {33, 1, k - 1, 42, "KWOTY ŁĄCZNE OD RAP. 1 DO N - ŁĄCZNA KWOTA PTU"},
        {37, 1, 0, 40, "Numer kontrolny"},
        {39, 1, 15, 27, "Numer unikatowy: Litery, Cyfry"},
    };
    return w;
}

WzorWydruku WzorParagonu() {
    const std::string numer = Numer([] {
        // Date and document number 47, the figure before the "/" in "00047/0017".
        LiczNumerKontrolny(BlokPoczatek, "12-03-2024", {}, 47);
        // Goods names with their rate letters. The stornoed "Masło 200g" is left out, as the notes
        // say, and the buyer's NIP goes in as a name with letter X, as the receipt window does
        // when its NIP box is ticked.
        LiczNumerKontrolny(BlokNazwa, "Mąka żytnia 1kg", "A");
        LiczNumerKontrolny(BlokNazwa, "Woda 1,5l", "B");
        LiczNumerKontrolny(BlokNazwa, "Chleb razowy", "A");
        LiczNumerKontrolny(BlokNazwa, "123-456-32-18", "X");
        // The sums are set straight into the shared globals in grosze (1,71 and 11,29) before the
        // closing block, as the receipt window does.
        SumaPTUParagonu = 171;
        SumaParagonu = 1129;
        // Unique number, print time and receipt number close the receipt.
        LiczNumerKontrolny(BlokParagon, "ABC 12345678", "10:16:42", 47);
    });
    WzorWydruku w;
    w.szerokosc = 620;
    w.wysokosc = 490;
    w.tytul = "Dane wykorzystywane do obliczenia numeru kontrolnego paragonu";
    w.uwagi = {"Nie wpisuje się towarów, pod którymi wydrukowano linię storna z ujemną kwotą.",
               "Jeśli na paragonie nie ma linii \"Suma PTU\", Suma PTU wynosi 0."};
    w.linie = {
        Srodek("SKLEP PRZYKŁADOWY"),
        Srodek("ul. Lipowa 7, 00-001 Miasto"),
        Srodek("NIP 111-222-33-44"),
        Prawo("12-03-2024", "10:15"),                 // 3
        Srodek("P A R A G O N   F I S K A L N Y"),
        Prawo("Mąka żytnia 1kg", "1x3,49   3,49 A"),  // 5
        Prawo("Woda 1,5l", "2x1,80   3,60 B"),
        Prawo("Chleb razowy", "1x4,20   4,20 A"),
        Prawo("Masło 200g", "1x6,99   6,99 A"),       // 8
        Prawo("STORNO Masło 200g", "-6,99 A"),
        Kreski(),
        Prawo("SPRZEDAŻ OPODATKOWANA A", "7,69"),
        Prawo("PTU A 23,00 %", "1,44"),
        Prawo("SPRZEDAŻ OPODATKOWANA B", "3,60"),
        Prawo("PTU B 8,00 %", "0,27"),
        Prawo("Suma PTU", "1,71"),                    // 15
        Prawo("S U M A    PLN", "11,29"),             // 16
        Prawo("NIP nabywcy:", "123-456-32-18"),       // 17
        Prawo("00047/0017", "10:16:42"),              // 18
        Srodek("ABC 12345678"),                       // 19
        numer,                                        // 20
    };
    // {8, 2, 0, 42} spans the stornoed item and its storno line, so the reader sees what not to
    // type.
    w.pierscienie = {
        {3, 1, 0, 10, "Data wydruku"},
        {5, 3, 0, 16, "Nazwa towaru/usługi"},
        {5, 3, 41, 42, "PTU (litera A-G)"},
        {8, 2, 0, 42, "nie wpisywać (storno)"},
        {15, 1, 37, 42, "Suma PTU"},
        {16, 1, 37, 42, "SUMA paragonu"},
        {17, 1, 29, 42, "NIP nabywcy:"},
        // The number runs into the report's number after it: ringed together.
        {18, 1, 0, 10, "Numer dokumentu, Numer paragonu lub faktury (przed „/”)"},
        {18, 1, 34, 42, "Czas wydruku"},
        {19, 1, 15, 27, "Numer unikatowy: Litery, Cyfry"},
        {20, 1, 0, 40, "Numer kontrolny"},
    };
    return w;
}

namespace {

constexpr double Margines = 12;
constexpr double OdstepPodpisow = 18;    // between the paper and the captions
constexpr double LeweNajszersze = 112;   // the column of captions left of the paper, at most
constexpr double PraweNajwezsze = 130;   // the column right of it, at least
constexpr double ZapasPoziomy = 4;       // a ring beside its figures
constexpr double ZapasPionowy = 2;       // a ring above and below them
constexpr double MiedzyPierscieniami = 4;   // more room where one ring stands over another

// Sizes are set in pixels, the pixmap's own units.
QFont Czcionka(const char* rodzina, int piksele, bool gruba = false, bool pochyla = false) {
    QFont f(plat::toQ(rodzina));
    f.setPixelSize(piksele);
    f.setBold(gruba);
    f.setItalic(pochyla);
    return f;
}
QFont CzcionkaTytulu() { return Czcionka("Arial", 15, true); }
QFont CzcionkaUwagi() { return Czcionka("Arial", 12, false, true); }
QFont CzcionkaPodpisu() { return Czcionka("Arial", 11, true); }
QFont CzcionkaDruku(int piksele) { return Czcionka("Courier New", piksele); }

bool NaLinii(const Pierscien& r, int linia) { return linia >= r.linia && linia < r.linia + r.ileLinii; }
// Whether [od, do_) holds any non-blank, clipped to the line's length; a negative start counts
// from 0.
bool Tekst(const std::string& l, int od, int do_) {
    for (int i = std::max(od, 0); i < std::min<int>(do_, static_cast<int>(l.size())); ++i)
        if (l[static_cast<std::size_t>(i)] != ' ') return true;
    return false;
}

// A ring whose lines carry other text right of it is labelled on the left.
bool PodpisPoLewej(const WzorWydruku& w, const Pierscien& r) {
    // E.g. the date ring {4, 1, 0, 10} has "Nr rap. 0017" to its right, so its caption goes left;
    // the amount rings reach column 42 and are captioned on the right.
    for (int i = r.linia; i < r.linia + r.ileLinii; ++i)
        if (Tekst(w.linie[static_cast<std::size_t>(i)], r.kolumnaDo, W)) return true;
    return false;
}

// Half-open column ranges overlap when each starts before the other ends; touching ranges such as
// [0, 10) and [10, 20) do not.
bool ZachodzaWPoziomie(const Pierscien& a, const Pierscien& b) {
    return a.kolumnaOd < b.kolumnaDo && b.kolumnaOd < a.kolumnaDo;
}

// Extra room above each line: where a ring ends on the line before and
// another, beside it in the columns, starts on this one.
std::vector<double> DodatkiNadLiniami(const WzorWydruku& w) {
    // Every ordered pair is checked. The value is set, not added, so a line gets the extra room
    // once however many pairs meet there. E.g. on the receipt the name ring ends where the storno
    // ring starts, so that line gets MiedzyPierscieniami above it.
    std::vector<double> dodatki(w.linie.size(), 0.0);
    for (const auto& a : w.pierscienie)
        for (const auto& b : w.pierscienie) {
            const int linia = b.linia;
            if (a.linia + a.ileLinii == linia && linia < static_cast<int>(dodatki.size()) && ZachodzaWPoziomie(a, b))
                dodatki[static_cast<std::size_t>(linia)] = MiedzyPierscieniami;
        }
    return dodatki;
}

}  // namespace

// Lays out top to bottom: title and notes wrapped to the page width, then the paper, whose left
// edge leaves room for the widest left caption. The remaining width and height choose the print
// type, and runs, rings and captions are then placed from the line baselines.
UkladWzoru RozmiescWzor(const WzorWydruku& wzor) {
    UkladWzoru u;
    const double szerokosc = wzor.szerokosc, wysokosc = wzor.wysokosc;
    const int napis = Qt::AlignHCenter | Qt::TextWordWrap;
    const QFontMetricsF mt(CzcionkaTytulu());
    u.tytul = mt.boundingRect(QRectF(Margines, 8, szerokosc - 2 * Margines, 200), napis, plat::toQ(wzor.tytul));
    u.teksty.push_back({UkladWzoru::Tekst::Naglowek, u.tytul});
    // Notes follow the title 6 px lower and each other 2 px apart; another 8 px separates them
    // from the paper.
    double y = u.tytul.bottom() + 6;
    const QFontMetricsF mu(CzcionkaUwagi());
    for (const auto& uw : wzor.uwagi) {
        const QRectF r = mu.boundingRect(QRectF(Margines, y, szerokosc - 2 * Margines, 100), napis, plat::toQ(uw));
        u.uwagi.push_back(r);
        u.teksty.push_back({UkladWzoru::Tekst::Naglowek, r});
        y = r.bottom() + 2;
    }
    y += 8;

    const QFontMetricsF mp(CzcionkaPodpisu());
    // Only left-side captions count. Their widest unwrapped width, capped at LeweNajszersze, sets
    // the left column; a longer caption wraps there.
    double lewe = 0;
    for (const auto& r : wzor.pierscienie)
        if (PodpisPoLewej(wzor, r)) lewe = std::max(lewe, std::ceil(mp.horizontalAdvance(plat::toQ(r.podpis))));
    lewe = std::min(lewe, LeweNajszersze);
    // With no left captions there is no left column and no gap.
    const double poLewej = lewe > 0 ? lewe + OdstepPodpisow : 0;

    // The largest type whose paper leaves room for the captions and whose lines fit.
    const std::vector<double> dodatki = DodatkiNadLiniami(wzor);
    double dodatkiRazem = 0;
    for (const double d : dodatki) dodatkiRazem += d;
    const int linii = std::max<int>(1, static_cast<int>(wzor.linie.size()));
    // Height left for the rows: the page minus an 8 px bottom edge, the header, the paper's 12 px
    // padding and the extra room between rings.
    const double naLinie = wysokosc - 8 - y - 12 - dodatkiRazem;
    int px = 13;
    // Tries 13 down to 10. The first size wins whose 42 columns, padding, gap and right caption
    // column fit across and whose lines fit down. If none does, the loop leaves px at 9 without
    // checking it.
    for (; px > 9; --px) {
        const QFontMetricsF m(CzcionkaDruku(px));
        if (Margines + poLewej + m.horizontalAdvance(QLatin1Char('X')) * W + 16 + OdstepPodpisow + PraweNajwezsze <=
                szerokosc - Margines &&
            m.lineSpacing() * linii <= naLinie)
            break;
    }
    u.pikseleDruku = px;
    const QFontMetricsF m(CzcionkaDruku(px));
    const double kolumna = m.horizontalAdvance(QLatin1Char('X'));
    // Spare height opens the lines up, so a ring fits between them.
    const double wiersz = std::min(m.lineSpacing() * 1.4, naLinie / linii);
    // The paper is the 42 columns plus 8 px on each side wide, and the rows, the extra room and 6
    // px top and bottom padding high.
    u.papier = QRectF(Margines + poLewej, y, kolumna * W + 16, wiersz * linii + dodatkiRazem + 12);
    u.x0 = u.papier.left() + 8;
    double gora = u.papier.top() + 6;
    for (int i = 0; i < linii && i < static_cast<int>(wzor.linie.size()); ++i) {
        gora += dodatki[static_cast<std::size_t>(i)];
        // Text is centred in its row: half the spare row height plus the ascent gives the
        // baseline.
        u.linieBazowe.push_back(gora + (wiersz - m.lineSpacing()) / 2 + m.ascent());
        gora += wiersz;
    }

    // Ink box of columns [od, do_) of a line, placed at those columns and the line's baseline;
    // callers keep do_ within the line.
    auto atrament = [&](int linia, int od, int do_) {
        const std::string& l = wzor.linie[static_cast<std::size_t>(linia)];
        const QRectF t = m.tightBoundingRect(plat::toQ(l.substr(static_cast<std::size_t>(od),
                                                               static_cast<std::size_t>(do_ - od))));
        const double b = u.linieBazowe[static_cast<std::size_t>(linia)];
        const double x = u.x0 + od * kolumna;
        return QRectF(QPointF(x + t.left(), b + t.top()), QPointF(x + t.right(), b + t.bottom()));
    };

    // The print's text, in runs: a ring's edge or two blanks end a run.
    for (int i = 0; i < static_cast<int>(wzor.linie.size()); ++i) {
        const std::string& l = wzor.linie[static_cast<std::size_t>(i)];
        const int n = std::min<int>(W, static_cast<int>(l.size()));
        // Owner ring of each column, -1 for none; where rings overlap on a line, the later one in
        // the list owns the column.
        std::vector<int> wlasciciel(static_cast<std::size_t>(n), -1);
        for (std::size_t p = 0; p < wzor.pierscienie.size(); ++p) {
            const Pierscien& r = wzor.pierscienie[p];
            if (!NaLinii(r, i)) continue;
            for (int c = r.kolumnaOd; c < std::min(r.kolumnaDo, n); ++c)
                wlasciciel[static_cast<std::size_t>(c)] = static_cast<int>(p);
        }
        int c = 0;
        while (c < n) {
            if (l[static_cast<std::size_t>(c)] == ' ') {
                ++c;
                continue;
            }
            const int kto = wlasciciel[static_cast<std::size_t>(c)];
            int koniec = c + 1;
            // A run goes on while the owner stays the same. koniec follows the last non-blank, so
            // trailing blanks are left out, and outside rings two blanks in a row end the run.
            // E.g. "PTU A", blanks, "23,00 %" give two runs, while single blanks inside a ringed
            // name do not split it.
            for (int j = c + 1; j < n && wlasciciel[static_cast<std::size_t>(j)] == kto; ++j) {
                if (l[static_cast<std::size_t>(j)] != ' ') koniec = j + 1;
                else if (kto < 0 && j + 1 < n && l[static_cast<std::size_t>(j + 1)] == ' ') break;
            }
            // Runs inside a ring are Pole and keep its index; the others are Druk.
            u.teksty.push_back({kto < 0 ? UkladWzoru::Tekst::Druk : UkladWzoru::Tekst::Pole, atrament(i, c, koniec), kto});
            c = koniec;
        }
    }

    // Rings hug their figures, never less than a line of digits high.
    const QRectF cyfry = m.tightBoundingRect(QStringLiteral("0123456789,"));
    for (const auto& r : wzor.pierscienie) {
        // Top and bottom over all the ring's lines; each line gives its digit box, widened to any
        // ink found in the ring's columns.
        double g = 1e9, d = -1e9;
        for (int i = r.linia; i < r.linia + r.ileLinii; ++i) {
            const double b = u.linieBazowe[static_cast<std::size_t>(i)];
            const std::string& l = wzor.linie[static_cast<std::size_t>(i)];
            double gi = b + cyfry.top(), di = b + cyfry.bottom();
            if (Tekst(l, r.kolumnaOd, r.kolumnaDo)) {
                const QRectF a = atrament(i, r.kolumnaOd, std::min<int>(r.kolumnaDo, static_cast<int>(l.size())));
                gi = std::min(gi, a.top());
                di = std::max(di, a.bottom());
            }
            g = std::min(g, gi);
            d = std::max(d, di);
        }
        // The ring's sides stand ZapasPoziomy outside its column edges; its top and bottom stand
        // ZapasPionowy beyond the ink.
        u.pierscienie.emplace_back(QPointF(u.x0 + r.kolumnaOd * kolumna - ZapasPoziomy, g - ZapasPionowy),
                                   QPointF(u.x0 + r.kolumnaDo * kolumna + ZapasPoziomy, d + ZapasPionowy));
    }

    // Captions beside their rings, each side kept in order and apart; the
    // pointer leaves the ring level, out of the paper, then turns to its caption.
    const double xPrawych = u.papier.right() + OdstepPodpisow;
    const double xLewych = u.papier.left() - OdstepPodpisow;
    // Next free top for each side, indexed by the bool: [0] right, [1] left.
    double wolneOd[2] = {0, 0};
    for (std::size_t p = 0; p < wzor.pierscienie.size(); ++p) {
        const bool lewy = PodpisPoLewej(wzor, wzor.pierscienie[p]);
        // Left captions wrap to the left column's width; right ones wrap to the room between the
        // paper and 6 px from the page edge.
        const double szer = lewy ? lewe : szerokosc - 6 - xPrawych;
        const QRectF tekst = mp.boundingRect(QRectF(0, 0, szer, 400), Qt::TextWordWrap | (lewy ? Qt::AlignRight : Qt::AlignLeft),
                                             plat::toQ(wzor.pierscienie[p].podpis));
        const QRectF& ring = u.pierscienie[p];
        // A caption is centred on its ring when there is room; otherwise it is pushed below the
        // previous caption on that side. This only pushes down, so it keeps captions apart only
        // because rings come top to bottom.
        double yp = std::max(ring.center().y() - tekst.height() / 2, wolneOd[lewy]);
        // Then it is pulled up to stay 4 px inside the page bottom, which wins over the push-down.
        yp = std::min(yp, wysokosc - 4 - tekst.height());
        const QRectF gdzie(lewy ? xLewych - tekst.width() : xPrawych, yp, tekst.width(), tekst.height());
        // 3 px gap before the next caption on this side.
        wolneOd[lewy] = gdzie.bottom() + 3;
        u.podpisy.push_back(gdzie);
        u.lewe.push_back(lewy);
        u.teksty.push_back({UkladWzoru::Tekst::Podpis, gdzie, static_cast<int>(p)});
        const double yr = ring.center().y();
        // Three points: the ring's edge at its centre height, 5 px beyond the paper's edge at that
        // height, then 3 px short of the caption at its centre height.
        if (lewy)
            u.wskazniki.push_back({QPointF(ring.left(), yr), QPointF(u.papier.left() - 5, yr),
                                   QPointF(gdzie.right() + 3, gdzie.center().y())});
        else
            u.wskazniki.push_back({QPointF(ring.right(), yr), QPointF(u.papier.right() + 5, yr),
                                   QPointF(gdzie.left() - 3, gdzie.center().y())});
    }
    return u;
}

// Paints in layers: page, title and notes, paper and frame, print lines, then each ring with its
// pointer and caption in red, so outlines lie over the text. Title and notes use the flags they
// were measured with, so they land in their rectangles.
QPixmap RysujWzor(const WzorWydruku& wzor) {
    const UkladWzoru u = RozmiescWzor(wzor);
    QPixmap obraz(wzor.szerokosc, wzor.wysokosc);
    obraz.fill(Qt::white);
    QPainter p(&obraz);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(Qt::black);

    const int napis = Qt::AlignHCenter | Qt::TextWordWrap;
    p.setFont(CzcionkaTytulu());
    p.drawText(u.tytul, napis, plat::toQ(wzor.tytul));
    p.setFont(CzcionkaUwagi());
    for (std::size_t i = 0; i < u.uwagi.size(); ++i) p.drawText(u.uwagi[i], napis, plat::toQ(wzor.uwagi[i]));

    p.fillRect(u.papier, QColor(0xFF, 0xFD, 0xF2));
    p.setPen(QColor(0xB0, 0xB0, 0xB0));
    p.drawRect(u.papier);
    p.setFont(CzcionkaDruku(u.pikseleDruku));
    p.setPen(Qt::black);
    for (std::size_t i = 0; i < u.linieBazowe.size(); ++i)
        p.drawText(QPointF(u.x0, u.linieBazowe[i]), plat::toQ(wzor.linie[i]));

    const QColor czerwony(0xD0, 0x10, 0x10);
    p.setFont(CzcionkaPodpisu());
    p.setBrush(Qt::NoBrush);
    for (std::size_t i = 0; i < u.pierscienie.size(); ++i) {
        p.setPen(QPen(czerwony, UkladWzoru::PioroPierscienia));
        p.drawRoundedRect(u.pierscienie[i], UkladWzoru::PromienPierscienia, UkladWzoru::PromienPierscienia);
        p.setPen(QPen(czerwony, UkladWzoru::PioroWskaznika));
        // Rings, pointers and captions share one index, the ring's position in the sample's list.
        p.drawPolyline(u.wskazniki[i].data(), static_cast<int>(u.wskazniki[i].size()));
        p.drawText(u.podpisy[i], Qt::TextWordWrap | (u.lewe[i] ? Qt::AlignRight : Qt::AlignLeft),
                   plat::toQ(wzor.pierscienie[i].podpis));
    }
    return obraz;
}

}  // namespace kw
