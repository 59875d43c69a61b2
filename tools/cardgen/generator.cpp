/*
 * Turns Options into a whole card tree and the Truths that tests compare with. Plan checks the
 * options and fixes the card and day of every report number. Run then goes strictly in order:
 * target checks, card folders, reports (draw, print, digest, write), labels, decoys, and finally
 * checks that walk the written tree and record what it yields. Running totals, the RAM count,
 * per-card digest builders and minTail_ carry from one report to the next, so reports are made
 * 1..T in order. All writes go through TrackingSink, which the later steps read back.
 */
#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "cardgen/cardgen.h"
#include "cardgen/dates.h"
#include "cardgen/digests.h"
#include "cardgen/documents.h"
#include "cardgen/labels.h"
#include "cardgen/layout.h"
#include "cardgen/page.h"
#include "cardgen/prng.h"
#include "cardgen/render.h"
#include "cardgen/walk.h"

namespace cardgen {

namespace {

bool In(const std::vector<int>& v, int n) { return std::find(v.begin(), v.end(), n) != v.end(); }

// A range is accepted when lo ≥ min and hi ≥ lo; lo equal to hi fixes the count.
void CheckRange(const Range& r, int min, const char* what) {
    Require(r.lo >= min && r.hi >= r.lo, std::string("bad range for ") + what);
}

// Accepts exactly three capitals, a space and eight digits, such as "ABC 12345678".
bool UniqueForm(const std::string& u) {
    if (u.size() != 12 || u[3] != ' ') return false;
    for (int i = 0; i < 3; ++i)
        if (u[static_cast<std::size_t>(i)] < 'A' || u[static_cast<std::size_t>(i)] > 'Z') return false;
    for (int i = 4; i < 12; ++i)
        if (u[static_cast<std::size_t>(i)] < '0' || u[static_cast<std::size_t>(i)] > '9') return false;
    return true;
}

// Zero-padded to three digits: 7 gives "007".
std::string Card3(int n) {
    char b[32];
    std::snprintf(b, sizeof b, "%03d", n);
    return b;
}

// The plan of the whole device history, before any report is drawn.
struct Timeline {
    // The card of each report, indexed by report number minus one.
    std::vector<int> cardOf;        // index n-1
    // The day of each report, indexed the same way.
    std::vector<Day> dayOf;         // index n-1
    // The first and last report numbers of each card, indexed by card number minus one.
    std::vector<int> firstOfCard;   // index c-1
    std::vector<int> lastOfCard;
    // The number of reports over all cards.
    int total = 0;
};

Timeline Plan(const Options& o) {
    Require(UniqueForm(o.unique), "unique number \"" + o.unique + "\" is not LLL DDDDDDDD");
    Require(o.card >= 1 && o.card <= 99, "card number must be 1..99");
    Require(o.width == 42 || o.width == 57, "print width must be 42 or 57");
    Require(o.days >= 1 && o.reportsPerDay >= 1, "at least one report on the card");
    Require(o.skipWeekday >= 0 && o.skipWeekday <= 7, "skipWeekday must be 0..7");
    CheckRange(o.receipts, 0, "receipts");
    CheckRange(o.itemsPerReceipt, 1, "itemsPerReceipt");
    CheckRange(o.invoices, 0, "invoices");
    CheckRange(o.itemsPerInvoice, 1, "itemsPerInvoice");
    CheckRange(o.cancelled, 0, "cancelled");
    CheckRange(o.nonFiscal, 0, "nonFiscal");
    Require(o.emergency ? o.closed : true, "an emergency close needs a closed card");
    Require(!o.ramCountOverride || o.closed, "a RAM count is written in closed labels only");

    // Earlier cards default to 20 reports each. The target card holds days × reportsPerDay. For
    // card 3 with 5 days of 2 reports, sizes are {20, 20, 10}, and reports 41..50 fall on card 3.
    std::vector<int> sizes = o.earlierCardSizes;
    if (sizes.empty()) sizes.assign(static_cast<std::size_t>(o.card - 1), 20);
    Require(static_cast<int>(sizes.size()) == o.card - 1, "earlierCardSizes must list cards 1..C-1");
    sizes.push_back(o.days * o.reportsPerDay);
    Timeline t;
    for (int c = 1; c <= o.card; ++c) {
        const int size = sizes[static_cast<std::size_t>(c - 1)];
        Require(size >= 1, "every card holds at least one report");
        t.firstOfCard.push_back(t.total + 1);
        t.total += size;
        t.lastOfCard.push_back(t.total);
        for (int i = 0; i < size; ++i) t.cardOf.push_back(c);
    }
    Require(t.total <= 2200, "more than 2200 daily reports");

    // The day advances after every reportsPerDay reports. A day on skipWeekday is stepped over
    // once, which is enough because the next day has another weekday. A start on a skipped day
    // moves the whole timeline one day later.
    Day day{o.firstYear, o.firstMonth, o.firstDay};
    Require(day.Valid() && day.year >= 2000, "first date is not a date from 2000 on");
    if (o.skipWeekday != 0 && day.Weekday() == o.skipWeekday) day = day.Next();
    for (int n = 1; n <= t.total; ++n) {
        if (n > 1 && (n - 1) % o.reportsPerDay == 0) {
            day = day.Next();
            if (o.skipWeekday != 0 && day.Weekday() == o.skipWeekday) day = day.Next();
        }
        Require(day.year <= 2049, "the timeline runs past 2049");
        t.dayOf.push_back(day);
    }

    const auto inRange = [&](const std::vector<int>& v, const char* what) {
        for (int n : v) Require(n >= 1 && n <= t.total, std::string(what) + " names a report outside 1..T");
    };
    inRange(o.ramResets, "ramResets");
    inRange(o.zapisReports, "zapisReports");
    inRange(o.cancelledOverflowReports, "cancelledOverflowReports");
    inRange(o.deleteReports, "deleteReports");
    const int most = o.receipts.hi + (o.invoicesEnabled ? o.invoices.hi : 0) + o.cancelled.hi + o.nonFiscal.hi;
    // Each report owns 50400 / reportsPerDay seconds, and each print needs at least 2 of them.
    // With 2 reports a day and at most 100 prints, 25200/101 = 249 passes. OneReport repeats the
    // check with the drawn count.
    Require(50400 / o.reportsPerDay / (most + 1) >= 2, "too many prints for the reports of one day");
    for (const RateChange& c : o.rates) {
        const Rates r = ParseRates(c.rates);
        Require(std::any_of(r.begin(), r.end(), [](const LetterRate& x) { return x.kind != LetterRate::Unused; }),
                "every PTU letter is unused");
    }
    if (!o.rates.empty()) Require(o.rates.front().fromReport == 1, "the first rate set must start at report 1");
    for (std::size_t i = 1; i < o.rates.size(); ++i)
        Require(o.rates[i].fromReport > o.rates[i - 1].fromReport, "rate changes must be in report order");
    if (!o.currencies.empty()) Require(o.currencies.front().fromReport == 1, "the first currency must start at report 1");
    for (std::size_t i = 0; i < o.currencies.size(); ++i) {
        const std::string& s = o.currencies[i].symbol;
        Require(s.size() == 3 && std::all_of(s.begin(), s.end(), [](char ch) { return ch >= 'A' && ch <= 'Z'; }),
                "currency symbol must be three capitals");
        if (i > 0) Require(o.currencies[i].fromReport > o.currencies[i - 1].fromReport, "currency changes in order");
    }
    return t;
}

// Returns the last rate set whose fromReport ≤ n. Plan has checked that the sets are in report
// order and that the first starts at 1.
RateSet RatesFor(const Options& o, int n) {
    if (o.rates.empty()) return DefaultRates();
    const RateSet* r = &o.rates.front().rates;
    for (const RateChange& c : o.rates)
        if (c.fromReport <= n) r = &c.rates;
    return *r;
}

// The currency of report n and the report its run began with.
std::pair<std::string, int> CurrencyFor(const Options& o, int n) {
    // Returns PLN from report 1 when no currency is given. Walking back over earlier entries with
    // the same symbol keeps a repeated symbol's first start, so PLN@1, PLN@10, EUR@20 gives report
    // 15 the pair {PLN, 1}.
    if (o.currencies.empty()) return {"PLN", 1};
    std::size_t k = 0;
    for (std::size_t i = 0; i < o.currencies.size(); ++i)
        if (o.currencies[i].fromReport <= n) k = i;
    std::size_t first = k;
    while (first > 0 && o.currencies[first - 1].symbol == o.currencies[k].symbol) --first;
    return {o.currencies[k].symbol, o.currencies[first].fromReport};
}

// Cancelled documents add only their count and total, and non-fiscal ones are skipped. Receipts
// and invoices add, per letter, net (gross − tax) and tax for taxed letters and gross for exempt
// ones, each into the receipt or invoice fields.
Sums SumDocuments(const std::vector<Document>& docs, const Rates& rates) {
    Sums s;
    for (const Document& d : docs) {
        if (d.kind == DocKind::Cancelled) {
            ++s.cancelledCount;
            s.cancelledValue += d.total;
            continue;
        }
        if (d.kind != DocKind::Receipt && d.kind != DocKind::Invoice) continue;
        const bool fv = d.kind == DocKind::Invoice;
        (fv ? s.invoices : s.receipts) += 1;
        for (std::size_t x = 0; x < 7; ++x) {
            if (rates[x].kind == LetterRate::Taxed) {
                (fv ? s.opodFV : s.opod)[x] += d.gross[x] - d.tax[x];
                (fv ? s.kwotaFV : s.kwota)[x] += d.tax[x];
            } else if (rates[x].kind == LetterRate::Exempt) {
                (fv ? s.zwolFV : s.zwol)[x] += d.gross[x];
            }
        }
    }
    return s;
}

// Toggles the case of the first ASCII letter in [from, to), a one-byte change. Throws when the
// range holds no letter.
void FlipFirstLetter(std::string& bytes, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to && i < bytes.size(); ++i)
        if ((bytes[i] >= 'A' && bytes[i] <= 'Z') || (bytes[i] >= 'a' && bytes[i] <= 'z')) {
            bytes[i] = static_cast<char>(bytes[i] ^ 0x20);
            return;
        }
    Fail("no letter to change");
}

// Undamaged bytes of a report, taken before WriteReport alters txt.
struct Kept {   // report files the decoys copy
    std::string txt, skt;
};

class Generator {
public:
    // o_ is kept by reference, so the Options must outlive the Generator. Plan runs in the
    // initializer, so bad options throw before Run writes anything.
    Generator(const Options& o, FileSink& out) : o_(o), tree_(out), plan_(Plan(o)) {}
    Truths Run();

private:
    void CheckTargets() const;
    void Header(Page& page) const;
    void Cards();
    void Reports();
    Report OneReport(int n);
    void WriteReport(Report& r, std::string& txt, const Block& block);
    void EnsureDir(const std::string& rel);
    void Labels();
    void Decoys();
    void Checks();
    bool Damaged(Damage::Kind k, int target) const;
    const Damage* FindDamage(Damage::Kind k, int target) const;
    // The folder base: the unique number with its space at index 3 made '_'.
    std::string Base() const {
        std::string b = o_.unique;
        b[3] = '_';
        return b;
    }

