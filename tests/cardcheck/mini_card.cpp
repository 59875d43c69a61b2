/*
 * Builds small card folders on disk for the card-check tests: report files with their digest
 * files, label files, the whole-card digest file, and a Snapshot of any folder tree. Report
 * records each report's SHA-1 in walked_ in call order, Feed adds digests for reports the walk
 * cannot read, and CardDigest hashes all of them joined together. CardDigest must therefore come
 * after every Report and Feed call that should count toward it. Each digest file is 24 zero bytes
 * followed by the 24-byte block that kw::SzyfrujSkrot makes from a SHA-1 with
 * kw::DomyslnyKluczSkrotu.
 */
#include "mini_card.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include "core/fs.h"
#include "core/text.h"
#include "reader/digest.h"

namespace kwtest {

namespace fs = plat::fs;

// Copies the 20 bytes of Qt's SHA-1 of the given bytes.
Sha Sha1Of(const std::string& bytes) {
    const QByteArray h =
        QCryptographicHash::hash(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), QCryptographicHash::Sha1);
    Sha s{};
    for (int i = 0; i < 20; ++i) s[static_cast<std::size_t>(i)] = static_cast<unsigned char>(h[i]);
    return s;
}

std::string SktOf(const Sha& sha) {
    unsigned char blok[24];
    kw::SzyfrujSkrot(blok, sha.data(), kw::DomyslnyKluczSkrotu);
    // The result is 48 bytes: 24 zero bytes, then the encrypted 24-byte block.
    return std::string(24, '\0') + std::string(reinterpret_cast<const char*>(blok), 24);
}

// An open label stops after the first-report line. A closed label adds the last report, the
// closing date and `turnovers` pairs of turnover lines.
std::string LabelText(const std::string& unique, int card, int first, int last, bool closed, int turnovers) {
    std::string t = plat::Format("Nośnik numer:  %03d\r\n", card);
    t += "Dane z drukarki o numerze unikatowym: " + unique + "\r\n";
    t += "Etykieta nośnika kopii elektronicznej wydruków\r\n";
    t += plat::Format("Pierwszy raport nr %04d z dnia 03-03-2014\r\n", first);
    if (!closed) return t;
    t += plat::Format("Ostatni rap. nr %04d z dnia 31-03-2014\r\n", last);
    t += "Data zamknięcia nośnika:  31-03-2014  23:59:59\r\n";
    for (int i = 0; i < turnovers; ++i) {
        t += "Zarejestrowany obrót:       12345,67 PLN\r\n";
        t += "Obrót podany w walucie ewidencyjnej PLN\r\n";
    }
    return t;
}

MiniCard::MiniCard(const std::string& b, const std::string& u, int c) : base(b), unique(u), card(c) {
    std::string name = unique;
    // Index 3 is the space in the unique number, so "ABC 12345678" with card 1 gives the folder
    // ABC_12345678.001. The unique number needs at least 4 characters.
    name[3] = '_';
    folder = fs::Join(base, name + plat::Format(".%03d", card));
    QDir().mkpath(plat::toQ(folder));
}

std::string MiniCard::Path(const std::string& rel) const { return fs::Join(folder, rel); }

void MiniCard::MakeDir(const std::string& rel) const { QDir().mkpath(plat::toQ(Path(rel))); }

void MiniCard::Write(const std::string& rel, const std::string& bytes) const {
    const std::string p = Path(rel);
    QDir().mkpath(QFileInfo(plat::toQ(p)).path());
    // Parent folders are created first; a failed write throws instead of returning.
    if (!fs::WriteWholeFile(p, bytes)) throw std::runtime_error("cannot write " + p);
}

std::string MiniCard::ReportText(int n) {
    // The body length varies with n: 700 + n % 300 filler characters, for example 702 for report
    // 2.
    return plat::Format("RAPORT DOBOWY nr %04d\r\nFIRMA HANDLOWA TESTOWA\r\n", n) + std::string(700 + n % 300, 'x') +
           "\r\n";
}

void MiniCard::Report(const std::string& dir, int n, const std::string& text) {
    // Empty text stands for the default ReportText(n).
    const std::string body = text.empty() ? ReportText(n) : text;
    const std::string stem = dir + plat::Format("/%04d", n);
    Write(stem + ".txt", body);
    const Sha d = Sha1Of(body);
    Write(stem + ".skt", SktOf(d));
    // The digest of the written body is recorded even if a test later overwrites the report or its
    // digest file.
    walked_.push_back(d);
}

void MiniCard::LabelBytes(int n, const std::string& text) {
    Write(plat::Format("etykieta_%03d.txt", n), text);
    Write(plat::Format("etykieta_%03d.skt", n), SktOf(Sha1Of(text)));
}

void MiniCard::Label(int n, int first, int last, bool closed, int turnovers) {
    LabelBytes(n, LabelText(unique, n, first, last, closed, turnovers));
}

std::string MiniCard::CardDigestPath() const {
    std::string name = unique;
    name[3] = '_';
    // For card 1 this is ABC_12345678_001.skt in the card folder.
    return Path(name + plat::Format("_%03d.skt", card));
}

void MiniCard::CardDigest() {
    std::string all;
    // The 20-byte digests are joined in the order they were fed; with none, the digest is that of
    // no bytes.
    for (const Sha& d : walked_) all.append(reinterpret_cast<const char*>(d.data()), d.size());
    // Unlike Write, a failed write is not reported here.
    fs::WriteWholeFile(CardDigestPath(), SktOf(Sha1Of(all)));
}

std::map<std::string, std::string> Snapshot(const std::string& root) {
    std::map<std::string, std::string> m;
    const QString r = plat::toQ(root);
    QDirIterator it(r, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        const QFileInfo fi = it.fileInfo();
        const std::string rel = plat::fromQ(QDir(r).relativeFilePath(p));
        struct stat st {};
        ::lstat(p.toLocal8Bit().constData(), &st);
        std::string v = plat::Format("mode %o mtime %ld.%09ld ", static_cast<unsigned>(st.st_mode),
                                     static_cast<long>(st.st_mtim.tv_sec), st.st_mtim.tv_nsec);
        if (S_ISLNK(st.st_mode)) {
            v += "-> " + plat::fromQ(fi.symLinkTarget());
        } else if (S_ISREG(st.st_mode)) {
            QFile f(p);
            // Only regular files contribute their bytes; folders add just mode and mtime.
            if (f.open(QIODevice::ReadOnly)) v += f.readAll().toStdString();
        }
        m[rel] = v;
    }
    return m;
}

}  // namespace kwtest
