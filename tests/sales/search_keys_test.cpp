// The search's document list from the keyboard: moving the highlight shows
// the document highlighted, as a click on it does.
#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>

#include "search_fixture.h"

namespace {

using kwsearch::OknoWyszukiwania;

// Memo returns the memo's lines in order, so whole contents can be compared. Nacisnij sends one
// key press, with no release, to the document list.
struct ListaDokumentow : OknoWyszukiwania {
    std::vector<std::string> Memo() const {
        std::vector<std::string> v;
        for (int i = 0; i < w->Memo1.Lines.Count(); ++i) v.push_back(w->Memo1.Lines.Strings(i));
        return v;
    }
    void Nacisnij(int key) {
        // The timestamp is shared by every call and grows by one on each press, starting at 7001,
        // so no two presses carry the same timestamp.
        static quint64 chwila = 7000;
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        down.setTimestamp(++chwila);
        // sendEvent delivers the event synchronously, so the list has already handled the key when
        // Nacisnij returns.
        QApplication::sendEvent(w->ListBox_Paragony.Widget(), &down);
    }
};

}  // namespace

TEST_F(ListaDokumentow, ArrowKeysShowTheDocumentHighlighted) {
    Otworz(cardgen::Preset("standard"));
    w->DateTimePicker1.Choose(kw::TekstNaDate(t.report(1).date));
    w->DateTimePicker2.Choose(kw::TekstNaDate(t.report(3).date));
    Szukaj(kw::WgNazwy, "Mleko 2%", 0, "", true);
    plat::TListBox& lista = w->ListBox_Paragony;
    ASSERT_GE(lista.Count(), 3);
    // What a click on each of the first three shows.
    std::vector<std::vector<std::string>> pokazane;
    for (int i = 0; i < 3; ++i) {
        lista.Choose(i);
        pokazane.push_back(Memo());
    }
    // The three copies must differ; otherwise the comparisons after each key could not tell which
    // document is shown.
    ASSERT_NE(pokazane[0], pokazane[1]);
    ASSERT_NE(pokazane[1], pokazane[2]);
    // The list starts on item 0 and has focus, so the first Down moves the highlight to item 1.
    lista.Choose(0);
    lista.SetFocus();
    Nacisnij(Qt::Key_Down);
    EXPECT_EQ(lista.ItemIndex(), 1);
    EXPECT_EQ(Memo(), pokazane[1]);
    Nacisnij(Qt::Key_Down);
    EXPECT_EQ(lista.ItemIndex(), 2);
    EXPECT_EQ(Memo(), pokazane[2]);
    Nacisnij(Qt::Key_Home);
    EXPECT_EQ(lista.ItemIndex(), 0);
    EXPECT_EQ(Memo(), pokazane[0]);
    // None of the clicks or keys may raise a dialog.
    EXPECT_TRUE(h.dialogs.Log().empty());
}
