// Kwitownik_LIVRA: the serial-link edition.
#include "reader/globals.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
    kw::BiezacaEdycja = kw::Edycja::LaczeSzeregowe;
    return kw::Uruchom(argc, argv);
}
