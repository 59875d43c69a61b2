// The report files of a range of days: only folders named as the device names
// them (a four-digit year, a two-digit month and day) are day folders; a name
// that reads as the same number in another way is not one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/datetime.h"
#include "core/fs.h"
#include "core/lines.h"
#include "reader/day_folders.h"
#include "scripted.h"

namespace {

void plik(const std::string& karta, const std::string& sciezka) {
    const std::string p = plat::fs::Join(karta, sciezka);
    std::filesystem::create_directories(std::filesystem::path(plat::fs::Native(p)).parent_path());
    ASSERT_TRUE(plat::fs::WriteWholeFile(p, "raport\r\n"));
}

}  // namespace

TEST(DayFolders, OnlyTheDevicesOwnNamesAreDaysMonthsAndYears) {
    const std::string karta = plat::fs::Join(kwtest::TempDir(), "ABC_12345678.001");
    const std::vector<std::string> dni = {"2014/03/01/0001.txt", "2014/03/05/0005.txt", "2014/03/31/0031.txt"};
    for (const auto& d : dni) plik(karta, d);
    // Each of these would be a day of March 2014 if its name were read as a number.
    const char* const obce[] = {
        "2014/03/1/0101.txt",   "2014/03/001/0102.txt", "2014/03/5/0103.txt", "2014/03/+05/0104.txt",
        "2014/03/ 05/0105.txt", "2014/03/05 /0106.txt", "2014/3/05/0107.txt", "2014/003/05/0108.txt",
        "02014/03/05/0109.txt", "+2014/03/05/0110.txt",
    };
    for (const char* o : obce) plik(karta, o);

    plat::TStringList lista;
    kw::SzukajPlikowWDniach(karta, plat::EncodeDate(2014, 3, 1), plat::EncodeDate(2014, 3, 31), lista, {false}, 1);
    std::vector<std::string> oczekiwane;
    for (const auto& d : dni) oczekiwane.push_back(plat::fs::Join(karta, d));
    EXPECT_EQ(lista.Items(), oczekiwane);
}
