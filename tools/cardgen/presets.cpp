#include "cardgen/presets.h"

#include "cardgen/error.h"

namespace cardgen {

namespace {

RateSet Rates2011() { return {"22,00 %", "7,00 %", "5,00 %", "0,00 %", "ZW.", "---", "---"}; }

// Every letter in use, F and G with rates of their own; F's rate changes with
// A's and B's, G goes from a percentage to exempt.
RateSet SevenRates2011() { return {"22,00 %", "7,00 %", "5,00 %", "0,00 %", "ZW.", "12,00 %", "3,00 %"}; }
RateSet SevenRates() { return {"23,00 %", "8,00 %", "5,00 %", "0,00 %", "ZW.", "13,00 %", "ZW."}; }

Options Tiny() {
    Options o;
    o.days = 3;
    o.receipts = {1, 1};
    o.itemsPerReceipt = {1, 1};
    o.invoicesEnabled = false;
    o.invoices = {0, 0};
    o.cancelled = {0, 0};
    o.nonFiscal = {0, 0};
    o.discountEvery = 0;
    o.stornoEvery = 0;
    return o;
}

// One closed card of 40 reports with every event the periodic reports show.
Options Standard() {
    Options o;
    o.days = 40;
    o.rates = {{1, Rates2011()}, {21, DefaultRates()}};
    o.currencies = {{1, "PLN"}, {31, "EUR"}};
    o.ramResets = {12, 13};
    o.zapisReports = {12};
    o.deleteReports = {17};
    return o;
}

Options Multicard() {
    Options o;
    o.card = 3;
    o.earlierCardSizes = {15, 15};
    o.writeEarlierCards = true;
    o.reportsPerDay = 3;
    o.days = 5;
    o.deleteReports = {41};
    o.closed = false;
    return o;
}

// A device of four cards, the third lost, the last one open, in separate
// folders: the combined report. The currency changes inside card 1 and back
// at the start of card 2; the rates change inside card 2; a cancelled-receipt
// overflow on card 4.
Options Device() {
    Options o;
    o.card = 4;
    o.earlierCardSizes = {6, 6, 4};
    o.writeEarlierCards = true;
    o.absentCards = {3};
    o.days = 6;
    o.rates = {{1, Rates2011()}, {9, DefaultRates()}};
    o.currencies = {{1, "PLN"}, {4, "EUR"}, {7, "PLN"}};
    o.ramResets = {10};
    o.cancelledOverflowReports = {18};
    o.closed = false;
    return o;
}

// `standard` and `device` on devices that sell under all seven letters.
Options StandardSevenRates() {
    Options o = Standard();
    o.rates = {{1, SevenRates2011()}, {21, SevenRates()}};
    return o;
}

Options DeviceSevenRates() {
    Options o = Device();
    o.rates = {{1, SevenRates2011()}, {9, SevenRates()}};
    return o;
}

Options Damaged() {
    Options o = Standard();
    o.damage = {{Damage::ReportSktByte, 5, 0}, {Damage::ReportText, 6}, {Damage::ReportSktMissing, 7},
                {Damage::ReportSktPrefix, 8}, {Damage::ReportSktShort, 9}, {Damage::LabelSktByte, 1},
                {Damage::CardSktByte}};
    return o;
}

Options Decoys() {
    Options o = Standard();
    o.decoys = {{Decoy::StrayNames, 3}, {Decoy::SubfolderCopy, 4}, {Decoy::OutOfRangeFolders, 5},
                {Decoy::DuplicateNumber, 6}, {Decoy::SiblingFolders}};
    return o;
}

// The demo: a closed first card and the card in use, about two months, with
// invoices, a rate change and a RAM reset.
Options Month() {
    Options o;
    o.card = 2;
    o.earlierCardSizes = {24};
    o.writeEarlierCards = true;
    o.days = 45;
    o.skipWeekday = 7;
    o.firstYear = 2014;
    o.firstMonth = 1;
    o.firstDay = 2;
    o.receipts = {4, 12};
    o.invoices = {0, 2};
    o.rates = {{1, Rates2011()}, {40, DefaultRates()}};
    o.ramResets = {33};
    o.closed = false;
    return o;
}

// The card of the golden report texts: six reports from 28-03-2014 with a rate
// change, a RAM reset, a cancelled-overflow report, a deleted report and a
// change to EUR; with invoices at width 42, or without them at width 57.
Options Golden(bool invoices) {
    Options o = Tiny();
    o.width = invoices ? 42 : 57;
    o.days = 6;
    o.firstYear = 2014;
    o.firstMonth = 3;
    o.firstDay = 28;
    o.invoicesEnabled = invoices;
    o.invoices = invoices ? Range{1, 1} : Range{0, 0};
    o.cancelled = {0, 1};
    o.rates = {{1, Rates2011()}, {3, DefaultRates()}};
    o.currencies = {{1, "PLN"}, {6, "EUR"}};
    o.ramResets = {2};
    o.cancelledOverflowReports = {3};
    o.deleteReports = {4};
    o.seed = 5;
    return o;
}

Options Year() {
    Options o;
    o.days = 365;
    o.firstYear = 2014;
    o.firstMonth = 1;
    o.firstDay = 1;
    o.receipts = {30, 50};
    o.rates = {{1, Rates2011()}, {180, DefaultRates()}};
    o.ramResets = {200};
    return o;
}

// A full card for benchmarks: about 2,000 daily reports, 150 MB.
Options Bench() {
    Options o;
    o.days = 2000;
    o.firstYear = 2012;
    o.firstMonth = 1;
    o.firstDay = 2;
    o.receipts = {80, 120};
    o.invoices = {0, 3};
    o.rates = {{1, Rates2011()}, {700, DefaultRates()}};
    o.currencies = {{1, "PLN"}, {1500, "EUR"}};
    o.ramResets = {400, 1200};
    o.keepDocuments = false;
    return o;
}

// A device for benchmarks: three cards of 600 daily reports at the density
// of `bench` (about 135 MB), a rate change and a currency change.
Options DeviceBench() {
    Options o = Bench();
    o.card = 3;
    o.earlierCardSizes = {600, 600};
    o.writeEarlierCards = true;
    o.days = 600;
    return o;
}

// One very busy day for the browsing benchmark: a single daily-report file of
// more than 5,000 receipts and 500 invoices (about 4 MB).
Options BusyDay() {
    Options o;
    o.days = 1;
    o.firstYear = 2014;
    o.firstMonth = 12;
    o.firstDay = 23;
    o.receipts = {5000, 5200};
    o.invoices = {500, 550};
    o.cancelled = {5, 10};
    o.nonFiscal = {5, 10};
    o.keepDocuments = false;
    return o;
}

}  // namespace

const std::vector<std::string>& PresetNames() {
    static const std::vector<std::string> names = {"tiny",    "standard", "multicard",   "wide",    "invoiceless",
                                                   "damaged", "decoys",   "month",       "year",    "bench",
                                                   "device",  "devicebench", "busyday", "golden", "golden57",
                                                   "sevenrates", "devicesevenrates"};
    return names;
}

Options Preset(const std::string& name) {
    if (name == "tiny") return Tiny();
    if (name == "standard") return Standard();
    if (name == "multicard") return Multicard();
    if (name == "wide") {
        Options o = Standard();
        o.width = 57;
        return o;
    }
    if (name == "invoiceless") {
        Options o = Standard();
        o.invoicesEnabled = false;
        return o;
    }
    if (name == "damaged") return Damaged();
    if (name == "decoys") return Decoys();
    if (name == "month") return Month();
    if (name == "year") return Year();
    if (name == "bench") return Bench();
    if (name == "device") return Device();
    if (name == "devicebench") return DeviceBench();
    if (name == "busyday") return BusyDay();
    if (name == "golden") return Golden(true);
    if (name == "golden57") return Golden(false);
    if (name == "sevenrates") return StandardSevenRates();
    if (name == "devicesevenrates") return DeviceSevenRates();
    Fail("unknown preset \"" + name + "\"");
}

}  // namespace cardgen
