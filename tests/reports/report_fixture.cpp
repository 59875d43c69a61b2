/*
 * Opens a generated card in a periodic-report window for the report tests, with the clock and
 * short date format fixed. Okno's constructor fixes the clock, generates the card, points the
 * electronic-copy folder at it and shows the window; the destructor hides the window and resets
 * the clock. Each choice method sets the radio groups and combo boxes, then presses the show
 * button through Pokaz.
 */
#include "report_fixture.h"

#include "platform/app.h"
#include "core/fs.h"
#include "core/text.h"
#include "reader/globals.h"
#include "reader/text_routines.h"

namespace kwrep {

void UstalZegar() {
    // Date and time are summed as raw values into one moment.
    plat::SetClock([] { return plat::TDateTime(plat::EncodeDate(2014, 6, 15).Val + plat::EncodeTime(12, 34, 56).Val); });
    plat::ShortDateFormat = "dd-MM-yyyy";
}

cardgen::Options KartaZdarzen(int szerokosc, bool faktury) {
    cardgen::Options o = cardgen::Preset(faktury ? "golden" : "golden57");
    o.width = szerokosc;
    return o;
}

plat::TDateTime Data(const std::string& ddmmyyyy) { return kw::TekstNaDate(ddmmyyyy); }

std::vector<std::string> Linie(const plat::TLines& l) {
    std::vector<std::string> v;
    v.reserve(static_cast<std::size_t>(l.Count()));
    for (int i = 0; i < l.Count(); ++i) v.emplace_back(l[i]);
    return v;
}

Okno::Okno(const cardgen::Options& o, bool bezFaktur, const std::function<void(const cardgen::Truths&)>& przedOtwarciem) {
    UstalZegar();
    const std::string folder = kwtest::TempDir() + "/out";
    t_ = cardgen::Generate(o, folder);
    // Runs before the copy folder is set and the window is built, so the window sees any change to
    // the tree.
    if (przedOtwarciem) przedOtwarciem(t_);
    kw::FolderKopiiElektronicznej =
        plat::fs::IncludeTrailingSep(bezFaktur ? t_.outputFolder : t_.targetFolder());
    if (bezFaktur) w_ = std::make_unique<kw::TRaportyOkresowe>();
    else w_ = std::make_unique<kw::TRaportyOkresoweFV>();
    w_->Show();
}

Okno::~Okno() {
    w_->Hide();
    // An empty function gives the clock back.
    plat::SetClock({});
}

void Okno::Miesiecznie(const std::string& miesiac, bool pelny) {
    w_->RadioGroup1.Choose(0);
    w_->ComboBox3.Choose(w_->ComboBox3.IndexOf(miesiac));
    w_->RadioGroup2.Choose(pelny ? 1 : 0);
    Pokaz();
}

void Okno::WgDat(const std::string& od, const std::string& do_, bool pelny) {
    w_->RadioGroup1.Choose(1);
    w_->DateTimePicker1.Choose(Data(od));
    w_->DateTimePicker2.Choose(Data(do_));
    w_->RadioGroup2.Choose(pelny ? 1 : 0);
    Pokaz();
}

void Okno::WgNumerow(int od, int do_, bool pelny) {
    w_->RadioGroup1.Choose(2);
    w_->ComboBox6.Choose(w_->ComboBox6.IndexOf(plat::IntToStr(od)));
    w_->ComboBox7.Choose(w_->ComboBox7.IndexOf(plat::IntToStr(do_)));
    w_->RadioGroup2.Choose(pelny ? 1 : 0);
    Pokaz();
}

void Okno::Pokaz() {
    plat::Application.Guard([this] { w_->BitBtn9Click(); });
}

std::vector<std::string> Okno::Komunikaty() {
    const auto t = h.dialogs.Texts();
    // Only texts past the seen count are returned: 3 seen and 5 now gives the last 2.
    std::vector<std::string> nowe(t.begin() + static_cast<std::ptrdiff_t>(widziane_), t.end());
    widziane_ = t.size();
    return nowe;
}

std::vector<std::string> Okno::Linie() const { return kwrep::Linie(w_->Memo1.Lines); }

}  // namespace kwrep
