// The serial link to the fiscal device: the port settings, the open port,
// framed commands with their checksum, the device's status and error code.
// Routines returning bool give true on failure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/serial.h"

namespace kw {

struct TUstawieniaPortu {
    std::int8_t NumerPortu = 0;   // 1..64 for COM1..COM64; -1 none
    std::uint32_t Szybkosc = 0;   // bits per second
    std::uint8_t BityDanych = 0;  // 5..8
    std::uint8_t Parzystosc = 0;  // index into NazwyParzystosci (the Windows parity codes)
    std::uint8_t BityStopu = 0;   // index into NazwyBitowStopu (the Windows codes)
    std::uint8_t XonXoff = 0;
    std::uint8_t RtsCts = 0;
    std::uint8_t KodowaniePolskichLiter = 0;  // index into NazwyKodowaniaLiter
    std::uint8_t Model = 0;                   // index into NazwyModeli
    std::uint8_t TrybBus = 0;
    std::uint8_t RodzajKopii = 0;
    std::uint8_t TrybFlaga1 = 0, TrybFlaga2 = 0;  // never set
};
extern TUstawieniaPortu UstawieniaPortu;

extern const char* const NazwyParzystosci[5];
extern const char* const NazwyBitowStopu[3];
extern const char* const NazwyKodowaniaLiter[4];
extern const char NazwyModeli[4][30];

// The open port; null when none.
extern std::unique_ptr<plat::serial::Port> UchwytPortu;

// The frame being sent and the device's answer.
constexpr std::size_t RozmiarBuforaRozkazu = 5120;
constexpr std::size_t MaksOdpowiedzi = 4920;
constexpr std::size_t JedenOdczyt = 50;
extern char BuforRozkazu[RozmiarBuforaRozkazu];
extern char BuforOdpowiedzi[MaksOdpowiedzi + JedenOdczyt + 1];

extern std::uint8_t StatusDrukarki;
extern int KodBleduDrukarki;  // -1 when no answer gave one
// Shared with the answer window TOdbieranie.
extern std::uint8_t CzekamNaOdpowiedz, OdbiorPelny, OdbiorJednegoBajtu;

// Opens and configures port NumerPortu into `uchwyt`; messages when zKomunikatami is 1.
bool OtworzPortCOM(std::uint8_t zKomunikatami, std::unique_ptr<plat::serial::Port>& uchwyt);
// Fills in the checksum of a frame in place (over its "xx") and ends the text after ESC "\".
// The scan stays within `rozmiar` bytes of `ramka`.
void WstawSumeKontrolna(char* ramka, std::size_t rozmiar = RozmiarBuforaRozkazu);
// Recodes the Polish letters of a CP1250 text in place to the chosen code page; gives the length.
int KodujPolskieLitery(char* tekst);
std::string KodujPolskieLitery(std::string tekst);
bool WyslijTekst(char* ramka);
bool WyslijDane(char* dane, std::uint8_t tryb, int dlugosc);
std::uint32_t CzytajZPortu(char* bufor);
bool OproznijBuforWejsciowy();
bool PobierzStatus();
void PobierzKodBledu();
void SygnalizujBladDrukarki();
// The code of an error-code answer ("...E<digits>" ESC "\"); -1 when it holds none.
int OdczytajKodBledu(const char* odpowiedz, std::size_t dlugosc);
// 0 executed, 1 no port or wait broken off, 2 no answer, 3 device error.
std::uint8_t SprawdzWykonanieRozkazu();
// 0 clear, 1 line error, 2 output held.
std::uint8_t SprawdzBledyLinii(plat::serial::Port* uchwyt);

// Closes UchwytPortu when it is open.
void ZamknijUchwytPortu();
// The main window's steps around a control-number window while the serial line
// is selected: before it, a chosen port opened ("Ustaw parametry transmisji." or
// "Nie mogę otworzyć portu szeregowego." when not; true = do not show the window);
// after it, the port closed again.
bool OtworzPortPrzedOknem();
void ZamknijPortPoOknie();

}  // namespace kw
