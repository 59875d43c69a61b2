/*
 * Small builders for report lines, most of them padded to the 42-column width, plus the closing
 * lines of an empty report and the progress look while the text is formatted.
 */
#include "reports/report_lines.h"

#include "platform/line_memo.h"
#include "core/lines.h"
#include "core/text.h"
#include "reader/text_routines.h"
#include "platform/controls.h"
#include "reports/report_text.h"

namespace kw::raport {

using namespace plat;

OknoRaportu OknoTekstu::StanOkna() const {
    OknoRaportu o;
    o.wariant = Wariant;
    // Only the invoice variant gets a ZawieraFaktury to set; the walk gets null otherwise.
    o.ZawieraFaktury = ZFakturami() ? &ZawieraFaktury : nullptr;
    o.BrakujaceNumeryRaportow = &BrakujaceNumeryRaportow;
    o.PrzerwijOperacje = &PrzerwijOperacje;
    return o;
}

std::string LiniaCzasu() {
    std::string czas = TimeToStr(Now());
    // With the "#" added, the line reaches 42 columns, like the other report lines.
    DodajSpacje(czas, 41, SpacjePrzed);
    return "#" + czas;
}

std::string LiniaZakresuNumerow(long long od, long long do_, int wciecie) {
    std::string l = "Nr rap.  Od " + IntToStr(od) + " do " + IntToStr(do_);
    // A negative indent centres the line in 42 columns; an indent of 3 prefixes three spaces.
    if (wciecie < 0) DodajSpacje(l, 42, SpacjeWokol);
    else l.insert(0, static_cast<std::size_t>(wciecie), ' ');
    return l;
}

std::string LiniaZakresuDat(std::string_view od, std::string_view do_) {
    std::string l = "       od ";
    l += od;
    l += " do ";
    l += do_;
    return l;
}

std::string Wiersz(std::string_view etykieta, std::string wartosc) {
    // The value is padded to 42 minus the label length, so it ends at column 42. A 10-character
    // label pads the value to 32.
    DodajSpacje(wartosc, 42 - static_cast<int>(etykieta.size()), SpacjePrzed);
    std::string l(etykieta);
    l += wartosc;
    return l;
}

std::string Kwota(long long grosze) { return CenaAnsi(IntToStr(grosze)); }

// The combined report keeps the number as it is. Otherwise the first '_' becomes a space, and
// ostatnie8 keeps only the last 8 characters.
std::string NumerUnikatowyDoWydruku(const OknoTekstu& w, bool ostatnie8) {
    std::string n = w.NumerUnikatowy;
    if (w.Laczny()) return n;
    const auto p = n.find('_');
    if (p != std::string::npos) n[p] = ' ';
    if (ostatnie8 && n.size() > 8) n.erase(0, n.size() - 8);
    return n;
}

void PokazFormatowanie(OknoTekstu& w, int linie) {
    w.ProgressBar1.SetMax(linie);
    w.ProgressBar1.SetPosition(0);
    w.ProgressBar1.Show();
    w.Label11.SetCaption("Formatowanie wydruku...");
    w.Label11.Show();
}

void DopiszKoniecPustegoRaportu(OknoTekstu& w) {
    TLines& m = w.Memo1.Lines;
    m.Add(BrakZapisow);
    // The limit block appears only when the card exceeded the RAM reset limit.
    if (w.PrzekroczonoLimitZerowanRAM) {
        m.Add(Kreski42);
        m.Add(PrzekroczonoLimit);
        m.Add(Kreski42);
    }
    m.Add(LiniaCzasu());
    m.Add(Spacje42);
    m.Add("               " + NumerUnikatowyDoWydruku(w, true));
    // The combined report ends with a blank line and leaves the block open.
    m.Add(w.Laczny() ? Spacje42 : LinijkaKoncaBloku);
}

}  // namespace kw::raport
