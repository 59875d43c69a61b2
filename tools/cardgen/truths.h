// What the generator wrote, as figures: tests assert report windows, the card
// check and the searches against these, never against re-parsed text.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cardgen {

using Digest = std::array<unsigned char, 20>;   // SHA-1
using Block = std::array<unsigned char, 24>;    // encrypted digest block (.skt bytes 24..47)
using Letters = std::array<std::int64_t, 7>;    // grosze per PTU letter A..G

// The figures a daily report carries, in the shape the daily-report walk gathers them.
struct Sums {
    Letters opod{}, zwol{}, opodFV{}, zwolFV{}, kwota{}, kwotaFV{};
    std::int64_t receipts = 0;
    std::int64_t invoices = 0;
    std::int32_t cancelledCount = 0;       // -9999 for an overflow line
    std::int64_t cancelledValue = 0;
    std::int64_t Total() const;            // the 42 amounts: the gross total due
    std::int64_t Tax() const;              // kwota + kwotaFV
    std::int64_t TaxReceipts() const;      // kwota only
};

enum class DocKind { Receipt, Invoice, Cancelled, NonFiscal };

struct Item {
    std::string name;              // as drawn from the pool
    bool ownLine = false;          // the name printed on a line of its own
    std::string qtyText;           // "1", "1,5", "0,125"
    int qty10k = 0;                // quantity in 1/10000
    std::int64_t price = 0;        // grosze
    std::int64_t value = 0;        // grosze; negative for a storno
    std::string valueText;         // "6,38", "-6,38"
    char letter = 'A';
    bool storno = false;
    bool cancelled = false;        // a goods line that a later storno line cancels
    std::int64_t discount = 0;     // 0 or a negative amount on the line below
    bool pkw = false;              // invoice item with a PKWiU line
    int line = 0;                  // file line of the sale line / invoice item line
    // What the sales search makes of the item.
    std::string nazwa;             // name as read: the line above, whole, for an own-line name
    std::string stawka;            // receipt "A 23,00%" (padded to 6), "E ZW."; invoice "A 23%", "E ZWOL."
    std::string rateText;          // "23", "0", "ZW" (receipt), "ZWOL" (invoice)
};

struct Document {
    DocKind kind = DocKind::Receipt;
    int printNumber = 0;
    std::string hhmm;              // on its first line
    std::string time;              // on its closing line, hh:mm:ss
    int firstLine = 0, endLine = -1, closingLine = 0, lastLine = 0;   // endLine: code 4/12 line
    std::string symbol;
    Letters gross{}, tax{};        // per letter
    std::int64_t total = 0;        // gross; the cash-in amount of a non-fiscal print
    std::int64_t totalTax = 0;
    std::string nip;               // invoice buyer
    std::string controlNumber;     // empty for a non-fiscal print
    std::vector<Item> items;
    // Search fields.
    std::string data, godzina, nrDokumentu, numerRaportu, waluta;
};

struct Report {
    int number = 0;
    int card = 0;
    std::string date;              // dd-mm-yyyy
    std::string dir;               // YYYY/MM/DD, relative to the card folder
    std::string path;              // relative to the output folder
    bool present = false;          // written (its card folder is written and it is not deleted)
    bool deleted = false;          // generated in full, files not written
    bool damagedText = false;
    std::string symbol;
    std::string walutaLine, poWalucieLine;
    std::array<std::string, 7> rateLines;   // S+2..S+8 as printed
    std::array<std::string, 7> rateTexts;   // the same without blanks
    std::array<int, 7> rateFlags{};         // bits 1 "%", 2 "ZW.", 4 tax row
    Sums sums;
    int ramNumber = 0;             // 0 when no reset was printed
    bool zapis = false;
    bool overflow = false;
    Letters cumOpod{}, cumZwol{}, cumKwota{};   // running totals from report 1
    std::int64_t cumTax = 0, cumGross = 0;
    std::string hhmm, time;        // of the daily-report print
    int prints = 0;                // prints in the file, the daily report included
    int startLine = 0, closingLine = 0, itemCount = 0, lineCount = 0;   // S, E, E-S-1
    std::int64_t size = 0;
    Digest sha1{};                 // of the bytes as generated
    std::string controlNumber;
    std::vector<int> receiptNumbers, invoiceNumbers;   // print numbers, file order
    std::vector<Document> documents;                  // with Options::keepDocuments
};

struct Turnover {
    std::string symbol;
    std::int64_t amount = 0;
};

struct Card {
    int number = 0;
    std::string folder;            // LLL_DDDDDDDD.CCC
    bool folderWritten = false;
    int firstReport = 0, lastReport = 0;
    std::string firstDate, lastDate;
    bool closed = true, emergency = false;
    std::string closingDate, closingTime;
    std::vector<Turnover> turnovers;   // per currency, in order of first use
    int ramCount = 0;                  // in closed labels
    std::string label;                 // etykieta_CCC.txt bytes
    Block labelBlock{};
    Block digestDevice{}, digestAsWalked{};   // whole-card digest blocks
};

// What the card check should conclude about one card folder.
struct CardCheck {
    int card = 0;
    int labelResult = 0;                  // 0 correct, else not
    int cardDigestResult = 0;             // 0 equal, 1 unreadable, 2 differs, 3 no file
    std::vector<int> earlierLabelResults; // cards 1..C-1
    bool labelClosed = false;             // meaningful when labelResult == 0
    std::optional<int> first, last;       // the range shown; none: "Brak raportów na karcie."
    bool rangeFromLabel = false;
    int visitedFirst = 0, visitedLast = 0;   // 0 when nothing was visited
    std::vector<std::pair<int, int>> statuses;   // (n, status) for n in the range: 0, 1, 2, 0xFF
    int correctVisits = 0;
    Block walked{};                        // the digest block the walk computes
    std::vector<int> labelsPresent;        // label numbers written in this folder
};

struct DecoyRecord {
    std::string path;              // relative to the output folder
    std::string what;              // the behaviour it exercises
};

struct Truths {
    std::string outputFolder;      // absolute; empty for a MemorySink
    std::string unique;            // LLL DDDDDDDD
    int width = 42;
    bool invoicesEnabled = true;
    int targetCard = 1;
    std::vector<Card> cards;       // 1..C
    std::vector<Report> reports;   // 1..T, device-wide numbering
    std::vector<CardCheck> checks; // one per written card folder
    std::vector<DecoyRecord> decoys;
    std::int64_t bytesWritten = 0;
    int filesWritten = 0;

    const Report& report(int n) const { return reports.at(static_cast<std::size_t>(n - 1)); }
    const Card& card(int c) const { return cards.at(static_cast<std::size_t>(c - 1)); }
    std::string cardFolder(int c) const;       // absolute (relative for a MemorySink)
    std::string targetFolder() const { return cardFolder(targetCard); }
    const CardCheck* check(int c) const;
};

}  // namespace cardgen
