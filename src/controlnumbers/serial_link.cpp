/*
 * Opens and configures the chosen COM port from the shared UstawieniaPortu, writes command frames
 * to it, reads answers into BuforOdpowiedzi, and asks the device for its status byte and error
 * code. Writing goes through WyslijDane. When a write is refused, WyslijDane reopens the port
 * once; when output is held, it waits in the CzekajNaRs window. Answers are collected by the
 * Odbieranie window's timer, which fills BuforOdpowiedzi and sets the shared flags
 * CzekamNaOdpowiedz and OdbiorPelny that the callers read afterwards. A failed open or
 * transmission sets NumerPortu to -1, so later calls report that no port is chosen until one is
 * chosen again.
 */
#include "controlnumbers/serial_link.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "controlnumbers/serial_windows.h"
#include "platform/beep.h"
#include "platform/dialogs.h"
#include "core/text.h"
#include "reader/globals.h"

using namespace plat;

namespace kw {

// Read by every routine here; NumerPortu -1 means no port is chosen.
TUstawieniaPortu UstawieniaPortu;
// The order of each table is the order of the indexes kept in TUstawieniaPortu. OtworzPortCOM
// casts the parity and stop-bit indexes straight to the serial enums, so reordering these tables
// changes what is set on the line.
const char* const NazwyParzystosci[5] = {"Brak", "Nieparzyste", "Parzyste", "Znacznik", "Odstęp"};
const char* const NazwyBitowStopu[3] = {"1", "1.5", "2"};
const char* const NazwyKodowaniaLiter[4] = {"MAZOVIA", "LATIN", "ISOLATIN", "WINDOWS"};
const char NazwyModeli[4][30] = {"Bivel,Bivel_Plus", "Bivel_Pro", "Vorlan_Ferix", "VORLAN_LIVRA"};
std::unique_ptr<serial::Port> UchwytPortu;
char BuforRozkazu[RozmiarBuforaRozkazu];
// The Odbieranie timer stops only once the position passes MaksOdpowiedzi, so one last read of
// JedenOdczyt bytes plus the closing zero must still fit: 4920 + 50 + 1 = 4971 bytes.
char BuforOdpowiedzi[MaksOdpowiedzi + JedenOdczyt + 1];
std::uint8_t StatusDrukarki = 0;
int KodBleduDrukarki = -1;
std::uint8_t CzekamNaOdpowiedz = 0, OdbiorPelny = 0, OdbiorJednegoBajtu = 0;

namespace {

constexpr char ESC = 0x1B;

void BrakPortu() { ShowMessage("Nie wybrano portu komunikacyjnego."); }

// Only the write time-outs vary per frame; the total read time-out stays at 100 ms. Does nothing
// while no port is open.
void UstawCzasy(std::uint32_t stalaZapisu, std::uint32_t mnoznikZapisu) {
    if (!UchwytPortu) return;
    serial::CommTimeouts t;
    t.readTotalConstant = 100;
    t.writeTotalMultiplier = mnoznikZapisu;
    t.writeTotalConstant = stalaZapisu;
    UchwytPortu->setTimeouts(t);
}

// The 18 Polish letters in CP1250 and in the device code pages, same order.
constexpr unsigned char kLitery[4][18] = {
    // Mazovia
    {0x86, 0x8D, 0x91, 0x92, 0xA4, 0xA2, 0x9E, 0xA6, 0xA7, 0x8F, 0x95, 0x90, 0x9C, 0xA5, 0xA3, 0x98, 0xA0, 0xA1},
    // Latin 2 (852)
    {0xA5, 0x86, 0xA9, 0x88, 0xE4, 0xA2, 0x98, 0xAB, 0xBE, 0xA4, 0x8F, 0xA8, 0x9D, 0xE3, 0xE0, 0x97, 0x8D, 0xBD},
    // ISO 8859-2
    {0xB1, 0xE6, 0xEA, 0xB3, 0xF1, 0xF3, 0xB6, 0xBC, 0xBF, 0xA1, 0xC6, 0xCA, 0xA3, 0xD1, 0xD3, 0xA6, 0xAC, 0xAF},
    // Windows-1250
    {0xB9, 0xE6, 0xEA, 0xB3, 0xF1, 0xF3, 0x9C, 0x9F, 0xBF, 0xA5, 0xC6, 0xCA, 0xA3, 0xD1, 0xD3, 0x8C, 0x8F, 0xAF},
};

}  // namespace

// Gives true on failure. In that case NumerPortu becomes -1 and `uchwyt` is left as it was. Ports
// above 9 need the "\\.\" device prefix, so port 12 opens as "\\.\COM12".
bool OtworzPortCOM(std::uint8_t zKomunikatami, std::unique_ptr<serial::Port>& uchwyt) {
    const int numer = UstawieniaPortu.NumerPortu;
    const std::string nazwa = numer <= 9 ? Format("COM%d", numer) : Format("\\\\.\\COM%d", numer);
    auto port = serial::open(nazwa);
    if (!port) {
        if (zKomunikatami == 1) ShowMessage("Nie mogę otworzyć portu COM" + IntToStr(numer) + ".");
        UstawieniaPortu.NumerPortu = -1;
        return true;
    }
    serial::CommTimeouts t;
    t.readTotalConstant = 100;
    t.writeTotalMultiplier = 10;
    t.writeTotalConstant = 100;
    port->setTimeouts(t);

    const TUstawieniaPortu& u = UstawieniaPortu;
    serial::Dcb d;
    port->getState(d);
    // Starts from 9600,N,8,1 so that every field not overwritten below has a known value.
    serial::buildDcb("9600,N,8,1", d);
    d.baudRate = u.Szybkosc;
    d.binary = true;
    d.parityCheck = u.Parzystosc != 0;
    d.outxCtsFlow = u.RtsCts != 0;
    d.outxDsrFlow = false;
    d.dtr = serial::DtrControl::Disable;
    d.dsrSensitivity = false;
    d.txContinueOnXoff = u.XonXoff == 0;
    d.outX = d.inX = u.XonXoff != 0;
    d.errorChar = false;
    d.nullStrip = false;
    d.rts = u.RtsCts ? serial::RtsControl::Handshake : serial::RtsControl::Disable;
    d.abortOnError = false;
    d.xonLim = 200;
    d.xoffLim = 800;
    d.byteSize = u.BityDanych;
    d.parity = static_cast<serial::Parity>(u.Parzystosc);
    d.stopBits = static_cast<serial::StopBits>(u.BityStopu);
    d.xonChar = 0x11;
    d.xoffChar = 0x13;
    d.errorCharValue = d.eofChar = d.evtChar = 0;
    // A speed of 0 cannot be set, and the write time-out divides by it.
    if (u.Szybkosc == 0 || !port->setState(d)) {
        if (zKomunikatami == 1) ShowMessage("Nie mogę otworzyć portu COM" + IntToStr(numer) + " z takimi ustawieniami.");
        UstawieniaPortu.NumerPortu = -1;
        return true;
    }
    // Clears any error flags left on the line; the result is not used here.
    SprawdzBledyLinii(port.get());
    uchwyt = std::move(port);
    return false;
}

// XORs, starting from 0xFF, every byte from index 2 onward, stopping at the two placeholder bytes
// that come just before ESC "\". It then writes the sum as two uppercase hex digits over the
// placeholder (a sum of 0x3A gives "3A") and puts a zero right after the "\".
void WstawSumeKontrolna(char* ramka, std::size_t rozmiar) {
    unsigned char s = 0xFF;
    std::size_t i = 2;
    while (i + 4 < rozmiar && ramka[i] != 0 &&
           !(ramka[i + 1] != 0 && ramka[i + 2] == ESC && ramka[i + 3] == '\\'))
        s ^= static_cast<unsigned char>(ramka[i++]);
    if (i + 4 >= rozmiar) return;   // no room for the checksum: the frame stays as it is
    ramka[i + 4] = 0;
    static const char hex[] = "0123456789ABCDEF";
    ramka[i] = hex[s >> 4];
    ramka[i + 1] = hex[s & 15];
}

// Each byte found in the Windows-1250 row is replaced by the byte at the same position in the row
// chosen by KodowaniePolskichLiter; row 3 maps onto itself. With an index above 3 the text is left
// unchanged, but its length is still counted.
int KodujPolskieLitery(char* tekst) {
    const unsigned k = UstawieniaPortu.KodowaniePolskichLiter;
    int n = 0;
    for (; tekst[n]; ++n) {
        if (k > 3) continue;
        const auto b = static_cast<unsigned char>(tekst[n]);
        for (int j = 0; j < 18; ++j)
            if (b == kLitery[3][j]) {
                tekst[n] = static_cast<char>(kLitery[k][j]);
                break;
            }
    }
    return n;
}

// Works on its own copy. The length never changes, because only single bytes are replaced.
std::string KodujPolskieLitery(std::string tekst) {
    KodujPolskieLitery(tekst.data());
    return tekst;
}

// Sends the bytes up to the terminating zero.
bool WyslijTekst(char* ramka) { return WyslijDane(ramka, 0, 0); }

namespace {

// A frame that cannot go: its text emptied, the message, the port closed and unchosen.
bool BladTransmisji(char* dane) {
    dane[0] = 0;
    ShowMessage("Wystąpił błąd transmisji.");
    ZamknijUchwytPortu();
    UstawieniaPortu.NumerPortu = -1;
    return true;
}

}  // namespace

// With tryb 0 the frame runs to its terminating zero; otherwise exactly `dlugosc` bytes are sent.
// Gives true on failure and usually empties `dane`.
bool WyslijDane(char* dane, std::uint8_t tryb, int dlugosc) {
    if (UstawieniaPortu.NumerPortu == -1) {
        BrakPortu();
        return true;
    }
    std::uint32_t wyslano = 0;
    int proby = 0;
    bool otwartyPonownie = false;
    for (;;) {
        const std::uint32_t n = tryb == 0 ? static_cast<std::uint32_t>(std::strlen(dane + wyslano))
                                          : static_cast<std::uint32_t>(dlugosc) - wyslano;
        // Uses 9600 when the speed is 0, to keep the division defined. At 9600 bits per second,
        // 100 bytes give 80000 / 9600 + 10 = 18 ms as the constant part of the write time-out.
        const std::uint32_t szybkosc = UstawieniaPortu.Szybkosc ? UstawieniaPortu.Szybkosc : 9600;
        UstawCzasy(n * 800u / szybkosc + 10u, 20);
        std::uint32_t zapisano = 0;
        const serial::WriteResult r =
            UchwytPortu ? UchwytPortu->write(dane + wyslano, n, zapisano) : serial::WriteResult::Failed;
        if (r == serial::WriteResult::AccessDenied) {
            ZamknijUchwytPortu();
            // One reopen per frame: a port that keeps refusing is a transmission error.
            if (otwartyPonownie) return BladTransmisji(dane);
            otwartyPonownie = true;
            // A failed reopen has already set NumerPortu to -1 and shown its own message.
            if (OtworzPortCOM(1, UchwytPortu)) return true;
            continue;
        }
        // Success only when every byte of this attempt went out.
        if (r == serial::WriteResult::Done && zapisano == n) return false;
        if (SprawdzBledyLinii(UchwytPortu.get()) == 1) return BladTransmisji(dane);
        // With flow control, a short write means the device holds the line. The CzekajNaRs window
        // ends with result 1 once the line is clear, and sending resumes after the bytes already
        // written; any other ending abandons the frame.
        if (UstawieniaPortu.XonXoff || UstawieniaPortu.RtsCts) {
            if (CzekajNaRs->ShowModal() == 1) {
                wyslano += zapisano;
                continue;
            }
            dane[0] = 0;
            return true;
        }
        // Without flow control, the rest of the frame is retried every millisecond, at most 1000
        // times.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (++proby > 1000) {
            dane[0] = 0;
            return true;
        }
        wyslano += zapisano;
    }
}

