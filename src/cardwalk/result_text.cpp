/*
 * Turns the state of a card check into the message the user sees, with CR LF between lines.
 * TekstKoncaSprawdzania chooses between three endings: the findings of a finished check, the
 * folder the walk could not enter, or the stop text. Only the findings are built by
 * TekstWynikuSprawdzania.
 */
#include "cardwalk/result_text.h"

#include "cardwalk/card_walk.h"
#include "core/text.h"
#include "reader/report_files.h"

namespace kw {

using plat::IntToStr;

// Lines come in a fixed order: device number, card number, label and hash verdicts, report range,
// earlier labels, faulty reports, counts, closure. A nonzero result code means the check failed.
std::string TekstWynikuSprawdzania(const StanSprawdzaniaKarty& s) {
    std::string t = "Zakończono sprawdzanie karty.\r\n";
    t += "Numer unikatowy drukarki: " + s.NumerUnikatowyKarty + "\r\n";
    t += "Numer karty: " + IntToStr(s.NumerKarty) + "\r\n";
    t += s.WynikEtykietyKarty != 0 ? "Brak poprawnej etykiety karty.\r\n" : "Jest poprawna etykieta karty.\r\n";
    t += s.WynikSkrotuKarty != 0 ? "Brak poprawnego skrótu całej karty.\r\n" : "Jest poprawny skrót całej karty.\r\n";

    // A correct closed label gives the range; otherwise the reports visited do.
    const bool zakresEtykiety = s.WynikEtykietyKarty == 0 && s.EtykietaKarty.Zamknieta;
    // For example, a correct closed label reading 367 to 712 gives 367-712, even when the walk
    // reached fewer reports.
    const int pierwszy = zakresEtykiety ? s.EtykietaKarty.PierwszyRaport : s.PierwszyRaport;
    const int ostatni = zakresEtykiety ? s.EtykietaKarty.OstatniRaport : s.OstatniRaport;
    // BrakReportu in pierwszy means there is no range, so the range line and the per-report loop
    // below are both skipped.
    const bool saRaporty = pierwszy != BrakRaportu;
    if (saRaporty) t += "Zakres raportów na karcie: " + IntToStr(pierwszy) + "-" + IntToStr(ostatni) + "\r\n";

    bool zlaEtykieta = false;
    // Card i's earlier-label result sits at index i-1. Cards 1 to NumerKarty-1 are checked, but
    // the loop stops at the table's end, so a card with no entry raises nothing.
    for (int i = 1; i < s.NumerKarty && static_cast<std::size_t>(i) <= s.WynikiPoprzednichEtykiet.size(); ++i) {
        if (s.WynikiPoprzednichEtykiet[static_cast<std::size_t>(i - 1)] != 0) {
            t += "Brak poprawnej etykiety dla nośnika " + IntToStr(i) + "\r\n";
            zlaEtykieta = true;
        }
    }
    // Card 1 has no earlier cards, so it gets no line here.
    if (!zlaEtykieta && s.NumerKarty > 1) t += "Etykiety poprzednich nośników są poprawne.\r\n";

    if (saRaporty) {
        for (int n = pierwszy; n <= ostatni; ++n) {
            // Numbers outside the table were never visited.
            const std::uint8_t status = n >= 1 && n <= static_cast<int>(s.StatusRaportow.size())
                                            ? s.StatusRaportow[static_cast<std::size_t>(n - 1)]
                                            : NieSprawdzono;
            // Status values other than 1, 2 and NieSprawdzono, such as a report found good, add no
            // line.
            if (status == 1) t += TekstBleduOdczytuRaportu + IntToStr(n) + "\r\n";
            else if (status == 2) t += "Błędne dane raportu nr: " + IntToStr(n) + "\r\n";
            else if (status == NieSprawdzono) t += "Brak raportu o nr: " + IntToStr(n) + "\r\n";
        }
        // Counts the whole range, not only the reports visited: 367-712 gives 346.
        t += "Ilość badanych raportów: " + IntToStr(ostatni - pierwszy + 1) + "\r\n";
        t += "Ilość poprawnych raportów: " + IntToStr(s.LiczbaPoprawnychRaportow) + "\r\n";
    } else {
        t += "Brak raportów na karcie.\r\n";
    }
    // Closure is reported only from a correct label. This last line has no trailing CR LF.
    if (s.WynikEtykietyKarty == 0)
        t += s.EtykietaKarty.Zamknieta ? "Karta została zamknięta." : "Karta nie została zamknięta.";
    return t;
}

std::string TekstKoncaSprawdzania(const StanSprawdzaniaKarty& stan, int kod) {
    // A finished check shows its findings whatever the code says.
    if (stan.SprawdzanieZakonczone) return TekstWynikuSprawdzania(stan);
    if (kod == KatalogNiedostepny) return std::string(TekstNiedostepnegoKatalogu) + "\r\n" + stan.NiedostepnyKatalog;
    return TekstPrzerwania;
}

}  // namespace kw
