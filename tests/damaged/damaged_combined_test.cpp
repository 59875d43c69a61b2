// Damaged copies of a generated device through the combined-report wizard: a
// card is never left out without a word, a label that cannot be read stops the
// step naming it, a missing report is always named, and whatever ends the last
// card's step, the next "Dalej" starts from the first step. The card tree is
// left exactly as the damage made it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "damaged_support.h"
#include "../combined/fixture.h"
#include "platform/app.h"
#include "core/fs.h"
#include "core/text.h"

namespace {

using namespace kwtest;
using plat::fs::Native;

const std::string PierwszyKrok = "Wybierz folder zawierający dane ostatniego nośnika.";
std::string Nosnik(int n) { return "Wskaż folder zawierający dane nośnika numer " + std::to_string(n); }
std::string Nieczytelna(const std::string& etykieta) {
    return "Nie można odczytać etykiety nośnika.\r\n" + etykieta;
}

// The device of every case: cards 1 (reports 1-6), 2 (7-12) and the open card
// 4 (17-22), each in its own folder; card 3 (13-16) is lost.
constexpr int Ostatni = 4;

std::string Etykieta(const kwlacz::Urzadzenie& u, int folder, int karta) {
    return plat::fs::Join(u.Folder(folder), plat::Format("etykieta_%03d.txt", karta));
}

std::string Raport(const kwlacz::Urzadzenie& u, int n) {
    return plat::fs::Join(u.t().outputFolder, u.t().report(n).path);
}

std::string Czytaj(const std::string& plik) {
    std::string t = kwtest::FileBytes(plik);
    EXPECT_FALSE(t.empty()) << plik;
    return t;
}

// Replaces the first `co` of a file by `czym`, written back in place.
void Zmien(const std::string& plik, const std::string& co, const std::string& czym) {
    std::string t = Czytaj(plik);
    const std::size_t p = t.find(co);
    ASSERT_NE(p, std::string::npos) << co;
    t.replace(p, co.size(), czym);
    ASSERT_TRUE(plat::fs::WriteWholeFile(plik, t));
}

// The count of receipts of a daily report made no number ("...x").
void IloscNieLiczba(const std::string& plik) {
    const std::string t = Czytaj(plik);
    const std::size_t p = t.find("ILOŚĆ PARAGONÓW");
    ASSERT_NE(p, std::string::npos);
    const std::size_t koniec = t.find('\r', p);
    Zmien(plik, t.substr(p, koniec - p), t.substr(p, koniec - p - 1) + "x");
}

struct Przypadek {
    const char* nazwa;
    std::vector<int> utracone = {3};
    std::function<void(const kwlacz::Urzadzenie&)> uszkodz;
    // A file made unreadable by the access hook.
    std::function<std::string(const kwlacz::Urzadzenie&)> nieczytelny;
    std::vector<int> kroki;   // the card whose folder each "Dalej" is given
    std::function<std::vector<std::string>(const kwlacz::Urzadzenie&)> komunikaty;
    int stan = 0;
    std::string prosba = PierwszyKrok;
    std::vector<std::string> zakresy;   // the report's number lines; none: no report
    // The prompt after one more "Dalej" on the last card's folder, once the
    // file is readable again ("": not tried).
    std::string ponownie;
};

const std::vector<Przypadek>& Przypadki() {
    const auto nieczytelnaDwojka = [](const kwlacz::Urzadzenie& u) {
        return std::vector<std::string>{Nieczytelna(Etykieta(u, Ostatni, 2))};
    };
    static const std::vector<Przypadek> p = {
        {"fifo label of an earlier card",
         {3},
         [](const kwlacz::Urzadzenie& u) { Zastap(Etykieta(u, Ostatni, 2), Fifo); },
         {},
         {Ostatni},
         nieczytelnaDwojka},
        {"earlier card's label linked to /dev/zero",
         {3},
         [](const kwlacz::Urzadzenie& u) { Zastap(Etykieta(u, Ostatni, 2), DoZera); },
         {},
         {Ostatni},
         nieczytelnaDwojka},
        {"earlier card's label that cannot be opened",
         {3},
         {},
         [](const kwlacz::Urzadzenie& u) { return Etykieta(u, Ostatni, 2); },
         {Ostatni},
         nieczytelnaDwojka,
         0,
         PierwszyKrok,
         {},
         Nosnik(1)},
        {"card's own label that cannot be opened",
         {3},
         {},
         [](const kwlacz::Urzadzenie& u) { return Etykieta(u, 1, 1); },
         {Ostatni, 1},
         [](const kwlacz::Urzadzenie& u) { return std::vector<std::string>{Nieczytelna(Etykieta(u, 1, 1))}; },
         0,
         PierwszyKrok,
         {},
         Nosnik(1)},
        {"two lost cards",
         {1, 3},
         {},
         {},
         {Ostatni, 2},
         [](const kwlacz::Urzadzenie&) {
             return std::vector<std::string>{
                 "Brak etykiet nośników numer 1, 3 w folderze ostatniego nośnika.\r\n"
                 "Raporty dobowe z tych nośników nie zostaną ujęte w raporcie."};
         },
         0,
         PierwszyKrok,
         {"Nr rap.  Od 7 do 22"},
         Nosnik(2)},
        // Report 0 is the first of the label's range without a file: named, as
        // any other missing report, and the same card is asked for again.
        {"first report number 0000 and a deleted report",
         {3},
         [](const kwlacz::Urzadzenie& u) {
             Zmien(Etykieta(u, Ostatni, 1), "raport nr 0001", "raport nr 0000");
             ASSERT_TRUE(std::filesystem::remove(Native(Raport(u, 2))));
         },
         {},
         {Ostatni, 1},
         [](const kwlacz::Urzadzenie&) { return std::vector<std::string>{"Brak raportu numer 0"}; },
         1,
         Nosnik(1)},
        {"count that is not a number in the last card",
         {3},
         [](const kwlacz::Urzadzenie& u) { IloscNieLiczba(Raport(u, 20)); },
         {},
         {Ostatni, 1, 2},
         [](const kwlacz::Urzadzenie&) {
             return std::vector<std::string>{kwlacz::BrakEtykiety(3), "'x' is not a valid integer value."};
         },
         0,
         PierwszyKrok,
         // The blocks before the one that holds the damaged report were printed.
         {"Nr rap.  Od 1 do 3", "Nr rap.  Od 4 do 6"},
         Nosnik(1)},
    };
    return p;
}

// One case through a new window: the messages, where the wizard stands, the
// report if one was built, and the card tree as the damage left it.
void Sprawdz(const Przypadek& p) {
    kw::ZerujStanLacznych();
    cardgen::Options d = cardgen::Preset("device");
    d.absentCards = p.utracone;
    const kwlacz::Urzadzenie u(d);
    if (p.uszkodz) p.uszkodz(u);
    if (::testing::Test::HasFatalFailure()) return;
    const auto przed = Drzewo(u.t().outputFolder);
    if (p.nieczytelny) {
        const std::string zakazany = Native(p.nieczytelny(u));
        plat::fs::SetAccessHookForTests([zakazany](const std::string& n) { return n != zakazany; });
    }

    kwlacz::Okno o;
    int liniePrzyUtraconych = -1;
    const std::string utracone = "w folderze ostatniego nośnika";
    for (const std::string& k : p.komunikaty(u))
        if (k.find(utracone) != std::string::npos) {
            o.h.dialogs.OnMessage(utracone, [&] { liniePrzyUtraconych = o.w().Memo1.Lines.Count(); });
            break;
        }
    // Pressed as the button's own signal presses it: an error reaches the exception box.
    const auto dalej = [&o](const std::string& folder) { plat::Application.Guard([&] { o.Dalej(folder); }); };
    for (const int karta : p.kroki) dalej(u.Folder(karta));

    EXPECT_EQ(o.Komunikaty(), p.komunikaty(u));
    EXPECT_EQ(kw::StanLacznych().StanKreatora, p.stan);
    EXPECT_EQ(o.w().Label1.Caption(), p.prosba);
    EXPECT_TRUE(o.KontrolkiWlaczone());
    std::vector<std::string> zakresy;
    for (const auto& l : o.Linie())
        if (l.rfind("            Nr rap.  Od ", 0) == 0) zakresy.push_back(l.substr(12));
    EXPECT_EQ(zakresy, p.zakresy);
    // Lost cards are named before the report is built.
    if (liniePrzyUtraconych >= 0) {
        EXPECT_EQ(liniePrzyUtraconych, 0);
    }

    plat::fs::SetAccessHookForTests({});
    if (!p.ponownie.empty()) {
        dalej(u.Folder(Ostatni));
        EXPECT_TRUE(o.Komunikaty().empty());
        EXPECT_EQ(o.w().Label1.Caption(), p.ponownie);
    }
    EXPECT_EQ(Drzewo(u.t().outputFolder), przed) << "the card tree changed";
}

TEST(UszkodzoneLaczne, EveryCaseStopsNamingWhatItCannotUseOrSaysWhatIsLeftOut) {
    for (const Przypadek& p : Przypadki()) {
        SCOPED_TRACE(p.nazwa);
        Sprawdz(p);
    }
}

// An error in the last step, in either kind, wherever the damaged report
// lies in the last block: the next build in the same program run equals a
// clean one (the rates changed inside card 2 leave no marks on it).
TEST(UszkodzoneLaczne, AnErrorInTheLastStepLeavesNothingForTheNextBuild) {
    kw::ZerujStanLacznych();
    const kwlacz::Urzadzenie u(cardgen::Preset("device"));
    for (const bool pelny : {true, false}) {
        const std::vector<std::string> czysty = kwlacz::RaportWNowymOknie(u, pelny);
        for (const int raport : {17, 20, 22}) {
            SCOPED_TRACE(std::string(pelny ? "full, report " : "short, report ") + std::to_string(raport));
            const std::string plik = Raport(u, raport);
            const std::string oryginal = Czytaj(plik);
            IloscNieLiczba(plik);
            {
                kwlacz::Okno o;
                o.Rodzaj(pelny);
                for (const int karta : {Ostatni, 1, 2})
                    plat::Application.Guard([&] { o.Dalej(u.Folder(karta)); });
                EXPECT_TRUE(o.h.dialogs.Saw("'x' is not a valid integer value."));
                EXPECT_EQ(kw::StanLacznych().StanKreatora, 0);
            }
            ASSERT_TRUE(plat::fs::WriteWholeFile(plik, oryginal));
            EXPECT_EQ(kwlacz::RaportWNowymOknie(u, pelny), czysty);
        }
    }
}

}  // namespace
