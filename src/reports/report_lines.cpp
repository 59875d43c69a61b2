#include "reports/report_lines.h"

#include "platform/lines.h"
#include "platform/text.h"
#include "reader/text_routines.h"
#include "reports/periodic_window.h"

namespace kw::raport {

using namespace plat;

std::string LiniaCzasu() {
    std::string czas = TimeToStr(Now());
    DodajSpacje(czas, 41, SpacjePrzed);
    return "#" + czas;
}

std::string LiniaZakresuNumerow(long long od, long long do_) {
    std::string l = "Nr rap.  Od " + IntToStr(od) + " do " + IntToStr(do_);
    DodajSpacje(l, 42, SpacjeWokol);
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
    DodajSpacje(wartosc, 42 - static_cast<int>(etykieta.size()), SpacjePrzed);
    std::string l(etykieta);
    l += wartosc;
    return l;
}

std::string Kwota(long long grosze) { return CenaAnsi(IntToStr(grosze)); }

std::string NumerUnikatowyDoWydruku(const TRaportyOkresoweFV& w, bool ostatnie8) {
    std::string n = w.WybranyNumerUnikatowy;
    const auto p = n.find('_');
    if (p != std::string::npos) n[p] = ' ';
    if (ostatnie8 && n.size() > 8) n.erase(0, n.size() - 8);
    return n;
}

void DopiszKoniecPustegoRaportu(TRaportyOkresoweFV& w) {
    TLines& m = w.Memo1.Lines;
    m.Add(BrakZapisow);
    if (w.PrzekroczonoLimitZerowanRAM) {
        m.Add(Kreski42);
        m.Add(PrzekroczonoLimit);
        m.Add(Kreski42);
    }
    m.Add(LiniaCzasu());
    m.Add(Spacje42);
    m.Add("               " + NumerUnikatowyDoWydruku(w, true));
    m.Add(LinijkaKoncaBloku);
}

}  // namespace kw::raport