// Reads at most JedenOdczyt bytes and does not terminate them. Gives 0 when no port is open or the
// read fails.
std::uint32_t CzytajZPortu(char* bufor) {
    if (!UchwytPortu) return 0;
    std::uint32_t got = 0;
    if (!UchwytPortu->read(bufor, JedenOdczyt, got)) return 0;
    return got;
}

// Discards pending input, up to 8192 reads. Gives true, with a message, if data is still arriving
// after that. This overwrites BuforOdpowiedzi.
bool OproznijBuforWejsciowy() {
    std::uint32_t n = 0;
    for (int odczyty = 0; odczyty < 8192; ++odczyty) {
        n = CzytajZPortu(BuforOdpowiedzi);
        if (n == 0) break;
    }
    if (n > 0) {
        ShowMessage("Wystąpił błąd komunikacji");
        return true;
    }
    return false;
}

// Sends ENQ and takes the first answer byte as the status. OdbiorJednegoBajtu makes the answer
// window close as soon as one byte has arrived.
bool PobierzStatus() {
    OproznijBuforWejsciowy();
    OdbiorJednegoBajtu = 1;
    if (UstawieniaPortu.NumerPortu == -1) {
        BrakPortu();
        return true;
    }
    char enq[2] = {0x05, 0};
    if (WyslijTekst(enq)) return true;
    // Set before reading, so a byte that is already waiting counts as a complete answer without
    // showing the window. Once the window is shown, it sets CzekamNaOdpowiedz again and breaking
    // off clears OdbiorPelny.
    CzekamNaOdpowiedz = 0;
    OdbiorPelny = 1;
    if (CzytajZPortu(BuforOdpowiedzi) == 0) Odbieranie->ShowModal();
    StatusDrukarki = static_cast<std::uint8_t>(BuforOdpowiedzi[0]);
    return false;
}

