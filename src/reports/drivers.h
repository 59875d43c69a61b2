// "Pokaż" of the periodic-report windows: the checks of the range, and the six
// drivers that gather the daily reports of a month, a date range or a range of
// report numbers, cut them into runs of equal currency and hand every run to
// DrukujRaport. One implementation for both windows; each window points
// KontrolkiRaportu at its own controls and state.
#pragma once

#include <cstdint>
#include <string>

#include "reports/report_text.h"

namespace plat {
class TForm;
class TMemo;
class TLines;
class TStringList;
class TLabel;
class TComboBox;
class TRadioGroup;
class TDateTimePicker;
class TProgressBar;
}  // namespace plat

namespace kw {

struct KontrolkiRaportu {
    // What the report text uses; its Memo1 is the lines of `Memo1` below.
    OknoRaportuOkresowego tekst;

    plat::TForm* Okno = nullptr;
    plat::TMemo* Memo1 = nullptr;
    plat::TLines* UkryteMemo = nullptr;
    plat::TLines* UkryteMemoPomocnicze = nullptr;
    plat::TLines* MemoNaglowek = nullptr;
    plat::TStringList* UkrytyListBox = nullptr;
    plat::TStringList* UkrytyListBox2 = nullptr;
    plat::TProgressBar* ProgressBar1 = nullptr;
    plat::TLabel* Label11 = nullptr;          // "Analizuję raporty..."
    plat::TLabel* Label13 = nullptr;          // "Wczytuję pliki raportów z dysku..."
    plat::TLabel* Label14 = nullptr;          // "Klawisz ESC - przerwij." (invoice window only)
    plat::TLabel* Label_szerokosc = nullptr;
    plat::TRadioGroup* RadioGroup1 = nullptr; // type: month, dates, numbers
    plat::TRadioGroup* RadioGroup2 = nullptr; // kind: short, full
    plat::TComboBox* ComboBox3 = nullptr;     // month YYYY\MM
    plat::TComboBox* ComboBox6 = nullptr;     // first report number
    plat::TComboBox* ComboBox7 = nullptr;     // last report number
    plat::TDateTimePicker* DateTimePicker1 = nullptr;
    plat::TDateTimePicker* DateTimePicker2 = nullptr;

    std::int32_t* NumerRaportuOd = nullptr;
    std::int32_t* NumerRaportuDo = nullptr;
    bool* PrzekroczonoLimitZerowanRAM = nullptr;
    bool* ZawieraFaktury = nullptr;           // invoice window only
    std::int32_t* ZmianaStawkiPTU = nullptr;  // [7]
    int* PrzerwijOperacje = nullptr;          // null: Esc only closes the window
    int* IloscZmianWaluty = nullptr;          // null: the window counts no currency changes

    // The card folder, ending in "/": where the labels and the report files are.
    std::string FolderKarty;
};

// BitBtn9Click: checks the range, takes the RAM-reset check and the device
// header, and runs the driver that RadioGroup1 and RadioGroup2 choose.
void PokazRaport(KontrolkiRaportu& k);

// The drivers, each building the whole report of its range.
void WyswietlRaportMiesiecznySkrocony(KontrolkiRaportu& k);
void WyswietlRaportMiesiecznyPelny(KontrolkiRaportu& k);
void WyswietlRaportOkresowySkrocony(KontrolkiRaportu& k);
void WyswietlRaportOkresowyPelny(KontrolkiRaportu& k);
void WyswietlRaportWgNumerowSkrocony(KontrolkiRaportu& k);
void WyswietlRaportWgNumerowPelny(KontrolkiRaportu& k);

}  // namespace kw
