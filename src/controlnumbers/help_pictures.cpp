#include "controlnumbers/help_pictures.h"

#include <algorithm>
#include <cstring>

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>

#include "controlnumbers/control_number.h"
#include "platform/text.h"

namespace kw {

namespace {

constexpr int W = 42;   // columns of the sample prints

std::string Prawo(const std::string& lewa, const std::string& prawa) {
    const int spacje = std::max(1, W - static_cast<int>(lewa.size() + prawa.size()));
    return lewa + std::string(static_cast<std::size_t>(spacje), ' ') + prawa;
}

std::string Srodek(const std::string& t) { return std::string((W - t.size()) / 2, ' ') + t; }
std::string Kreski() { return std::string(W, '-'); }

// The number the sample's figures give; the shared computation state is left as it was.
template <class Fn>
std::string Numer(Fn bloki) {
    const SHA1Context kontekst = KontekstNumeruKontrolnego;
    unsigned char blok[64];
    std::memcpy(blok, BlokNumeruKontrolnego, 64);
    const std::uint32_t suma = SumaParagonu, ptu = SumaPTUParagonu;
    bloki();
    std::string numer = NumerKontrolny();
    KontekstNumeruKontrolnego = kontekst;
    std::memcpy(BlokNumeruKontrolnego, blok, 64);
    SumaParagonu = suma;
    SumaPTUParagonu = ptu;
    return numer;
}

void Stawka(char litera, std::uint32_t grosze) {
    const char b = static_cast<char>(litera - 65);
    LiczNumerKontrolny(BlokStawka, std::string_view(&b, 1), {}, grosze);
}

}  // namespace

WzorWydruku WzorRaportuDobowego() {
    const std::string numer = Numer([] {
        LiczNumerKontrolny(BlokPoczatek, "12-03-2024", {}, 17);
        Stawka('A', 123456);
        Stawka('B', 34567);
        Stawka('C', 10000);
        Stawka('A', 50000);
        Stawka('B', 5000);
        Stawka('C', 0);
        Stawka('E', 4500);
        Stawka('E', 0);
        LiczNumerKontrolny(BlokWartosc, {}, {}, 43560);
        LiczNumerKontrolny(BlokWartosc, {}, {}, 57);
        LiczNumerKontrolny(BlokWartosc, {}, {}, 2);
        const std::uint32_t reszta = 5432109;
        const char szesc[6] = {0, 0, static_cast<char>(reszta & 0xFF), static_cast<char>((reszta >> 8) & 0xFF),
                               static_cast<char>((reszta >> 16) & 0xFF), static_cast<char>(reszta >> 24)};
        LiczNumerKontrolny(BlokKwotyLaczne, std::string_view(szesc, 6));
        LiczNumerKontrolny(BlokRaport, "ABC 12345678");
    });
    WzorWydruku w;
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
        Prawo("PTU F", "----"),
        Prawo("PTU G", "----"),
        Kreski(),
        Prawo("WALUTA EWIDENCYJNA", "PLN"),
        Prawo("OBOWIĄZUJE OD", "01-01-2024"),
        Kreski(),
        Prawo("SPRZEDAŻ OPOD. PTU A", "1234,56"),   // 16
        Prawo("SPRZEDAŻ OPOD. PTU B", "345,67"),
        Prawo("SPRZEDAŻ OPOD. PTU C", "100,00"),
        Prawo("SPRZEDAŻ ZWOL. PTU E", "45,00"),     // 19
        Prawo("KWOTA PTU A", "283,95"),
        Prawo("KWOTA PTU B", "27,65"),
        Prawo("KWOTA PTU C", "5,00"),
        Prawo("SPRZEDAŻ OPOD. PTU AFV", "500,00"),  // 23
        Prawo("SPRZEDAŻ OPOD. PTU BFV", "50,00"),
        Prawo("SPRZEDAŻ OPOD. PTU CFV", "0,00"),
        Prawo("SPRZEDAŻ ZWOL. PTU EFV", "0,00"),    // 26
        Prawo("KWOTA PTU AFV", "115,00"),
        Prawo("KWOTA PTU BFV", "4,00"),
        Prawo("KWOTA PTU CFV", "0,00"),
        Prawo("ŁĄCZNA KWOTA PTU", "435,60"),        // 30
        Prawo("ŁĄCZNA NALEŻNOŚĆ", "2710,83"),
        Prawo("ILOŚĆ PARAGONÓW", "57"),             // 32
        Prawo("PARAGONÓW ANULOWANYCH 1", "4,20"),
        Prawo("ILOŚĆ FAKTUR", "2"),                 // 34
        Kreski(),
        Prawo("KWOTY ŁĄCZNE OD RAP. 1 DO", "0017"),
        "   . . .",
        Prawo("ŁĄCZNA KWOTA PTU", "54321,09"),      // 38
        Prawo("ŁĄCZNA NALEŻNOŚĆ", "312456,78"),
        Kreski(),
        Prawo("ILOŚĆ POZYCJI", "38"),
        numer,                                      // 42
        Prawo("00061/0017", "21:05:33"),
        Srodek("ABC 12345678"),                     // 44
    };
    const int k = W - 7;   // the amounts' column
    w.pierscienie = {
        {4, 1, 0, 10, "Data raportu"},
        {4, 1, 38, 42, "Numer raportu"},
        {16, 3, 19, 42, "PTU (litera A-G), SPRZED. OPOD. PTU"},
        {19, 1, 19, 42, "PTU (litera A-G), SPRZED. ZWOL. PTU"},
        {23, 3, 19, 42, "dalej: SPRZED. OPOD. PTU (FV)"},
        {26, 1, 19, 42, "dalej: SPRZED. ZWOL. PTU (FV)"},
        {30, 1, k, 42, "ŁĄCZNA KWOTA PTU"},
        {32, 1, 40, 42, "ILOŚĆ PARAGONÓW"},
        {34, 1, 41, 42, "ILOŚĆ FAKTUR"},
        {38, 1, k - 1, 42, "KWOTY ŁĄCZNE OD RAP. 1 DO N - ŁĄCZNA KWOTA PTU"},
        {42, 1, 0, 40, "Numer kontrolny"},
        {44, 1, 15, 27, "Numer unikatowy: Litery, Cyfry"},
    };
    return w;
}

