// Closing the program while a stopped check is still finishing: the program
// waits for the worker. A suite of its own, since it runs the application's
// message loop to its end.
#include <gtest/gtest.h>

#include <QTimer>

#include "cardcheck/folder_picker.h"
#include "cardcheck/progress_window.h"
#include "held_open.h"
#include "mini_card.h"
#include "platform/app.h"
#include "core/fs.h"
#include "core/text.h"
#include "core/thread.h"
#include "reader/globals.h"
#include "scripted.h"
#include "shell/menu.h"

namespace {

TEST(CardCheckExit, ClosingTheProgramWaitsForAStoppedWorker) {
    kwtest::Harness h;
    kw::BiezacaEdycja = kw::Edycja::LaczeSzeregowe;
    kwtest::MiniCard k(kwtest::TempDir());
    for (int n = 1; n <= 40; ++n) k.Report(plat::Format("2014/03/%02d", 3 + (n - 1) / 4), n);
    kwtest::HeldOpen held(plat::fs::Native(k.Path("2014/03/10/0032.txt")));

    plat::Application.CreateForm(kw::MenuGlowne);
    plat::Application.CreateForm(kw::TrwaSpr);
    plat::Application.CreateForm(kw::WybierzFolder);
    kw::MenuGlowne->Edit1.SetText(k.folder);
    h.dialogs.OnModal("TrwaSpr", [&](plat::TForm& f) {
        ASSERT_TRUE(kwtest::PumpUntil([&] { return held.Inside(); }));
        static_cast<kw::TTrwaSpr&>(f).Button1.Click();
    });
    bool stillRunningAtClose = false;
    QTimer::singleShot(0, [&] {
        kw::MenuGlowne->Button1.Click();
        // "Przerwij" pressed; the worker is still inside report 32 as the program closes.
        stillRunningAtClose = plat::TThread::LiveCount() == 1;
        QTimer::singleShot(200, [&] { held.Release(); });
        kw::MenuGlowne->Close();
    });
    plat::Application.Run();
    EXPECT_TRUE(stillRunningAtClose);
    EXPECT_EQ(plat::TThread::LiveCount(), 0);
    EXPECT_EQ(h.dialogs.Texts(), std::vector<std::string>{"Przerwano na życzenie użytkownika!"});
    plat::Application.DestroyForms();
    kw::TrwaSpr = nullptr;
    kw::WybierzFolder = nullptr;
}

}  // namespace
