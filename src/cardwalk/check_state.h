// What one card check finds and what it needs from the thread it runs on.
// Every check has its own state: a check still finishing after "Przerwij"
// shares nothing with the next one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "reader/blowfish.h"
#include "reader/sha1.h"

namespace kw {

// Report statuses and label results.
inline constexpr std::uint8_t NieSprawdzono = 0xFF;
inline constexpr int NajwyzszyNumerRaportu = 2200;
inline constexpr int BrakRaportu = 0xFFFF;   // PierwszyRaport/OstatniRaport: nothing visited

// The fields of a label the result needs.
struct StructEtykieta {
    std::uint8_t Stan = 0xFF;       // 0xFF cannot be opened; 5 the fields were read
    std::uint8_t Zamknieta = 0;     // 1 closed card, 0 open
    std::uint32_t NumerKarty = 0;
    std::string NumerUnikatowy;     // at most 12 characters
    std::uint16_t PierwszyRaport = 0;
    std::uint16_t OstatniRaport = 0;   // closed cards only
};

struct StanSprawdzaniaKarty {
    // Report n in entry n-1: 0xFF not visited, 0 digest correct, 1 cannot be
    // opened or read, 2 digest differs.
    std::vector<std::uint8_t> StatusRaportow;
    // Earlier card i in entry i-1: 0xFF not tested, 0 correct, else not.
    std::vector<std::uint8_t> WynikiPoprzednichEtykiet;
    std::string NumerUnikatowyKarty;
    int NumerKarty = 0;
    bool SprawdzanieZakonczone = false;
    int WynikSkrotuKarty = 0;      // 0 equal, 1 cannot be read, 2 differs, 3 no file
    int WynikEtykietyKarty = 0;    // 0 correct
    StructEtykieta EtykietaKarty;
    int PierwszyRaport = BrakRaportu;   // first number visited
    int OstatniRaport = BrakRaportu;    // highest number visited
    int LiczbaPoprawnychRaportow = 0;
    int LicznikPostepu = 0;
    SHA1Context SkrotKarty{};
    std::string NiedostepnyKatalog;     // the folder that could not be entered

    // Work: the digest key's schedule (the same for every file of a check) and
    // the read buffer.
    BlowfishState Klucz{};
    std::vector<unsigned char> BuforOdczytu;

    // Tables to "not visited" / "not tested"; the key schedule built once.
    void Przygotuj(int numerKarty, const std::string& klucz);
    // The 24-byte digest block of a SHA-1 digest under the check's key.
    void Szyfruj(unsigned char wynik[24], const unsigned char skrot[20]) const;
};

// A folder entered by the walk: its sub-folders and its files, by name.
struct ZawartoscKatalogu {
    std::vector<std::string> Katalogi;
    std::vector<std::string> Pliki;
};

// What the walk asks of the thread it runs on.
class KontekstSprawdzania {
public:
    virtual ~KontekstSprawdzania() = default;
    // Enters folders (absolute paths) in turn and lists them, up to the first
    // that cannot be entered: one listing for each folder before that one.
    virtual std::vector<ZawartoscKatalogu> WejdzDoKatalogow(const std::vector<std::string>& katalogi) = 0;
    // One folder; nullopt when it cannot be entered.
    std::optional<ZawartoscKatalogu> WejdzDoKatalogu(const std::string& katalog) {
        auto z = WejdzDoKatalogow({katalog});
        if (z.empty()) return std::nullopt;
        return std::move(z.front());
    }
    virtual bool Przerwac() const = 0;
    virtual void PokazPostep(int raport) = 0;
};

}  // namespace kw