    const Options& o_;
    TrackingSink tree_;
    Timeline plan_;
    Truths t_;
    std::vector<CardDigestBuilder> device_;
    std::map<int, Kept> kept_;
    // Running per-letter and total sums over every report so far, across all cards.
    Letters cumOpod_{}, cumZwol_{}, cumKwota_{};
    std::int64_t cumTax_ = 0, cumGross_ = 0;
    int ramCount_ = 0;
    int minTail_ = 1 << 30;   // fewest lines from a start line to its file's end
};

// Everything the options name must exist before anything is written.
void Generator::CheckTargets() const {
    // A report is written when it is in 1..T, not deleted, and on a written card: always the
    // target card, earlier cards only with writeEarlierCards and when not absent.
    const auto written = [&](int n) {
        if (n < 1 || n > plan_.total || In(o_.deleteReports, n)) return false;
        const int c = plan_.cardOf[static_cast<std::size_t>(n - 1)];
        return c == o_.card || (o_.writeEarlierCards && !In(o_.absentCards, c));
    };
    for (const int c : o_.absentCards) Require(c >= 1 && c < o_.card, "only an earlier card can be absent");
    for (const Damage& d : o_.damage) {
        switch (d.kind) {
        case Damage::CardSktByte: break;
        case Damage::LabelSktByte:
        case Damage::LabelText:
        case Damage::LabelMissing:
            Require(d.target >= 1 && d.target <= o_.card, "label damage names a card that is not there");
            break;
        default:
            Require(written(d.target), "report damage names a report that is not written");
            Require(d.kind != Damage::ReportSktByte || (d.byte >= 0 && d.byte < 24), "digest byte must be 0..23");
        }
    }
    for (const Decoy& d : o_.decoys) {
        if (d.kind == Decoy::SiblingFolders) continue;
        Require(written(d.report), "a decoy copies a report that is not written");
        if (d.kind == Decoy::DuplicateNumber) {
            const auto n = static_cast<std::size_t>(d.report);
            // dayOf[n] is report n+1's day, because the index is number minus one. The copy lands
            // in that folder, so it must be a different day of the same card.
            Require(d.report < plan_.total && plan_.cardOf[n] == plan_.cardOf[n - 1] &&
                        plan_.dayOf[n].Dir() != plan_.dayOf[n - 1].Dir(),
                    "a duplicate number needs report n+1 on another day of the same card");
        }
    }
    // Lays the header out once on a scratch page, so anything Page or Lines rejects in it fails
    // before a file exists.
    Page page(o_.width);
    Header(page);
}

void Generator::Header(Page& page) const {
    const Lines& T = page.T();
    page.Add(T.C("K O P I A   K O N T R O L N A"));
    page.Add(T.C(o_.header[0]));
    page.Add(T.C(o_.header[1]));
    page.Add(T.C("NIP " + o_.header[2]));
}

bool Generator::Damaged(Damage::Kind k, int target) const { return FindDamage(k, target) != nullptr; }

// CardSktByte matches whatever its target. The first matching entry wins.
const Damage* Generator::FindDamage(Damage::Kind k, int target) const {
    for (const Damage& d : o_.damage)
        if (d.kind == k && (k == Damage::CardSktByte || d.target == target)) return &d;
    return nullptr;
}

Truths Generator::Run() {
    t_.outputFolder = tree_.Root();
    t_.unique = o_.unique;
    t_.width = o_.width;
    t_.invoicesEnabled = o_.invoicesEnabled;
    t_.targetCard = o_.card;
    // The order matters. Reports needs the card records and folders made by Cards. Labels needs
    // closing data set by Reports. Decoys needs kept_. Checks reads the finished tree.
    CheckTargets();
    Cards();
    Reports();
    Labels();
    Decoys();
    Checks();
    t_.bytesWritten = tree_.bytes;
    t_.filesWritten = static_cast<int>(tree_.files.size());
    // t_ is moved out, so Run gives its result once per Generator.
    return std::move(t_);
}

void Generator::Cards() {
    for (int c = 1; c <= o_.card; ++c) {
        Card k;
        k.number = c;
        k.folder = Base() + "." + Card3(c);
        // Only the target card's folder is always written. Earlier folders need writeEarlierCards
        // and must not be listed as absent.
        k.folderWritten = c == o_.card || (o_.writeEarlierCards && !In(o_.absentCards, c));
        k.firstReport = plan_.firstOfCard[static_cast<std::size_t>(c - 1)];
        k.lastReport = plan_.lastOfCard[static_cast<std::size_t>(c - 1)];
        k.firstDate = plan_.dayOf[static_cast<std::size_t>(k.firstReport - 1)].Text();
        k.lastDate = plan_.dayOf[static_cast<std::size_t>(k.lastReport - 1)].Text();
        // Earlier cards are always closed; the target card is closed only when the options say so.
        k.closed = c < o_.card || o_.closed;
        k.emergency = c == o_.card && o_.emergency;
        if (k.folderWritten) tree_.MakeDir(k.folder);
        t_.cards.push_back(std::move(k));
        device_.emplace_back();
    }
}

// Parents are made first, recursively: "A/B/C" makes A, then A/B, then A/B/C, skipping any that
// exist.
void Generator::EnsureDir(const std::string& rel) {
    if (tree_.HasDir(rel)) return;
    const auto slash = rel.rfind('/');
    if (slash != std::string::npos) EnsureDir(rel.substr(0, slash));
    tree_.MakeDir(rel);
}

void Generator::Reports() {
    t_.reports.reserve(static_cast<std::size_t>(plan_.total));
    for (int n = 1; n <= plan_.total; ++n) t_.reports.push_back(OneReport(n));
}

Report Generator::OneReport(int n) {
    const auto ni = static_cast<std::size_t>(n - 1);
    Report r;
    r.number = n;
    r.card = plan_.cardOf[ni];
    const Day day = plan_.dayOf[ni];
    r.date = day.Text();
    r.dir = day.Dir();
    const Rates rates = ParseRates(RatesFor(o_, n));
    const auto [symbol, since] = CurrencyFor(o_, n);
    r.symbol = symbol;
    r.zapis = In(o_.zapisReports, n);
    r.overflow = In(o_.cancelledOverflowReports, n);
    r.deleted = In(o_.deleteReports, n);
    // RAM numbers count up by one at each listed report, across all cards.
    if (In(o_.ramResets, n)) r.ramNumber = ++ramCount_;

    // Each report takes its own stream from the seed and its number.
    Prng rng = ReportStream(o_.seed, n);
    std::vector<Document> docs = DrawDocuments(o_, rates, symbol, rng);
    r.sums = SumDocuments(docs, rates);
    // An overflowing cancelled count is recorded as -9999 with no value, replacing the drawn
    // figures before printing.
    if (r.overflow) {
        r.sums.cancelledCount = -9999;
        r.sums.cancelledValue = 0;
    }
    const Sums& s = r.sums;
    // Running totals include receipts and invoices, and each report gets a copy, so report n holds
    // the sums of reports 1..n.
    for (std::size_t x = 0; x < 7; ++x) {
        cumOpod_[x] += s.opod[x] + s.opodFV[x];
        cumZwol_[x] += s.zwol[x] + s.zwolFV[x];
        cumKwota_[x] += s.kwota[x] + s.kwotaFV[x];
    }
    cumTax_ += s.Tax();
    cumGross_ += s.Total();
    r.cumOpod = cumOpod_;
    r.cumZwol = cumZwol_;
    r.cumKwota = cumKwota_;
    r.cumTax = cumTax_;
    r.cumGross = cumGross_;

    Page page(o_.width);
    Header(page);

    PrintContext ctx;
    ctx.date = r.date;
    ctx.report = n;
    ctx.unique = o_.unique;
    ctx.rates = &rates;
    ctx.controlNumbers = o_.controlNumbers;
    const int P = static_cast<int>(docs.size());
    // Report k of a day (0-based) starts at 08:00 + k·window. Each print takes step seconds, at
    // most 300. With 2 reports a day and 40 prints, window is 25200 and step is min(300, 25200/41
    // = 614) = 300, so the second report starts at 15:00.
    const int window = 50400 / o_.reportsPerDay;
    const int base = 8 * 3600 + (n - 1) % o_.reportsPerDay * window;
    const int step = std::min(300, window / (P + 1));
    Require(step >= 2, "too many prints for the reports of one day");
    for (int i = 0; i < P; ++i) {
        Document& d = docs[static_cast<std::size_t>(i)];
        PrintDocument(page, d, ctx, i + 1, base + i * step, base + i * step + step - 1);
        if (d.kind == DocKind::Receipt) r.receiptNumbers.push_back(i + 1);
        if (d.kind == DocKind::Invoice) r.invoiceNumbers.push_back(i + 1);
    }
    DailyInput in;
    in.sums = &r.sums;
    in.symbol = symbol;
    in.currencySince = plan_.dayOf[static_cast<std::size_t>(since - 1)].Text();
    in.ramNumber = r.ramNumber;
    in.zapis = r.zapis;
    in.overflow = r.overflow;
    in.invoices = o_.invoicesEnabled;
    // The daily report is print P+1 in the slot after the last document.
    PrintDaily(page, r, in, ctx, P + 1, base + P * step, base + P * step + step - 1);

    // Every daily report's 54-line look-ups must stay inside it.
    Require(minTail_ + r.startLine >= 53 || n == 1, "daily-report starts closer than 53 lines");
    r.lineCount = page.Count();
    // minTail_ keeps the shortest distance so far from a daily report's start line to its file's
    // end. The next report's check adds its own startLine to that distance.
    minTail_ = std::min(minTail_, r.lineCount - r.startLine);

    std::string txt = page.Take();
    r.size = static_cast<std::int64_t>(txt.size());
    // The file's SHA-1 feeds its .skt block and the card's device digest, in report order, even
    // for reports that are deleted or not written.
    r.sha1 = Sha1(txt);
    const Block block = SktBlock(r.sha1);
    device_[static_cast<std::size_t>(r.card - 1)].Add(r.sha1);

    Card& card = t_.cards[static_cast<std::size_t>(r.card - 1)];
    // Turnover per currency on each card, in order of first appearance.
    auto tv = std::find_if(card.turnovers.begin(), card.turnovers.end(),
                           [&](const Turnover& x) { return x.symbol == symbol; });
    if (tv == card.turnovers.end()) {
        card.turnovers.push_back({symbol, 0});
        tv = card.turnovers.end() - 1;
    }
    tv->amount += s.Total();
    // The card's last report fixes the closing date, the time set while printing, and the RAM
    // count the label shows.
    if (n == card.lastReport) {
        card.closingDate = r.date;
        card.closingTime = r.time;
        card.ramCount = ramCount_;
    }

    // Decoys copy the bytes taken here, before WriteReport may damage txt.
    for (const Decoy& d : o_.decoys)
        if (d.report == n && d.kind != Decoy::SiblingFolders) kept_[n] = {txt, SktFile(block)};
    // txt is passed by reference, so damage applied in WriteReport changes the bytes that are
    // written.
    if (card.folderWritten) WriteReport(r, txt, block);
    if (o_.keepDocuments) r.documents = std::move(docs);
    return r;
}

void Generator::WriteReport(Report& r, std::string& txt, const Block& block) {
    const Card& card = t_.card(r.card);
    const std::string dir = card.folder + "/" + r.dir;
    EnsureDir(dir);   // a deleted report's day folder stays
    if (r.deleted) return;
    const int n = r.number;
    if (Damaged(Damage::ReportText, n)) {
        // Flips the first letter found in bytes width+2 up to 2·width+2, so the text no longer
        // matches its digest.
        FlipFirstLetter(txt, static_cast<std::size_t>(o_.width) + 2, 2 * static_cast<std::size_t>(o_.width) + 2);
        r.damagedText = true;
    }
    std::string skt = SktFile(block);
    // .skt damage: one byte of the block area inverted (24 + byte, byte 0..23), the 24-byte prefix
    // filled, or the file cut to 47 bytes.
    if (const Damage* d = FindDamage(Damage::ReportSktByte, n)) skt[static_cast<std::size_t>(24 + d->byte)] ^= '\xFF';
    if (Damaged(Damage::ReportSktPrefix, n)) std::fill(skt.begin(), skt.begin() + 24, '\x5A');
    if (Damaged(Damage::ReportSktShort, n)) skt.resize(47);
    r.path = dir + "/" + Num4(n) + ".txt";
    tree_.Write(r.path, txt);
    if (!Damaged(Damage::ReportSktMissing, n)) tree_.Write(dir + "/" + Num4(n) + ".skt", skt);
    r.present = true;
}

// Every written folder holds the labels of cards 1 up to its own number, except absent cards.
// Damage applies only to the copies in the target card's folder. ramCountOverride replaces the
// target card's count before its label is built.
void Generator::Labels() {
    for (Card& c : t_.cards) {
        if (c.number == o_.card && o_.ramCountOverride) c.ramCount = *o_.ramCountOverride;
        c.label = LabelText(c, o_.unique);
        c.labelBlock = SktBlock(Sha1(c.label));
    }
    for (const Card& folder : t_.cards) {
        if (!folder.folderWritten) continue;
        const bool target = folder.number == o_.card;
        for (int i = 1; i <= folder.number; ++i) {
            if (target && Damaged(Damage::LabelMissing, i)) continue;
            if (In(o_.absentCards, i)) continue;
            std::string txt = t_.card(i).label;
            std::string skt = SktFile(t_.card(i).labelBlock);
            // Flips a letter in bytes 72..117 of the label text.
            if (target && Damaged(Damage::LabelText, i)) FlipFirstLetter(txt, 72, 118);
            if (target && Damaged(Damage::LabelSktByte, i)) skt[24] ^= '\xFF';
            tree_.Write(folder.folder + "/" + LabelName(i, "txt"), txt);
            tree_.Write(folder.folder + "/" + LabelName(i, "skt"), skt);
        }
    }
}

// Decoys only add files beside the real tree. Each added path is recorded in t_.decoys with a note
// on how it is meant to be treated.
void Generator::Decoys() {
    for (const Decoy& d : o_.decoys) {
        // Adds a folder named like the target plus "x", and a folder of another unique number
        // holding only an open first label.
        if (d.kind == Decoy::SiblingFolders) {
            const Card& c = t_.card(o_.card);
            const std::string odd = c.folder + "x";
            tree_.MakeDir(odd);
            t_.decoys.push_back({odd, "a name that goes on after its 16th character"});
            Card other;
            other.number = 1;
            other.firstReport = 1;
            other.firstDate = c.firstDate;
            other.closed = false;
            const std::string label = LabelText(other, "XYZ 00000001");
            const std::string xyz = "XYZ_00000001.001";
            tree_.MakeDir(xyz);
            tree_.Write(xyz + "/" + LabelName(1, "txt"), label);
            tree_.Write(xyz + "/" + LabelName(1, "skt"), SktFile(SktBlock(Sha1(label))));
            t_.decoys.push_back({xyz, "another device's card beside this one"});
            continue;
        }
        const int n = d.report;
        const Report& r = t_.report(n);
        const Kept& k = kept_.at(n);
        const std::string card = t_.card(r.card).folder;
        const std::string dir = card + "/" + r.dir;
        const std::string nn = Num4(n);
        const auto copy = [&](const std::string& at, const std::string& what) {
            EnsureDir(at);
            tree_.Write(at + "/" + nn + ".txt", k.txt);
            tree_.Write(at + "/" + nn + ".skt", k.skt);
            t_.decoys.push_back({at + "/" + nn + ".txt", what});
        };
        switch (d.kind) {
        case Decoy::StrayNames:
            tree_.Write(dir + "/" + nn + ".TXT", k.txt);
            t_.decoys.push_back({dir + "/" + nn + ".TXT", "a twin in capitals: the search lists report n once, the card walk passes it over"});
            tree_.Write(dir + "/ab.txt12", "notatka\r\n");
            t_.decoys.push_back({dir + "/ab.txt12", "8 characters holding .txt: listed, no number"});
            tree_.Write(dir + "/notes.txt", "notatka\r\n");
            t_.decoys.push_back({dir + "/notes.txt", "9 characters: not listed"});
            tree_.Write(dir + "/" + nn + ".txt.bak", k.txt);
            t_.decoys.push_back({dir + "/" + nn + ".txt.bak", "the card walk takes it for report " + std::to_string(n)});
            break;
        case Decoy::SubfolderCopy:
            copy(dir + "/x", "a copy in a sub-folder of a day: found by the search, not by the card walk");
            break;
        case Decoy::OutOfRangeFolders: {
            // Takes the year and month from r.dir (YYYY/MM/DD) to build the month-13 and day-32
            // folders next to real ones.
            const std::string y = r.dir.substr(0, 4), m = r.dir.substr(5, 2);
            copy(card + "/2050/01/01", "year 2050: never visited by the card walk");
            copy(card + "/" + y + "/13/01", "month 13: never visited by the card walk");
            copy(card + "/" + y + "/" + m + "/32", "day 32: never visited by the card walk");
            break;
        }
        case Decoy::DuplicateNumber: {
            // Report n's bytes go into report n+1's day folder, which CheckTargets required to be
            // another day of the same card.
            copy(card + "/" + plan_.dayOf[static_cast<std::size_t>(n)].Dir(),
                 "report " + std::to_string(n) + " again in another day folder");
            break;
        }
        case Decoy::SiblingFolders: break;
        }
    }
}

// For each written folder, walks the tree as written and records the digest and label results, the
// reports visited, and a status for each number in the range.
void Generator::Checks() {
    for (Card& c : t_.cards) {
        if (!c.folderWritten) continue;
        const WalkResult w = WalkReports(tree_, c.folder);
        c.digestDevice = device_[static_cast<std::size_t>(c.number - 1)].Result();
        c.digestAsWalked = w.block;
        const bool target = c.number == o_.card;
        const std::string sktName = c.folder + "/" + Base() + "_" + Card3(c.number) + ".skt";
        // The target card's .skt may be absent or carry the digest as walked. Otherwise it carries
        // the device digest, built from the report digests in report order.
        if (o_.cardDigest != CardDigest::Absent || !target) {
            std::string skt = SktFile(target && o_.cardDigest == CardDigest::AsWalked ? w.block : c.digestDevice);
            if (target && Damaged(Damage::CardSktByte, 0)) skt[24] ^= '\xFF';
            tree_.Write(sktName, skt);
        }

        CardCheck k;
        k.card = c.number;
        for (int i = 1; i < c.number; ++i) k.earlierLabelResults.push_back(LabelResult(tree_, c.folder, i));
        k.labelResult = LabelResult(tree_, c.folder, c.number);
        for (int i = 1; i <= c.number; ++i)
            if (tree_.File(c.folder + "/" + LabelName(i, "txt")) != nullptr) k.labelsPresent.push_back(i);
        k.labelClosed = c.closed;
        k.cardDigestResult = CardDigestResult(tree_, sktName, w.block);
        k.walked = w.block;
        k.visitedFirst = w.first;
        k.visitedLast = w.last;
        k.correctVisits = w.correctVisits;
        // The range comes from the label when it checks out (result 0) and the card is closed.
        // Otherwise it comes from the walk, if the walk visited any report.
        if (k.labelResult == 0 && c.closed) {
            k.first = c.firstReport;
            k.last = c.lastReport;
            k.rangeFromLabel = true;
        } else if (w.first != 0) {
            k.first = w.first;
            k.last = w.last;
        }
        if (k.first)
            for (int n = *k.first; n <= *k.last; ++n) {
                const auto it = w.status.find(n);
                // 0xFF marks a number in the range for which the walk recorded no status.
                k.statuses.emplace_back(n, it == w.status.end() ? 0xFF : it->second);
            }
        t_.checks.push_back(std::move(k));
    }
}

}  // namespace

// The Generator holds references to o and sink only for this call.
Truths Generate(const Options& o, FileSink& sink) { return Generator(o, sink).Run(); }

// Writes into a real folder through FolderSink, which creates it when absent and refuses it when
// not empty.
Truths Generate(const Options& o, const std::string& folder) {
    FolderSink sink(folder);
    return Generate(o, sink);
}

}  // namespace cardgen
