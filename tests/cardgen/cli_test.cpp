/*
 * Runs the built generator as a child process and checks its exit codes and messages. A successful
 * run is compared file by file with what Generate writes into a MemorySink for the same preset and
 * seed, so the command line and the library must produce the same tree.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>

#include "cardgen/cardgen.h"
#include "cardgen/presets.h"
#include "core/text.h"
#include "scripted.h"
#include "tree.h"

namespace {

struct Ran {
    int code = -1;
    std::string out, err;
};

Ran Cardgen(const QStringList& args) {
    QProcess p;
    p.start(QString::fromUtf8(CARDGEN_EXE), args);
    // Waits at most 120 seconds; a run that did not exit normally, such as a crash, is reported as
    // code -1 so it cannot pass as a usage or generation error.
    p.waitForFinished(120000);
    Ran r;
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput().toStdString();
    r.err = p.readAllStandardError().toStdString();
    return r;
}

QStringList Args(std::initializer_list<const char*> a) {
    QStringList l;
    for (const char* s : a) l << QString::fromUtf8(s);
    return l;
}

}  // namespace

// The demo card command of run.sh, and the same tree as the library writes.
TEST(CommandLine, WritesTheDemoCardAndSaysWhere) {
    const std::string dir = kwtest::TempDir();
    const std::string out = dir + "/demo";
    const Ran r = Cardgen(Args({"--preset", "month", "--seed", "7", "--width", "42"}) << plat::toQ(out));
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("card folder: " + out + "/ABC_12345678.002\n"), std::string::npos) << r.out;

    cardgen::Options o = cardgen::Preset("month");
    o.seed = 7;
    cardgen::MemorySink mem;
    cardgen::Generate(o, mem);
    EXPECT_EQ(cgtest::ReadTree(out).files, mem.files);

    // A second run into the now filled folder must fail with code 1 and say the folder is not
    // empty.
    const Ran again = Cardgen(Args({"--preset", "month"}) << plat::toQ(out));
    EXPECT_EQ(again.code, 1);
    EXPECT_NE(again.err.find("not empty"), std::string::npos) << again.err;
}

TEST(CommandLine, RejectsBadArguments) {
    const std::string out = kwtest::TempDir() + "/x";
    for (const QStringList& a : {Args({"--width", "48"}) << plat::toQ(out), Args({"--seed", "x"}) << plat::toQ(out),
                                 Args({"--bogus"}) << plat::toQ(out), Args({})}) {
        // Each malformed command line, including an empty one, must exit with code 2, while a
        // well-formed request for an unknown preset exits with 1.
        EXPECT_EQ(Cardgen(a).code, 2) << a.join(u' ').toStdString();
    }
    EXPECT_EQ(Cardgen(Args({"--preset", "huge"}) << plat::toQ(out)).code, 1);
}
