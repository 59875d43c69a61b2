/*
 * Dumps the March 2014 short monthly report line by line between bars, then every dialog text,
 * asserting nothing.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include "report_fixture.h"
#include "platform/text.h"

TEST(Scratch, Dump) {
    kwrep::Okno k(kwrep::KartaZdarzen(42, true));
    k.Miesiecznie("2014\\03", false);
    for (auto& l : k.Linie()) std::printf("|%s|\n", plat::toUtf8(l).c_str());
    for (auto& s : k.h.dialogs.Texts()) std::printf("BOX %s\n", plat::toUtf8(s).c_str());
}
