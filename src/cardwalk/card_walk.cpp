#include "cardwalk/card_walk.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "cardwalk/digest_files.h"
#include "cardwalk/label_records.h"
#include "core/fs.h"
#include "core/text.h"
#include "reader/digest.h"
#include "reader/labels.h"
#include "reader/text_routines.h"

namespace kw {

namespace fs = plat::fs;
using plat::Format;
using plat::IsDigit;

namespace {

std::string SciezkaRaportu(const std::string& katalogDnia, int n) {
    return fs::Join(katalogDnia, Format("%04u.txt", static_cast<unsigned>(n)));
}

bool cyfry(std::string_view s, std::size_t n) {
    if (s.size() < n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (!IsDigit(s[i])) return false;
    return true;
}

class Spacer {
public:
    Spacer(KontekstSprawdzania& k, StanSprawdzaniaKarty& s, std::string sciezka)
        : k_(k), s_(s), sciezka_(std::move(sciezka)) {}

    int karta();

private:
    std::optional<ZawartoscKatalogu> wejdz(const std::string& katalog) {
        auto z = k_.WejdzDoKatalogu(katalog);
        if (!z) s_.NiedostepnyKatalog = katalog;
        return z;
    }
    std::optional<ZawartoscKatalogu> doKataloguKarty();
    using Krok = int (Spacer::*)(const std::string&, const ZawartoscKatalogu&);
    // Months of a year, days of a month: the values 1..N its test takes from
    // the listed names, visited in ascending order by the names rebuilt from them.
    template <int N>
    int poziom(const std::string& katalog, const ZawartoscKatalogu& z, int (*test)(std::string_view), Krok dalej);
    int rok(const std::string& katalog, const ZawartoscKatalogu& z);
    int miesiac(const std::string& katalog, const ZawartoscKatalogu& z);
    int dzien(const std::string& katalog, const ZawartoscKatalogu& z);
    void zapowiedzRaporty(const std::vector<std::string>& dni, const std::vector<ZawartoscKatalogu>& zawartosci);
    void czytajNaprzod(const std::string& katalog, int n);
    static constexpr std::size_t RaportowNaprzod = 8;

    KontekstSprawdzania& k_;
    StanSprawdzaniaKarty& s_;
    std::string sciezka_;
    std::string katalogKarty_;
    std::vector<std::string> naprzod_;   // the month's reports
    std::size_t zamowione_ = 0;          // asked of the disk
    std::size_t nastepny_ = 0;           // the first not yet at hand
};

// The card folder is entered from the folder above, by the name rebuilt from
// the parsed name.
std::optional<ZawartoscKatalogu> Spacer::doKataloguKarty() {
    if (!wejdz(sciezka_)) return std::nullopt;
    const std::string nadrzedny = fs::ExcludeTrailingSep(sciezka_.substr(0, sciezka_.rfind(fs::Sep) + 1));
    if (!wejdz(nadrzedny)) return std::nullopt;
    katalogKarty_ = fs::Join(nadrzedny, NazwaKataloguKarty(s_.NumerUnikatowyKarty, s_.NumerKarty));
    return wejdz(katalogKarty_);
}

template <int N>
int Spacer::poziom(const std::string& katalog, const ZawartoscKatalogu& z, int (*test)(std::string_view), Krok dalej) {
    std::array<bool, N + 1> tabela{};
    for (const std::string& nazwa : z.Katalogi)
        if (const int v = test(nazwa); v >= 1 && v <= N) tabela[static_cast<std::size_t>(v)] = true;
    std::vector<std::string> podkatalogi;
    for (int v = 1; v <= N; ++v)
        if (tabela[static_cast<std::size_t>(v)]) podkatalogi.push_back(fs::Join(katalog, Format("%02d", v)));
    // Listed at once, visited in turn; a folder that could not be entered
    // stops the walk only when its turn comes.
    const std::vector<ZawartoscKatalogu> zawartosci = k_.WejdzDoKatalogow(podkatalogi);
    if (dalej == &Spacer::dzien) zapowiedzRaporty(podkatalogi, zawartosci);
    for (std::size_t i = 0; i < podkatalogi.size(); ++i) {
        if (i >= zawartosci.size()) {
            s_.NiedostepnyKatalog = podkatalogi[i];
            return KatalogNiedostepny;
        }
        if (const int r = (this->*dalej)(podkatalogi[i], zawartosci[i]); r != 0) return r;
    }
    return 0;
}

int Spacer::rok(const std::string& katalog, const ZawartoscKatalogu& z) {
    return poziom<12>(katalog, z, CzyNazwaMiesiaca, &Spacer::miesiac);
}

int Spacer::miesiac(const std::string& katalog, const ZawartoscKatalogu& z) {
    return poziom<31>(katalog, z, CzyNazwaDnia, &Spacer::dzien);
}

int Spacer::dzien(const std::string& katalog, const ZawartoscKatalogu& z) {
    int min = 0, max = 0;
    for (const std::string& nazwa : z.Pliki) {
        const int n = CzyNazwaRaportu(nazwa);
        if (n == 0) continue;
        if (min == 0 || n < min) min = n;
        if (n > max) max = n;
    }
    if (min == 0) return 0;
    // A report that cannot be read feeds the digest the previous report of the
    // day left; the first of a day feeds zeros.
    unsigned char d[20] = {};
    for (int n = min; n <= max; ++n) {
        if (s_.PierwszyRaport == BrakRaportu) {
            s_.PierwszyRaport = n;
            // Shown as soon as it is reached: until the first of the regular
            // steps below, the progress would show nothing of this card.
            k_.PokazPostep(n);
        }
        if (s_.OstatniRaport == BrakRaportu || s_.OstatniRaport < n) s_.OstatniRaport = n;
        czytajNaprzod(katalog, n);
        const int r = SprawdzRaport(s_, katalog, n, d);
        if (k_.Przerwac()) return SprawdzaniePrzerwane;
        if (++s_.LicznikPostepu > 10) {
            s_.LicznikPostepu = 0;
            k_.PokazPostep(n);
        }
        if (n >= 1 && n <= NajwyzszyNumerRaportu && s_.StatusRaportow[static_cast<std::size_t>(n - 1)] == NieSprawdzono)
            s_.StatusRaportow[static_cast<std::size_t>(n - 1)] = static_cast<std::uint8_t>(r);
        SHA1Input(s_.SkrotKarty, d, sizeof d);
        if (r == 0) ++s_.LiczbaPoprawnychRaportow;
    }
    return 0;
}

// The month's reports in the order of the walk, each asked of the disk a few
// reports before its turn, so that a card read for the first time is read
// while the reports before it are digested.
void Spacer::zapowiedzRaporty(const std::vector<std::string>& dni, const std::vector<ZawartoscKatalogu>& zawartosci) {
    naprzod_.clear();
    zamowione_ = nastepny_ = 0;
    for (std::size_t i = 0; i < zawartosci.size(); ++i) {
        std::vector<int> numery;
        for (const std::string& nazwa : zawartosci[i].Pliki)
            if (const int n = CzyNazwaRaportu(nazwa); n != 0) numery.push_back(n);
        std::sort(numery.begin(), numery.end());
        numery.erase(std::unique(numery.begin(), numery.end()), numery.end());
        for (const int n : numery) naprzod_.push_back(SciezkaRaportu(dni[i], n));
    }
}

void Spacer::czytajNaprzod(const std::string& katalog, int n) {
    if (nastepny_ < naprzod_.size() && naprzod_[nastepny_] == SciezkaRaportu(katalog, n)) ++nastepny_;
    for (; zamowione_ < naprzod_.size() && zamowione_ < nastepny_ + RaportowNaprzod; ++zamowione_)
        fs::ReadAhead(naprzod_[zamowione_]);
}

int Spacer::karta() {
    s_.SprawdzanieZakonczone = false;
    s_.EtykietaKarty = StructEtykieta{};
    s_.WynikEtykietyKarty = 0;
    s_.WynikSkrotuKarty = 0;
    s_.PierwszyRaport = s_.OstatniRaport = BrakRaportu;
    s_.LiczbaPoprawnychRaportow = 0;
    s_.LicznikPostepu = 0;
    s_.NiedostepnyKatalog.clear();

    if (!doKataloguKarty()) return KatalogNiedostepny;
    // The earlier cards' labels are looked for in this card's folder.
    for (int i = 1; i < s_.NumerKarty; ++i)
        s_.WynikiPoprzednichEtykiet[static_cast<std::size_t>(i - 1)] =
            static_cast<std::uint8_t>(SprawdzEtykiete(s_, katalogKarty_, i, nullptr, false));

    const auto z = doKataloguKarty();
    if (!z) return KatalogNiedostepny;
    SHA1Reset(s_.SkrotKarty);
    // 2050 passes the name test but is never visited.
    std::array<bool, 51> lata{};
    for (const std::string& nazwa : z->Katalogi)
        if (const int y = CzyNazwaRoku(nazwa); y >= 0) lata[static_cast<std::size_t>(y)] = true;
    for (unsigned y = 0; y < 50; ++y) {
        if (!lata[y]) continue;
        const std::string katalogRoku = fs::Join(katalogKarty_, Format("20%02u", y));
        const auto zr = wejdz(katalogRoku);
        if (!zr) return KatalogNiedostepny;
        if (const int r = rok(katalogRoku, *zr); r != 0) return r;
    }
    unsigned char skrot[20];
    SHA1Result(s_.SkrotKarty);
    ZapiszSkrot(skrot, s_.SkrotKarty);
    unsigned char wyliczony[24];
    s_.Szyfruj(wyliczony, skrot);

    if (!doKataloguKarty()) return KatalogNiedostepny;
    const std::string plikSkrotu =
        fs::Join(katalogKarty_, NazwaPlikuSkrotuKarty(NazwaKataloguKarty(s_.NumerUnikatowyKarty, s_.NumerKarty)));
    if (!fs::FileExists(plikSkrotu))
        s_.WynikSkrotuKarty = 3;
    else
        s_.WynikSkrotuKarty = PorownajBlokSkrotu(plikSkrotu, wyliczony);

    s_.WynikEtykietyKarty = SprawdzEtykiete(s_, katalogKarty_, s_.NumerKarty, &s_.EtykietaKarty, true);
    if (s_.WynikEtykietyKarty == 0 && (s_.EtykietaKarty.NumerUnikatowy != s_.NumerUnikatowyKarty ||
                                       s_.EtykietaKarty.NumerKarty != static_cast<std::uint32_t>(s_.NumerKarty)))
        s_.WynikEtykietyKarty = 2;
    s_.SprawdzanieZakonczone = true;
    return KartaSprawdzona;
}

}  // namespace

int CzyNazwaRoku(std::string_view nazwa) {
    if (!cyfry(nazwa, 4)) return -1;
    const std::uint32_t y = TekstNaLiczbe(nazwa) - 2000u;
    return y <= 50 ? static_cast<int>(y) : -1;
}

// Month and day 0 are not names of the walk, like 13 or 32.
int CzyNazwaMiesiaca(std::string_view nazwa) {
    if (!cyfry(nazwa, 2)) return 0;
    const std::uint32_t m = TekstNaLiczbe(nazwa);
    return m >= 1 && m <= 12 ? static_cast<int>(m) : 0;
}

int CzyNazwaDnia(std::string_view nazwa) {
    if (!cyfry(nazwa, 2)) return 0;
    const std::uint32_t d = TekstNaLiczbe(nazwa);
    return d >= 1 && d <= 31 ? static_cast<int>(d) : 0;
}

// ".txt" in any letter case: a card's own file system may show its names in
// capitals, and the files are opened by a name found the same way.
int CzyNazwaRaportu(std::string_view nazwa) {
    if (!cyfry(nazwa, 4) || nazwa.size() < 8 || !plat::SameText(nazwa.substr(4, 4), ".txt")) return 0;
    const std::uint32_t n = TekstNaLiczbe(nazwa);
    return n >= 1 && n <= NajwyzszyNumerRaportu ? static_cast<int>(n) : 0;
}

int SprawdzRaport(StanSprawdzaniaKarty& stan, const std::string& katalogDnia, int n, unsigned char skrot[20]) {
    const auto numer = static_cast<unsigned>(n);
    unsigned char d[20];
    if (SkrotPliku(stan, SciezkaRaportu(katalogDnia, n), d) != 0) return 1;
    std::memcpy(skrot, d, sizeof d);
    unsigned char wyliczony[24];
    stan.Szyfruj(wyliczony, d);
    return PorownajBlokSkrotu(fs::Join(katalogDnia, Format("%04u.skt", numer)), wyliczony);
}

int SprawdzKarte(KontekstSprawdzania& kontekst, StanSprawdzaniaKarty& stan, const std::string& sciezkaKarty) {
    return Spacer(kontekst, stan, sciezkaKarty).karta();
}

std::vector<ZawartoscKatalogu> ListujKatalogi(const std::vector<std::string>& katalogi) {
    std::vector<ZawartoscKatalogu> wynik;
    for (const std::string& katalog : katalogi) {
        auto lista = fs::List(katalog);
        if (!lista) break;
        ZawartoscKatalogu& z = wynik.emplace_back();
        for (auto& e : *lista) {
            if (e.directory) z.Katalogi.push_back(std::move(e.name));
            else if (!e.linkToDirectory) z.Pliki.push_back(std::move(e.name));
        }
    }
    return wynik;
}

}  // namespace kw
