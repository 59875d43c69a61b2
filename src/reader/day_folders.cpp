#include "reader/day_folders.h"

#include "platform/fs.h"
#include "platform/lines.h"
#include "platform/text.h"
#include "reader/text_routines.h"

using namespace plat;

namespace kw {

namespace {

std::string dwieCyfry(int n) {
    std::string s = IntToStr(n);
    FormatDwucyfrowy(s);
    return s;
}

}  // namespace

void SzukajPlikowWDniach(const std::string& folderKarty, TDateTime od, TDateTime do_, TStringList& UkrytyListBox,
                         const OpcjeSzukania& opcje, int pierwszyDzien) {
    if (folderKarty.empty()) return;
    int r1, m1, d1, r2, m2, d2;
    DecodeDate(od, r1, m1, d1);
    DecodeDate(do_, r2, m2, d2);
    for (int r = r1; r <= r2; ++r) {
        for (int m = 1; m <= 12; ++m) {
            if ((r == r1 && m < m1) || (r == r2 && m > m2)) continue;
            for (int d = pierwszyDzien; d <= 31; ++d) {
                if (r == r1 && m == m1 && d < d1) continue;
                if (r == r2 && m == m2 && d > d2) continue;
                SzukajPliku(fs::Join(folderKarty, IntToStr(r) + "/" + dwieCyfry(m) + "/" + dwieCyfry(d)),
                            UkrytyListBox, opcje);
            }
        }
    }
}

}  // namespace kw
