// Kwitownik_VORLAN: the card-only edition (no control numbers, paper width chosen by hand).
#include "reader/globals.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
    kw::BiezacaEdycja = kw::Edycja::TylkoKarta;
    return kw::Uruchom(argc, argv);
}
