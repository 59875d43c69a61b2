#include "controlnumbers/serial_link.h"

#include <cstring>

namespace kw {

TUstawieniaPortu UstawieniaPortu;
const char* const NazwyParzystosci[5] = {"Brak", "Nieparzyste", "Parzyste", "Znacznik", "Odstęp"};
const char* const NazwyBitowStopu[3] = {"1", "1.5", "2"};
const char* const NazwyKodowaniaLiter[4] = {"MAZOVIA", "LATIN", "ISOLATIN", "WINDOWS"};
const char NazwyModeli[4][30] = {"Bivel,Bivel_Plus", "Bivel_Pro", "Vorlan_Ferix", "VORLAN_LIVRA"};
std::unique_ptr<plat::serial::Port> UchwytPortu;
char BuforRozkazu[RozmiarBuforaRozkazu];
char BuforOdpowiedzi[MaksOdpowiedzi + JedenOdczyt + 1];
std::uint8_t StatusDrukarki = 0;
int KodBleduDrukarki = -1;
std::uint8_t CzekamNaOdpowiedz = 0, OdbiorPelny = 0, OdbiorJednegoBajtu = 0;

bool OtworzPortCOM(std::uint8_t, std::unique_ptr<plat::serial::Port>&) { return true; }
void WstawSumeKontrolna(char*, std::size_t) {}
int KodujPolskieLitery(char* tekst) { return static_cast<int>(std::strlen(tekst)); }
std::string KodujPolskieLitery(std::string tekst) { return tekst; }
bool WyslijTekst(char* ramka) { return WyslijDane(ramka, 0, 0); }
bool WyslijDane(char*, std::uint8_t, int) { return true; }
std::uint32_t CzytajZPortu(char*) { return 0; }
bool OproznijBuforWejsciowy() { return false; }
bool PobierzStatus() { return true; }
void PobierzKodBledu() {}
void SygnalizujBladDrukarki() {}
std::uint8_t SprawdzWykonanieRozkazu() { return 1; }
std::uint8_t SprawdzBledyLinii(plat::serial::Port*) { return 1; }
void ZamknijUchwytPortu() { UchwytPortu.reset(); }
bool OtworzPortPrzedOknem() { return false; }
void ZamknijPortPoOknie() {}

}  // namespace kw