WzorWydruku WzorParagonu() {
    const std::string numer = Numer([] {
        LiczNumerKontrolny(BlokPoczatek, "12-03-2024", {}, 47);
        LiczNumerKontrolny(BlokNazwa, "Mąka żytnia 1kg", "A");
        LiczNumerKontrolny(BlokNazwa, "Woda 1,5l", "B");
        LiczNumerKontrolny(BlokNazwa, "Chleb razowy", "A");
        LiczNumerKontrolny(BlokNazwa, "123-456-32-18", "X");
        SumaPTUParagonu = 171;
        SumaParagonu = 1129;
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
    w.pierscienie = {
        {3, 1, 0, 10, "Data wydruku"},
        {5, 3, 0, 16, "Nazwa towaru/usługi"},
        {5, 3, 41, 42, "PTU (litera A-G)"},
        {8, 2, 0, 42, "nie wpisywać (storno)"},
        {15, 1, 37, 42, "Suma PTU"},
        {16, 1, 37, 42, "SUMA paragonu"},
        {17, 1, 29, 42, "NIP nabywcy:"},
        {18, 1, 0, 5, "Numer dokumentu, Numer paragonu lub faktury"},
        {18, 1, 34, 42, "Czas wydruku"},
        {19, 1, 15, 27, "Numer unikatowy: Litery, Cyfry"},
        {20, 1, 0, 40, "Numer kontrolny"},
    };
    return w;
}

QPixmap RysujWzor(const WzorWydruku& wzor) {
    QPixmap obraz(wzor.szerokosc, wzor.wysokosc);
    obraz.fill(Qt::white);
    QPainter p(&obraz);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    const int margines = 12;
    QFont tytul(plat::toQ("Arial"));
    tytul.setPixelSize(15);
    tytul.setBold(true);
    p.setFont(tytul);
    p.setPen(Qt::black);
    QRect miejsce(margines, 8, wzor.szerokosc - 2 * margines, 200);
    QRect zajete = p.boundingRect(miejsce, Qt::AlignHCenter | Qt::TextWordWrap, plat::toQ(wzor.tytul));
    p.drawText(miejsce, Qt::AlignHCenter | Qt::TextWordWrap, plat::toQ(wzor.tytul));
    int y = zajete.bottom() + 6;
    QFont uwaga(plat::toQ("Arial"));
    uwaga.setPixelSize(12);
    uwaga.setItalic(true);
    p.setFont(uwaga);
    for (const auto& u : wzor.uwagi) {
        const QRect r(margines, y, wzor.szerokosc - 2 * margines, 100);
        const QRect z = p.boundingRect(r, Qt::AlignHCenter | Qt::TextWordWrap, plat::toQ(u));
        p.drawText(r, Qt::AlignHCenter | Qt::TextWordWrap, plat::toQ(u));
        y = z.bottom() + 2;
    }
    y += 8;

    // The paper strip with the print, in the largest type that leaves room for the captions.
    QFont druk(plat::toQ("Courier New"));
    const int linii = std::max<int>(1, static_cast<int>(wzor.linie.size()));
    for (int px = 16; px >= 8; --px) {
        druk.setPixelSize(px);
        const QFontMetricsF m(druk);
        if (m.horizontalAdvance(QLatin1Char('X')) * W + 16 <= wzor.szerokosc * 0.56 &&
            m.lineSpacing() * linii + 12 <= wzor.wysokosc - y - 8)
            break;
    }
    const QFontMetricsF m(druk);
    const double kolumna = m.horizontalAdvance(QLatin1Char('X'));
    const double wiersz = m.lineSpacing();
    const QRectF papier(margines, y, kolumna * W + 16, wiersz * linii + 12);
    p.fillRect(papier, QColor(0xFF, 0xFD, 0xF2));
    p.setPen(QColor(0xB0, 0xB0, 0xB0));
    p.drawRect(papier);
    p.setFont(druk);
    p.setPen(Qt::black);
    const double x0 = papier.left() + 8, y0 = papier.top() + 6;
    for (std::size_t i = 0; i < wzor.linie.size(); ++i)
        p.drawText(QPointF(x0, y0 + static_cast<double>(i) * wiersz + m.ascent()), plat::toQ(wzor.linie[i]));

    // Rings and their captions, the captions kept apart from each other.
    QFont podpis(plat::toQ("Arial"));
    podpis.setPixelSize(11);
    podpis.setBold(true);
    const QFontMetrics mp(podpis);
    const int xPodpisu = static_cast<int>(papier.right()) + 18;
    int wolneOd = 0;
    const QColor czerwony(0xD0, 0x10, 0x10);
    for (const auto& r : wzor.pierscienie) {
        const QRectF ring(x0 + r.kolumnaOd * kolumna - 4, y0 + r.linia * wiersz - 2,
                          (r.kolumnaDo - r.kolumnaOd) * kolumna + 8, r.ileLinii * wiersz + 4);
        p.setPen(QPen(czerwony, 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(ring, 7, 7);
        const QRect tekst = mp.boundingRect(QRect(xPodpisu, 0, wzor.szerokosc - xPodpisu - 6, 200),
                                            Qt::TextWordWrap, plat::toQ(r.podpis));
        int yPodpisu = std::max(static_cast<int>(ring.center().y()) - tekst.height() / 2, wolneOd);
        const QRect gdzie(xPodpisu, yPodpisu, tekst.width(), tekst.height());
        p.drawLine(QPointF(ring.right(), ring.center().y()), QPointF(xPodpisu - 3, gdzie.center().y()));
        p.setFont(podpis);
        p.drawText(gdzie, Qt::TextWordWrap, plat::toQ(r.podpis));
        wolneOd = gdzie.bottom() + 3;
    }
    return obraz;
}

}  // namespace kw
