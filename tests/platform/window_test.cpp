#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

#include "platform/app.h"
#include "platform/controls.h"
#include "core/errors.h"
#include "platform/folders.h"
#include "core/text.h"
#include "scripted.h"

using namespace plat;

namespace {

class TProbe : public TForm {
public:
    TProbe() : TForm("Probe") {
        SetClientSize(400, 300);
        SetKeyPreview(true);
        Button1.SetBounds(8, 8, 80, 25);
        Button1.OnClick = [this] { Button1Click(); };
        Edit1.SetBounds(8, 40, 200, 22);
        Edit1.OnChange = [this] { ++edits; };
        Combo.SetBounds(8, 70, 200, 22);
        Combo.OnChange = [this] { ++comboChanges; };
        Check.OnClick = [this] { ++checkClicks; };
        OnKeyDown = [this](int& k) {
            if (k == vk::Escape) abortFlag = true;
        };
        OnKeyPress = [this](char& c) {
            if (c == 27) Close();
        };
        OnClose = [this](TCloseAction&) { ++closes; };
        Created();
    }
    void Button1Click() {
        // A long operation: pending messages processed per step; the close
        // asked for meanwhile must wait until this returns.
        for (int i = 0; i < 5; ++i) {
            Application.ProcessMessagesNow();
            stepsDone++;
            if (abortFlag && ModalResult() != mrNone) closedWhileRunning = true;
        }
        if (throwAtEnd) throw EConvertError("'x' is not a valid integer value");
    }
    TButton Button1{this, "Button1"};
    TEdit Edit1{this, "Edit1"};
    TComboBox Combo{this, "Combo"};
    TCheckBox Check{this, "Check"};
    TMemo Memo1{this, "Memo1"};
    bool abortFlag = false, throwAtEnd = false, closedWhileRunning = false;
    int stepsDone = 0, closes = 0, edits = 0, comboChanges = 0, checkClicks = 0;
};

}  // namespace

TEST(Window, CloseAskedDuringAHandlerTakesEffectWhenItReturns) {
    kwtest::Harness h;
    TProbe f;
    h.dialogs.OnPump(2, [&] { f.PressKey(vk::Escape, 27); });
    h.dialogs.OnModal("Probe", [](TForm& form) { static_cast<QPushButton*>(static_cast<TProbe&>(form).Button1.Widget())->click(); });
    const int r = f.ShowModal();
    EXPECT_EQ(r, mrCancel);
    EXPECT_EQ(f.stepsDone, 5);           // the handler ran to its end
    EXPECT_TRUE(f.closedWhileRunning);   // the close was asked while it ran...
    EXPECT_EQ(f.closes, 1);              // ...and the window closed once, after it
    EXPECT_FALSE(f.Visible());
}

TEST(Window, AnExceptionInAHandlerShowsTheBoxAndTheLoopGoesOn) {
    kwtest::Harness h;
    TProbe f;
    f.throwAtEnd = true;
    h.dialogs.OnModal("Probe", [](TForm& form) {
        auto& p = static_cast<TProbe&>(form);
        static_cast<QPushButton*>(p.Button1.Widget())->click();   // raises inside a user event
        p.throwAtEnd = false;
        static_cast<QPushButton*>(p.Button1.Widget())->click();   // the window still works
        p.Close();
    });
    f.ShowModal();
    ASSERT_EQ(h.dialogs.Log().size(), 1u);
    EXPECT_EQ(h.dialogs.Log()[0].kind, MsgKind::Exception);
    EXPECT_EQ(h.dialogs.Log()[0].caption, "Vorlan Raporty");
    EXPECT_EQ(h.dialogs.Log()[0].text, "'x' is not a valid integer value.");
    EXPECT_EQ(f.stepsDone, 10);
}

TEST(Window, ExceptionBoxPeriodRule) {
    kwtest::Harness h;
    Application.Guard([] { throw EListError(-1); });
    Application.Guard([] { throw EConvertError("Invalid argument to date encode"); });
    EXPECT_EQ(h.dialogs.Texts(), (std::vector<std::string>{"List index out of bounds (-1)", "Invalid argument to date encode."}));
}

