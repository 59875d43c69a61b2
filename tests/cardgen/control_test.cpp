/*
 * Checks ControlNumber against fixed expected digests for a daily report, a receipt and a
 * cancelled receipt, each built by Start followed by the rate, value, running-total or name calls
 * shown. The name field is checked on its own for its 40-byte normalisation.
 */
#include <gtest/gtest.h>

#include "cardgen/control.h"

using cardgen::ControlNumber;

// The published examples of the control-number computation.
TEST(ControlNumber, ReproducesTheKnownNumbers) {
    ControlNumber daily;
    daily.Start("01-02-2014", 12);
    daily.Rate('A', 10000);
    daily.Rate('B', 2350);
    daily.Value(1850);
    daily.Value(5);
    daily.Running(123456789);
    EXPECT_EQ(daily.Daily("ABC 12345678"), "C806CA9536E2265F9F65D5F743BF28A82B07D360");

    ControlNumber receipt;
    receipt.Start("01-02-2014", 3);
    receipt.Name("Mąka żytnia 1kg", 'A');
    receipt.Name("Woda 1,5l", 'B');
    EXPECT_EQ(receipt.Receipt(1249, 110, "ABC 12345678", 47, "12:34:56"), "0D9885459B60447AA9CB044C45FD2563CF217660");

    ControlNumber cancelled;
    cancelled.Start("01-02-2014", 3);
    cancelled.Name("Mąka żytnia 1kg", 'A');
    EXPECT_EQ(cancelled.Cancelled("12345678", "12:34:56"), "407B7123FEA240BFD50CC586AD9675243A9C954C");
}

TEST(ControlNumber, NameFieldKeepsSignificantCharactersOnly) {
    // The expectations show the rule: letters are upper-cased, spaces and signs such as "-" and
    // "%" dropped, Polish letters mapped to single digits, the result padded with NUL bytes to 40
    // and longer input cut at 40.
    EXPECT_EQ(ControlNumber::NameField("Mąka żytnia 1kg"), std::string("M0KA8YTNIA1KG") + std::string(27, '\0'));
    EXPECT_EQ(ControlNumber::NameField("Chleb Łódź 0,5kg -20%").substr(0, 16), "CHLEB35D70,5KG20");
    EXPECT_EQ(ControlNumber::NameField(" -%*"), std::string(40, '\0'));
    EXPECT_EQ(ControlNumber::NameField(std::string(45, 'a')), std::string(40, 'A'));
}
