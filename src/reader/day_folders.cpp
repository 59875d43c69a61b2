#include "reader/day_folders.h"

#include <algorithm>
#include <vector>

#include "core/fs.h"
#include "core/lines.h"
#include "core/text.h"
#include "reader/text_routines.h"

using namespace plat;

namespace kw {

namespace {

std::string rok(int n) { return IntToStr(n); }

std::string dwieCyfry(int n) {
    std::string s = IntToStr(n);
    FormatDwucyfrowy(s);
    return s;
}

// The numbers from `od` to `do_` whose folder name (`nazwa`) is in `folder`,
// ascending. Only the names that are there are looked at: a range of a
// thousand years costs one listing, not a probe per day. A folder that is not
// there holds none; one that cannot be listed raises ENieczytelnaKarta. Below
// a card folder a link is no way in (SzukajPliku). The search's pass runs
// before the listing.
std::vector<int> obecne(const std::string& folder, int od, int do_, std::string (*nazwa)(int),
                        const OpcjeSzukania& opcje) {
    std::vector<int> v;
    if (opcje.postep) opcje.postep(false);
    const auto wpisy = WpisyKatalogu(folder);
    if (!wpisy) return v;
    for (const fs::Entry& e : *wpisy) {
        if (e.symlink && !opcje.katalogKarty.empty()) continue;
        const auto n = TryStrToInt(e.name);
        if (n && *n >= od && *n <= do_ && nazwa(*n) == e.name) v.push_back(*n);
    }
    std::sort(v.begin(), v.end());
    return v;
}

}  // namespace

WynikSzukania SzukajPlikowWDniach(std::string folderKarty, TDateTime od, TDateTime do_, TStringList& UkrytyListBox,
                                  const OpcjeSzukania& opcje, int pierwszyDzien) {
    if (folderKarty.empty()) return {};
    // Below the card folder a link is no way in: checked here once; the year,
    // month and day folders come from listings that pass links over.
    if (!opcje.katalogKarty.empty() && !fs::NoLinkBelow(opcje.katalogKarty, folderKarty)) return {};
    int r1, m1, d1, r2, m2, d2;
    DecodeDate(od, r1, m1, d1);
    DecodeDate(do_, r2, m2, d2);
    TSzukaniePlikow szukanie(UkrytyListBox, opcje);
    for (int r : obecne(folderKarty, r1, r2, rok, opcje)) {
        const std::string folderRoku = fs::Join(folderKarty, rok(r));
        for (int m : obecne(folderRoku, r == r1 ? m1 : 1, r == r2 ? m2 : 12, dwieCyfry, opcje)) {
            const std::string folderMiesiaca = fs::Join(folderRoku, dwieCyfry(m));
            const int pierwszy = r == r1 && m == m1 ? std::max(d1, pierwszyDzien) : pierwszyDzien;
            const int ostatni = r == r2 && m == m2 ? d2 : 31;
            for (int d : obecne(folderMiesiaca, pierwszy, ostatni, dwieCyfry, opcje))
                szukanie.Szukaj(fs::Join(folderMiesiaca, dwieCyfry(d)), !opcje.katalogKarty.empty());
        }
    }
    return szukanie.Wynik();
}

}  // namespace kw
