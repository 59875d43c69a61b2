#include "cardgen/options.h"

namespace cardgen {

RateSet DefaultRates() { return {"23,00 %", "8,00 %", "5,00 %", "0,00 %", "ZW.", "---", "---"}; }

// Names that exercise the readers: "x" inside a name, names equal after
// normalisation, Polish letters, and names too long for one sale line.
const std::vector<std::string>& NamePool() {
    static const std::vector<std::string> pool = {
        "Mąka żytnia 1kg",
        "Woda 1,5l",
        "Chleb Łódź 0,5kg -20%",
        "Mleko 2%",
        "MLEKO 2 %",
        "mleko 2%",
        "Masło extra 82%",
        "Pasta Wax 250ml",
        "Ser żółty plastry/gouda",
        "Jabłka luz",
        "Kawa ziarnista 1kg",
        "Sok jabłkowy 100% 1l",
        "Cukier biały 1kg",
        "Jogurt naturalny",
        "Herbata czarna 100 torebek ekspresowych",
        "Olej rzepakowy tłoczony na zimno 1l",
    };
    return pool;
}

}  // namespace cardgen
