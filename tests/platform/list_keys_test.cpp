// List boxes and folder lists from the keyboard, through real key events: a
// list box takes a choice moved by a key for a click; a folder list jumps to
// the folder whose first letters are typed and opens it on Enter.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>

#include "platform/controls.h"
#include "platform/folders.h"
#include "core/fs.h"
#include "core/text.h"
#include "scripted.h"

using namespace plat;

namespace {

class TListy : public TForm {
public:
    TListy() : TForm("Listy") {
        SetClientSize(400, 300);
        SetKeyPreview(true);
        Lista.SetBounds(8, 8, 150, 120);
        Lista.OnClick = [this] { klikniete.push_back(Lista.ItemIndex()); };
        Foldery.SetBounds(170, 8, 200, 200);
        Foldery.OnDblClick = [this] { otwarte.push_back(Foldery.Directory()); };
        Created();
    }
    TListBox Lista{this, "Lista"};
    TDirectoryListBox Foldery{this, "Foldery"};
    std::vector<int> klikniete;
    std::vector<std::string> otwarte;
};

// A key as the user presses it, each press its own moment.
void Nacisnij(TControl& c, int key, const QString& text = {}) {
    static quint64 chwila = 5000;
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    down.setTimestamp(++chwila);
    QApplication::sendEvent(c.Widget(), &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    up.setTimestamp(++chwila);
    QApplication::sendEvent(c.Widget(), &up);
}

int Podswietlony(const TControl& c) { return static_cast<const QListWidget*>(c.Widget())->currentRow(); }

}  // namespace

TEST(ListaKlawisze, AChoiceMovedByAKeyIsAClickWithTheNewIndex) {
    kwtest::Harness h;
    TListy f;
    for (int i = 0; i < 40; ++i) f.Lista.Add(Format("   %05d/0001", i + 1));
    f.Show();
    f.Lista.SetFocus();
    enum Dokad { Dokladnie, Dalej, Blizej };
    struct Przypadek {
        const char* opis;
        int key;
        Dokad dokad;
        int indeks;   // where it must land (Dokladnie), else where it came from
    };
    const Przypadek przypadki[] = {
        {"the first arrow with nothing chosen takes the first item", Qt::Key_Down, Dokladnie, 0},
        {"down", Qt::Key_Down, Dokladnie, 1},
        {"down again", Qt::Key_Down, Dokladnie, 2},
        {"up", Qt::Key_Up, Dokladnie, 1},
        {"page down", Qt::Key_PageDown, Dalej, 1},
        {"end", Qt::Key_End, Dokladnie, 39},
        {"page up", Qt::Key_PageUp, Blizej, 39},
        {"home", Qt::Key_Home, Dokladnie, 0},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.opis);
        f.klikniete.clear();
        Nacisnij(f.Lista, p.key);
        ASSERT_EQ(f.klikniete.size(), 1u);
        const int teraz = f.klikniete.front();
        EXPECT_EQ(teraz, f.Lista.ItemIndex());
        EXPECT_EQ(teraz, Podswietlony(f.Lista));   // the index is the item highlighted
        if (p.dokad == Dokladnie) { EXPECT_EQ(teraz, p.indeks); }
        if (p.dokad == Dalej) { EXPECT_GT(teraz, p.indeks + 1); }
        if (p.dokad == Blizej) { EXPECT_LT(teraz, p.indeks - 1); }
    }
    // A key that moves nothing (up on the first item) is no click.
    f.klikniete.clear();
    Nacisnij(f.Lista, Qt::Key_Up);
    EXPECT_TRUE(f.klikniete.empty());
    // Choices made by the program fire nothing, and the keys go on from them.
    f.Lista.SetItemIndex(20);
    f.Lista.Add("FV 00001/0002");
    EXPECT_TRUE(f.klikniete.empty());
    EXPECT_EQ(Podswietlony(f.Lista), 20);
    Nacisnij(f.Lista, Qt::Key_Down);
    EXPECT_EQ(f.klikniete, std::vector<int>{21});
    f.Lista.Clear();
    EXPECT_EQ(f.Lista.ItemIndex(), -1);
    EXPECT_EQ(f.klikniete, std::vector<int>{21});
    f.Hide();
}