// Failures the layer words itself are Polish; the class library's conversion
// and list texts above keep their words.
TEST(Window, TheLayersOwnFailuresArePolish) {
    kwtest::Harness h;
    TProbe f;
    TDirectoryListBox lista(&f, "lista");
    Application.Guard([] { throw std::bad_alloc(); });
    Application.Guard([] { std::string().reserve(std::string().max_size() + 1); });
    Application.Guard([] { throw EFOpenError("/karta/etykieta_001.txt"); });
    Application.Guard([&] { lista.SetDirectory("/nie/ma/takiego"); });
    Application.Guard([] { throw 7; });
    EXPECT_EQ(h.dialogs.Texts(), (std::vector<std::string>{
                                     "Brak pamięci.",
                                     "Brak pamięci.",
                                     "Nie można otworzyć pliku \"/karta/etykieta_001.txt\"",
                                     "Nie można otworzyć folderu \"/nie/ma/takiego\"",
                                     "Nieznany błąd.",
                                 }));
}

TEST(Window, CloseFromTheShowHandlerIsHonoured) {
    kwtest::Harness h;
    TProbe f;
    f.OnShow = [&] { f.Close(); };
    EXPECT_EQ(f.ShowModal(), mrCancel);
    EXPECT_EQ(f.closes, 1);
}

TEST(Window, ProgramChangesFireOnlyTheEventsTheClassLibraryFires) {
    kwtest::Harness h;
    TProbe f;
    f.Edit1.SetText("C:\\karty\\");
    f.Edit1.SetText("C:\\karty\\");   // unchanged text: no event
    EXPECT_EQ(f.edits, 1);
    f.Edit1.Type("/home/ąę/");
    EXPECT_EQ(f.edits, 2);
    EXPECT_EQ(f.Edit1.Text(), "/home/ąę/");
    f.Combo.Add("001");
    f.Combo.Add("002");
    EXPECT_EQ(f.Combo.ItemIndex(), -1);
    EXPECT_EQ(f.Combo.Text(), "");
    f.Combo.SetItemIndex(1);
    EXPECT_EQ(f.comboChanges, 0);
    EXPECT_EQ(f.Combo.Text(), "002");
    f.Combo.Choose(0);
    EXPECT_EQ(f.comboChanges, 1);
    f.Combo.Clear();
    EXPECT_EQ(f.Combo.ItemIndex(), -1);
    f.Combo.SetItemIndex(0);   // nothing to select
    EXPECT_EQ(f.Combo.Text(), "");
    f.Check.SetChecked(true);
    f.Check.SetChecked(true);
    EXPECT_EQ(f.checkClicks, 1);
}

TEST(Window, BusyLookDisablesControlsAndRestoresTheirOwnFlags) {
    kwtest::Harness h;
    TProbe f;
    f.Edit1.SetEnabled(false);
    {
        TBusyScope busy(f);
        EXPECT_FALSE(f.Button1.Widget()->isEnabled());
        EXPECT_TRUE(f.Button1.Enabled());
        f.Edit1.SetEnabled(true);   // set during the operation: shown once it ends
        EXPECT_FALSE(f.Edit1.Widget()->isEnabled());
    }
    EXPECT_TRUE(f.Button1.Widget()->isEnabled());
    EXPECT_TRUE(f.Edit1.Widget()->isEnabled());
}

