#include "sales/documents.h"

#include <algorithm>

#include "core/errors.h"
#include "core/lines.h"
#include "core/text.h"
#include "reader/report_files.h"

using namespace plat;

namespace kw {

namespace {
// Blanks, an optional sign and digits only: an integer, if too long for one.
bool SameCyfry(std::string_view t) {
    std::size_t i = t.find_first_not_of(' ');
    if (i == std::string_view::npos) return false;
    if (t[i] == '+' || t[i] == '-') ++i;
    if (i >= t.size()) return false;
    for (; i < t.size(); ++i)
        if (!IsDigit(t[i])) return false;
    return true;
}
}  // namespace

std::optional<int> NumerDokumentu(std::string_view linijka, int maksPozycja) {
    const int p = Pos("/", linijka);
    if (p == 0 || (maksPozycja > 0 && p > maksPozycja)) return std::nullopt;
    const std::string_view tekst = linijka.substr(0, static_cast<std::size_t>(p - 1));
    if (const auto n = TryStrToInt(tekst)) return n;
    // Passed over like a line without a number.
    if (SameCyfry(tekst)) return std::nullopt;
    return StrToInt(tekst);
}

bool NumerPozaZakresem(std::string_view linijka) {
    const int p = Pos("/", linijka);
    if (p == 0) return false;
    const std::string_view tekst = linijka.substr(0, static_cast<std::size_t>(p - 1));
    return SameCyfry(tekst) && !TryStrToInt(tekst);
}

int IndeksPlikuRaportu(const TStringList& lista, int nr) {
    for (int i = lista.Count() - 1; i >= 0; --i) {
        const std::string& s = lista[i];
        if (StrToInt(Copy(s, static_cast<int>(s.size()) - 7, 4)) == nr) return i;
    }
    return -1;
}

void WczytajPlik(TLines& memo, const std::string& sciezka) {
    memo.Clear();
    if (!memo.AppendFile(sciezka)) throw EFOpenError(sciezka);
}

void DopiszLinijki(const TLines& z, int od, int doWylacznie, TLines& cel) {
    // The lines share their bytes with `z`: a day's receipts shown cost a span each.
    cel.AddLines(z, od, doWylacznie);
}

}  // namespace kw
