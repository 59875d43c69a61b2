// Golden files: a report text compared line by line with the file kept in the
// tree (CP1250, one memo line a line). KW_UPDATE_GOLDEN=1 rewrites the files
// from what the window writes now; a rewritten file needs the same reading
// against the report rules as the first one had.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "core/text.h"

namespace kwtest {

inline void PorownajZeWzorcem(const std::string& katalog, const std::string& nazwa,
                              const std::vector<std::string>& linie) {
    const std::string sciezka = katalog + "/" + nazwa + ".txt";
    if (std::getenv("KW_UPDATE_GOLDEN")) {
        std::ofstream out(sciezka, std::ios::binary);
        for (const auto& l : linie) out << l << '\n';
        return;
    }
    std::vector<std::string> wzor;
    std::ifstream in(sciezka, std::ios::binary);
    for (std::string l; std::getline(in, l);) wzor.push_back(l);
    ASSERT_FALSE(wzor.empty()) << "no golden file " << sciezka;
    const std::size_t n = std::min(wzor.size(), linie.size());
    for (std::size_t i = 0; i < n; ++i)
        ASSERT_EQ(plat::toUtf8(linie[i]), plat::toUtf8(wzor[i])) << nazwa << ", line " << i + 1;
    EXPECT_EQ(linie.size(), wzor.size()) << nazwa;
}

}  // namespace kwtest