// A window that keeps some input usable while busy (the combined report's
// folder lists): only those take input, keys reach them, and the idle look
// comes back on every way out, an error included, before the error's box.
TEST(Window, BusyScopeKeepsNamedControlsUsableAndRestoresTheIdleLook) {
    kwtest::Harness h;
    TProbe f;
    f.Show();
    int idle = 0;
    bool memoShownBeforeBox = false;
    h.dialogs.OnMessage("is not a valid", [&] { memoShownBeforeBox = f.Memo1.Visible(); });
    Application.Guard([&] {
        TBusyScope busy(f, [&] { ++idle; f.Memo1.Show(); }, {&f.Edit1});
        f.Memo1.Hide();
        EXPECT_FALSE(f.Button1.Widget()->isEnabled());
        EXPECT_FALSE(f.Combo.Widget()->isEnabled());
        EXPECT_TRUE(f.Edit1.Widget()->isEnabled());
        {
            TBusyScope inner(f);   // a nested level keeps what the outer one keeps
            EXPECT_TRUE(f.Edit1.Widget()->isEnabled());
        }
        {
            TBusyScope inner(f, {}, {&f.Combo});   // and what it keeps itself, while it lasts
            EXPECT_TRUE(f.Combo.Widget()->isEnabled());
        }
        EXPECT_FALSE(f.Combo.Widget()->isEnabled());
        f.Edit1.SetFocus();
        QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(f.Edit1.Widget(), &a);
        EXPECT_EQ(f.Edit1.Text(), "a");
        EXPECT_EQ(idle, 0);
        throw EConvertError("'x' is not a valid integer value");
    });
    EXPECT_EQ(idle, 1);
    EXPECT_TRUE(memoShownBeforeBox);
    EXPECT_TRUE(h.dialogs.Saw("'x' is not a valid integer value"));
    EXPECT_FALSE(f.Busy());
    for (TControl* c : std::initializer_list<TControl*>{&f.Button1, &f.Edit1, &f.Combo})
        EXPECT_TRUE(c->Widget()->isEnabled()) << c->Name();
    f.Hide();
}

// An idle look that fails never escapes the scope's destructor: on an ordinary
// exit its error gets the exception box; while another error is leaving, that
// error alone is reported. The window is usable again either way.
TEST(Window, AFailingIdleLookNeverEscapesTheBusyScope) {
    kwtest::Harness h;
    TProbe f;
    f.Show();
    const auto failingLook = [] { throw EConvertError("'y' is not a valid integer value"); };
    bool after = false;
    Application.Guard([&] {
        {
            TBusyScope busy(f, failingLook);
        }
        after = true;
    });
    EXPECT_TRUE(after);
    EXPECT_EQ(h.dialogs.Texts(), std::vector<std::string>{"'y' is not a valid integer value."});
    EXPECT_FALSE(f.Busy());
    Application.Guard([&] {
        TBusyScope busy(f, failingLook);
        throw EConvertError("'x' is not a valid integer value");
    });
    EXPECT_EQ(h.dialogs.Texts(),
              (std::vector<std::string>{"'y' is not a valid integer value.", "'x' is not a valid integer value."}));
    EXPECT_FALSE(f.Busy());
    EXPECT_TRUE(f.Button1.Widget()->isEnabled());
    f.Hide();
}

TEST(Window, VisibleMemoFollowsItsLinesLazily) {
    kwtest::Harness h;
    TProbe f;
    f.Show();
    for (int i = 0; i < 1000; ++i) f.Memo1.Lines.Add(Format("linia %d ąę", i));
    Application.ProcessMessagesNow();
    EXPECT_EQ(f.Memo1.WidgetText().substr(0, 12), "linia 0 ąę\nl");
    f.Memo1.Lines.Add("koniec");
    Application.ProcessMessagesNow();
    const std::string t = f.Memo1.WidgetText();
    EXPECT_EQ(t.substr(t.size() - 7), "\nkoniec");
    f.Memo1.Lines.Clear();
    f.Memo1.Lines.Add("nowy");
    Application.ProcessMessagesNow();
    EXPECT_EQ(f.Memo1.WidgetText(), "nowy");
    f.Hide();
}

TEST(Window, ARealKeyReachesTheWindowHandlersOnceBeforeTheControl) {
    kwtest::Harness h;
    TProbe f;
    int presses = 0;
    f.OnKeyPress = [&](char& c) {
        if (c == 27) {
            ++presses;
            WarningYesNo("?");   // a box while the key is being delivered
        }
    };
    f.Show();
    f.Edit1.SetFocus();
    // Esc is not taken by the edit field, so Qt hands the same event on to the window.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    QApplication::sendEvent(f.Edit1.Widget(), &esc);
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(f.abortFlag);
    QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(f.Edit1.Widget(), &a);
    EXPECT_EQ(f.Edit1.Text(), "a");   // other keys still reach the control
    f.Hide();
}
