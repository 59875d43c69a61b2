// What a generated card tree holds: device, cards, timeline, documents, rates,
// currencies, events and the faults to plant. Texts are CP1250 bytes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cardgen {

// Inclusive range drawn per report (document counts) or per document (items).
struct Range {
    int lo = 0;
    int hi = 0;
};

// The seven rate texts of letters A..G as the daily report prints them:
// "23,00 %" (taxed, 0,00 % included), "ZW." (exempt) or "---" (unused).
using RateSet = std::array<std::string, 7>;

struct RateChange {
    int fromReport = 1;
    RateSet rates;
};

struct CurrencyChange {
    int fromReport = 1;
    std::string symbol;   // three capitals
};

enum class CardDigest { Device, AsWalked, Absent };

// Faults planted after every digest is known; report numbers are device-wide.
struct Damage {
    enum Kind {
        ReportSktByte,     // XOR 0xFF at .skt byte 24+k: status 2
        ReportSktPrefix,   // bytes 0..23 of the .skt set to 0x5A: still correct
        ReportSktShort,    // .skt cut to 47 bytes: compares unequal
        ReportSktMissing,  // no .skt: status 1
        ReportText,        // one character of the header's company line changed: status 2
        LabelSktByte,      // XOR 0xFF in the label .skt (card's folder)
        LabelText,         // one character of label line 2 changed
        LabelMissing,      // label and its .skt not written
        CardSktByte        // XOR 0xFF in the whole-card digest
    };
    Kind kind;
    int target = 0;        // report number, or card number for the label kinds
    int byte = 0;          // ReportSktByte: k in 0..23
};

// Files and folders that are not part of the card but sit where readers look.
struct Decoy {
    enum Kind {
        StrayNames,        // NNNN.TXT, ab.txt12, notes.txt, NNNN.txt.bak beside report n
        SubfolderCopy,     // sub-folder "x" of report n's day folder holding a copy of it
        OutOfRangeFolders, // folders 2050, <year>/13 and <year>/<month>/32 holding a copy of report n
        DuplicateNumber,   // a copy of report n (.txt and .skt) in the day folder of report n+1
        SiblingFolders     // <card folder>x and XYZ_00000001.001 beside the card folder
    };
    Kind kind;
    int report = 0;
};

struct Options {
    // Device and cards.
    std::string unique = "ABC 12345678";     // LLL DDDDDDDD
    int card = 1;                            // the target card C, 1..99
    std::vector<int> earlierCardSizes;       // reports on cards 1..C-1; empty: 20 each
    bool writeEarlierCards = false;          // also write the earlier cards' own folders
    // Earlier cards that were lost: no folder, and their labels are in no
    // folder (a gap in the card numbers); their reports keep their numbers.
    std::vector<int> absentCards;

    // Timeline: card C holds days * reportsPerDay reports; report days are
    // consecutive calendar days from firstDate without skipWeekday (1 = Monday .. 7 = Sunday).
    int days = 10;
    int reportsPerDay = 1;
    int firstYear = 2014, firstMonth = 3, firstDay = 3;
    int skipWeekday = 0;

    int width = 42;                          // 42 or 57

    // Documents per report and items per document.
    Range receipts{3, 6};
    Range itemsPerReceipt{1, 4};
    Range invoices{0, 2};
    Range itemsPerInvoice{1, 3};
    Range cancelled{0, 1};
    Range nonFiscal{0, 1};
    int discountEvery = 7;                   // every k-th receipt item of a report; 0 never
    int stornoEvery = 11;
    int pkwEvery = 2;                        // every k-th invoice item gets a PKWiU line
    bool invoicesEnabled = true;             // invoices, FV lines, "ILOŚĆ FAKTUR"

    std::vector<RateChange> rates;           // empty: the default set from report 1
    std::vector<CurrencyChange> currencies;  // empty: PLN from report 1

    // Events, by device-wide report number.
    std::vector<int> ramResets;
    std::optional<int> ramCountOverride;     // the RAM count written in card C's (closed) label
    std::vector<int> zapisReports;
    std::vector<int> cancelledOverflowReports;

    bool closed = true;                      // card C's state
    bool emergency = false;                  // card C closed in an emergency
    CardDigest cardDigest = CardDigest::Device;

    std::vector<int> deleteReports;          // generated in full, files not written
    std::vector<Damage> damage;
    std::vector<Decoy> decoys;

    std::vector<std::string> names;          // the names items are drawn from; empty: NamePool()
    bool controlNumbers = true;              // print control numbers under documents
    std::array<std::string, 3> header{"FIRMA HANDLOWA TESTOWA", "ul. Próbna 1, 00-950 Warszawa",
                                      "000-000-00-00"};
    std::uint64_t seed = 1;

    // Keep every document and item in the truths; off for benchmark-size cards.
    bool keepDocuments = true;
};

// The default rate set and the name pool.
RateSet DefaultRates();
const std::vector<std::string>& NamePool();

}  // namespace cardgen