// For "xxE12" ESC "\" (length 7), the search goes back from the ESC to the "E" and reads "12",
// giving 12. A non-digit before ESC, or a tenth digit, gives -1; nine digits always fit in an int.
int OdczytajKodBledu(const char* odpowiedz, std::size_t dlugosc) {
    if (dlugosc < 2) return -1;
    // Back from two bytes before the end to the nearest "E", never before the answer.
    std::size_t e = dlugosc - 2;
    for (;;) {
        if (odpowiedz[e] == 'E') break;
        if (e == 0) return -1;
        --e;
    }
    int kod = 0, cyfry = 0;
    for (std::size_t i = e + 1; i < dlugosc && odpowiedz[i] != ESC; ++i) {
        if (!IsDigit(odpowiedz[i]) || cyfry == 9) return -1;
        kod = kod * 10 + (odpowiedz[i] - '0');
        ++cyfry;
    }
    return cyfry ? kod : -1;
}

// Parses the answer only when the wait ended with a full answer; breaking off leaves
// CzekamNaOdpowiedz at 1 and the code at -1.
void PobierzKodBledu() {
    if (UstawieniaPortu.NumerPortu == -1) {
        BrakPortu();
        return;
    }
    // No code unless this answer gives one.
    KodBleduDrukarki = -1;
    OproznijBuforWejsciowy();
    char zapytanie[8];
    // Seven bytes plus the terminating zero fill the buffer exactly.
    std::snprintf(zapytanie, sizeof zapytanie, "%cP0#n%c%c", ESC, ESC, '\\');
    if (WyslijTekst(zapytanie)) return;
    Odbieranie->ShowModal();
    if (CzekamNaOdpowiedz == 0) KodBleduDrukarki = OdczytajKodBledu(BuforOdpowiedzi, std::strlen(BuforOdpowiedzi));
}

