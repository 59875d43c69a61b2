// The folder lists of the main window, the combined report and the folder
// picker from the keyboard: typed first letters highlight a folder, Enter
// opens it as a double click does.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "cardcheck/folder_picker.h"
#include "combined/combined_window.h"
#include "core/fs.h"
#include "core/text.h"
#include "reader/globals.h"
#include "scripted.h"
#include "shell/menu.h"

using namespace plat;

namespace {

// Drives three folder lists by keyboard alone: typed letters should only highlight a folder, and
// Enter should open it. Nacisnij sends one key press to a control's widget, with a timestamp that
// strictly increases across all calls. The test makes four folders in a temp dir and raises the
// keyboard input interval so the letters join into one search. For each window it types "kas" and
// Enter, then checks the list and the folder the window took. A fresh main window then checks that
// Enter stores the folder in the settings and the global. Last, it checks that no message dialog
// appeared, and it restores the interval.
void Nacisnij(TControl& c, int key, const QString& text = {}) {
    static quint64 chwila = 3000;
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    down.setTimestamp(++chwila);
    QApplication::sendEvent(c.Widget(), &down);
}

}  // namespace

TEST(FolderyKlawisze, TypedLettersAndEnterOpenTheFolderInEveryFolderList) {
    kwtest::Harness h;
    kw::BiezacaEdycja = kw::Edycja::LaczeSzeregowe;
    SetVolumeQuery({});
    const std::string d = kwtest::TempDir();
    // Errors from mkdir are ignored. "ka" matches both karty and Kasa_2, and only "kas" leaves
    // Kasa_2 alone.
    for (const char* n : {"archiwum", "karty", "Kasa_2", "ABC_12345678.001"}) ::mkdir(fs::Native(fs::Join(d, n)).c_str(), 0755);
    const std::string cel = fs::Join(d, "Kasa_2");
    const int przerwa = QApplication::keyboardInputInterval();
    // A huge interval keeps "k", "a" and "s" in one search string instead of each letter starting
    // a new one.
    QApplication::setKeyboardInputInterval(1000000);

    struct Okno {
        const char* opis;
        std::function<std::unique_ptr<TForm>()> utworz;
        std::function<TDirectoryListBox&(TForm&)> lista;
        std::function<std::string(TForm&)> wybrany;   // the folder the window took
    };
    const Okno okna[] = {
        {"main window", [] { return std::make_unique<kw::TMenuGlowne>(); },
         [](TForm& f) -> TDirectoryListBox& { return static_cast<kw::TMenuGlowne&>(f).DirectoryListBox1; },
         [](TForm& f) { return static_cast<kw::TMenuGlowne&>(f).Edit1.Text(); }},
        {"combined report", [] { return std::make_unique<kw::TRaportyLaczne>(); },
         [](TForm& f) -> TDirectoryListBox& { return static_cast<kw::TRaportyLaczne&>(f).DirectoryListBox1; },
         [](TForm& f) { return static_cast<kw::TRaportyLaczne&>(f).Label3.Caption(); }},
        {"folder picker", [] { return std::make_unique<kw::TWybierzFolder>(); },
         [](TForm& f) -> TDirectoryListBox& { return static_cast<kw::TWybierzFolder&>(f).DirectoryListBox1; },
         [](TForm& f) { return static_cast<kw::TWybierzFolder&>(f).DirectoryListBox1.Directory(); }},
    };
    for (const auto& o : okna) {
        SCOPED_TRACE(o.opis);
        // The stored path is cleared before each window, so the read after the loop reflects only
        // the last window, the folder picker.
        kw::RejestrUstawien().WriteString("Options", "Path", "");
        const auto f = o.utworz();
        TDirectoryListBox& lista = o.lista(*f);
        lista.SetDirectory(d);
        f->Show();
        lista.SetFocus();
        const std::string przed = o.wybrany(*f);
        Nacisnij(lista, Qt::Key_K, QStringLiteral("k"));
        Nacisnij(lista, Qt::Key_A, QStringLiteral("a"));
        Nacisnij(lista, Qt::Key_S, QStringLiteral("s"));
        EXPECT_EQ(o.wybrany(*f), przed);   // only highlighted so far
        Nacisnij(lista, Qt::Key_Return, QStringLiteral("\r"));
        EXPECT_EQ(lista.Directory(), cel);
        // Trailing separators are dropped because a window can report its folder with one, as the
        // main window does at the end.
        EXPECT_EQ(fs::ExcludeTrailingSep(o.wybrany(*f)), cel);
        f->Hide();
    }
    // The main window's Enter writes the folder as its double click does.
    EXPECT_EQ(kw::RejestrUstawien().ReadString("Options", "Path", "none"), "");
    {
        kw::TMenuGlowne m;
        m.DirectoryListBox1.SetDirectory(d);
        m.Show();
        Nacisnij(m.DirectoryListBox1, Qt::Key_K, QStringLiteral("k"));
        // A single "k" and Enter give karty, which ends up with a trailing "/" in both the
        // settings and FolderKopiiElektronicznej.
        Nacisnij(m.DirectoryListBox1, Qt::Key_Return, QStringLiteral("\r"));
        EXPECT_EQ(kw::RejestrUstawien().ReadString("Options", "Path", "none"), fs::Join(d, "karty") + "/");
        EXPECT_EQ(kw::FolderKopiiElektronicznej, fs::Join(d, "karty") + "/");
        m.Hide();
    }
    EXPECT_TRUE(h.dialogs.Log().empty());
    QApplication::setKeyboardInputInterval(przerwa);
}
