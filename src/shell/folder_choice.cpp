// The electronic-copy folder: path field, drive box, folder list, and the
// folder remembered in the settings store.
#include <cstdlib>

#include "platform/dialogs.h"
#include "core/errors.h"
#include "core/fs.h"
#include "core/text.h"
#include "reader/globals.h"
#include "shell/menu.h"

using namespace plat;

namespace kw {

TRegistryIniFile& RejestrUstawien() {
    static TRegistryIniFile rejestr("Vorlan_Raporty");
    return rejestr;
}

std::string DodajUkosnik(const std::string& path) {
    std::string p = path;
    const bool root = !p.empty() && p.find_first_not_of(fs::Sep) == std::string::npos;
    while (!p.empty() && p.back() == fs::Sep) p.pop_back();
    if (p.empty()) return root ? std::string(1, fs::Sep) : std::string();
    if (p.front() != fs::Sep) p = fs::ExcludeTrailingSep(fs::Absolute(p));
    return p + fs::Sep;
}

namespace {
// The default folder: HOMEDRIVE when the environment names one, else the home folder.
std::string folderDomowy() {
    if (const char* hd = std::getenv("HOMEDRIVE"); hd && *hd) return fs::IncludeTrailingSep(fromUtf8(hd));
    return fs::HomeFolder();
}
}  // namespace

void TMenuGlowne::przywrocFolder() {
    const std::string home = folderDomowy();
    const std::string path = RejestrUstawien().ReadString("Options", "Path", home);
    if (VolumeReady(path) && fs::DirectoryExists(path)) {
        Edit1.SetText(path);
        DriveComboBox1.SetDrive(DriveOf(path));
        DirectoryListBox1.SetDirectory(path);
        FolderKopiiElektronicznej = path;
        return;
    }
    try {
        DirectoryListBox1.SetDirectory(home);
    } catch (const Exception&) {
        DirectoryListBox1.SetDirectory("/");
    }
    Edit1.SetText(home);
    FolderKopiiElektronicznej = Edit1.Text();
}

void TMenuGlowne::Edit1Change() { FolderKopiiElektronicznej = Edit1.Text(); }

void TMenuGlowne::DriveComboBox1Change() {
    if (!MoveToDrive(DriveComboBox1, DirectoryListBox1)) ShowMessage("Brak dysku w napędzie!");
}

void TMenuGlowne::DriveComboBox1DropDown() {
    // The box has rebuilt its list from the volumes mounted now, keeping its choice.
}

void TMenuGlowne::DirectoryListBox1DblClick() {
    Edit1.SetText(DirectoryListBox1.Directory());
    const std::string& t = Edit1.Text();
    if (t.empty() || t.back() != fs::Sep) Edit1.SetText(t + fs::Sep);
    RejestrUstawien().WriteString("Options", "Path", Edit1.Text());
}

}  // namespace kw