// Code 255 is turned into 0 after the beep.
void SygnalizujBladDrukarki() {
    Beep();
    if (KodBleduDrukarki == 255) KodBleduDrukarki = 0;
}

// Status bit 4 set means the command was executed, and no error code is requested. Otherwise the
// error code decides: 0 or below is success, and a positive code beeps and gives 3.
std::uint8_t SprawdzWykonanieRozkazu() {
    if (UstawieniaPortu.NumerPortu == -1) return 1;
    if (PobierzStatus()) return 2;   // the query did not go: no answer
    if (OdbiorPelny == 0) return 1;
    if (CzekamNaOdpowiedz == 1) return 2;
    if (StatusDrukarki & 4) return 0;
    PobierzKodBledu();
    // The wait for the code broken off, or no code in the answer: never success.
    if (OdbiorPelny == 0) return 1;
    if (KodBleduDrukarki == -1) return 2;
    if (KodBleduDrukarki <= 0) return 0;
    SygnalizujBladDrukarki();
    return 3;
}

// Clearing errors also reports the line state. The CzekajNaRs timer waits for 0 here before
// sending resumes.
std::uint8_t SprawdzBledyLinii(serial::Port* uchwyt) {
    if (!uchwyt) return 1;
    const serial::CommStatus s = uchwyt->clearErrors();
    if (!s.callOk || s.errors != 0) return 1;
    if (s.ctsHold || s.dsrHold || s.rlsdHold || s.xoffHold) return 2;
    return 0;
}

void ZamknijUchwytPortu() { UchwytPortu.reset(); }

// In local mode nothing is opened and the window may show.
bool OtworzPortPrzedOknem() {
    if (TrybLokalny) return false;
    if (UstawieniaPortu.NumerPortu < 1) {
        ShowMessage("Ustaw parametry transmisji.");
        return true;
    }
    // OtworzPortCOM has already shown its own message; this one follows it.
    if (OtworzPortCOM(1, UchwytPortu)) {
        ShowMessage("Nie mogę otworzyć portu szeregowego.");
        return true;
    }
    return false;
}

void ZamknijPortPoOknie() {
    if (!TrybLokalny && UstawieniaPortu.NumerPortu != -1) ZamknijUchwytPortu();
}

}  // namespace kw