TEST(ListaKlawisze, FolderListJumpsToTypedLettersAndOpensOnEnter) {
    kwtest::Harness h;
    const std::string d = kwtest::TempDir();
    for (const char* n : {"alfa", "beta", "Bravo", "charlie", "Łączne", "łąka", "ABC_12345678.001", "ABC_12345678.002"})
        ::mkdir(fs::Native(fs::Join(d, n)).c_str(), 0755);
    ::mkdir(fs::Native(fs::Join(d, "Bravo/ABC_12345678.001")).c_str(), 0755);
    // Letters typed one after another make one name, however slowly the machine types them.
    const int przerwa = QApplication::keyboardInputInterval();
    QApplication::setKeyboardInputInterval(1000000);
    TListy f;
    f.Foldery.SetDirectory(d);
    f.Show();
    f.Foldery.SetFocus();
    auto nazwa = [&] {
        const int r = Podswietlony(f.Foldery);
        return r < 0 ? std::string() : fs::LastComponent(f.Foldery.Items()[static_cast<std::size_t>(r)]);
    };
    struct Przypadek {
        const char* opis;
        const char* litery;   // typed one by one; an arrow key before them ends the name typed last
        const char* folder;
    };
    const Przypadek przypadki[] = {
        {"first letter", "b", "beta"},
        {"the same letter again goes on", "b", "Bravo"},
        {"and round to the first", "b", "beta"},
        {"capitals and small letters alike", "C", "charlie"},
        {"several letters", "br", "Bravo"},
        {"a Polish letter", "ł", "Łączne"},
        {"a Polish name", "łąk", "łąka"},
        {"no folder with them: the highlight stays", "xyz", "łąka"},
        {"a whole name, Shift and all", "ABC_12345678.002", "ABC_12345678.002"},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.opis);
        Nacisnij(f.Foldery, Qt::Key_Left);   // moves nothing in a list, ends the name typed before
        for (const QChar c : toQ(p.litery)) {
            if (c.isUpper() || c == QLatin1Char('_')) Nacisnij(f.Foldery, Qt::Key_Shift);
            Nacisnij(f.Foldery, Qt::Key_unknown, QString(c));
        }
        EXPECT_EQ(nazwa(), p.folder);
        EXPECT_EQ(f.Foldery.Directory(), d);   // highlighted, not opened
    }
    EXPECT_TRUE(f.otwarte.empty());
    // Enter opens the highlighted folder as a double click does.
    Nacisnij(f.Foldery, Qt::Key_Left);
    Nacisnij(f.Foldery, Qt::Key_B, QStringLiteral("b"));
    Nacisnij(f.Foldery, Qt::Key_R, QStringLiteral("r"));
    Nacisnij(f.Foldery, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(f.Foldery.Directory(), fs::Join(d, "Bravo"));
    EXPECT_EQ(f.otwarte, std::vector<std::string>{fs::Join(d, "Bravo")});
    // In the folder opened: its sub-folder, and Enter on it.
    Nacisnij(f.Foldery, Qt::Key_A, QStringLiteral("a"));
    EXPECT_EQ(nazwa(), "ABC_12345678.001");
    Nacisnij(f.Foldery, Qt::Key_Enter, QStringLiteral("\r"));
    EXPECT_EQ(f.Foldery.Directory(), fs::Join(d, "Bravo/ABC_12345678.001"));
    EXPECT_EQ(f.otwarte.size(), 2u);
    // Up to a folder above, and Enter on it.
    Nacisnij(f.Foldery, Qt::Key_Home);
    Nacisnij(f.Foldery, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(f.Foldery.Directory(), "/");
    EXPECT_EQ(f.otwarte.back(), "/");
    EXPECT_TRUE(h.dialogs.Log().empty());
    QApplication::setKeyboardInputInterval(przerwa);
    f.Hide();
}
