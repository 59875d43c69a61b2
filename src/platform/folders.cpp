/*
 * Lists the mounted volumes and folders behind the folder-choice controls, with hooks through
 * which tests replace the volume and drive queries. Drives() gives "/" first, then the mounted
 * volumes other than pseudo file systems, sorted; DriveOf picks the longest drive prefix of a
 * path. TDriveComboBox keeps items_ and drive_ and copies them into its combo box through push(),
 * rebuilding the list each time it is about to open. TDirectoryListBox keeps dir_ and rebuilds
 * paths_ and exact_ row for row in fill(). MoveToDrive ties the two together and falls back to the
 * old folder when the chosen drive does not answer.
 */
#include "platform/folders.h"

#include <algorithm>

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>
#include <QStorageInfo>

#include "platform/app.h"
#include "platform/dialogs.h"
#include "platform/dropdown.h"
#include "core/errors.h"
#include "core/fs.h"
#include "platform/list_view.h"
#include "core/text.h"

namespace plat {

namespace {
// The hook lives in a function-local static, so it exists before any call; while it is empty the
// real query is used.
std::function<bool(const std::string&)>& volumeHook() {
    static std::function<bool(const std::string&)> h;
    return h;
}
std::function<std::vector<std::string>()>& drivesHook() {
    static std::function<std::vector<std::string>()> h;
    return h;
}
// A file system type not in this fixed list counts as a real volume.
bool pseudo(const QByteArray& type) {
    static const char* const skip[] = {"proc", "sysfs", "devpts", "cgroup", "cgroup2", "securityfs", "pstore",
                                       "debugfs", "tracefs", "mqueue", "hugetlbfs", "bpf", "configfs", "fusectl",
                                       "autofs", "binfmt_misc", "overlay", "squashfs", "nsfs", "devtmpfs"};
    for (const char* s : skip)
        if (type == s) return true;
    return false;
}
}  // namespace

bool VolumeReady(const std::string& path) {
    if (volumeHook()) return volumeHook()(path);
    const QStorageInfo s(toQ(path));
    return s.isValid() && s.isReady();
}

void SetVolumeQuery(std::function<bool(const std::string&)> q) { volumeHook() = std::move(q); }

std::vector<std::string> Drives() {
    if (drivesHook()) return drivesHook()();
    // "/" goes in first and the sort starts after it, so it stays at index 0; the find below drops
    // a volume already listed, such as a root mount reported as "/".
    std::vector<std::string> out{"/"};
    for (const QStorageInfo& s : QStorageInfo::mountedVolumes()) {
        if (!s.isValid() || pseudo(s.fileSystemType())) continue;
        const std::string root = fs::IncludeTrailingSep(fromQ(s.rootPath()));
        if (std::find(out.begin(), out.end(), root) == out.end()) out.push_back(root);
    }
    std::sort(out.begin() + 1, out.end());
    return out;
}

void SetDrives(std::function<std::vector<std::string>()> d) { drivesHook() = std::move(d); }

// The longest matching drive wins: with drives "/" and "/mnt/usb/", "/mnt/usb/docs" gives
// "/mnt/usb/". The separator added to p lets "/mnt/usb" itself match, while "/mnt/usbx/" does not.
std::string DriveOf(const std::string& path) {
    std::string best = "/";
    const std::string p = fs::IncludeTrailingSep(fs::Absolute(path));
    for (const std::string& d : Drives())
        if (p.compare(0, d.size(), d) == 0 && d.size() > best.size()) best = d;
    return best;
}

// --- TDriveComboBox --------------------------------------------------------------


TDriveComboBox::TDriveComboBox(TWinContainer* parent, std::string name)
    : TControl(parent, new DropDownCombo, std::move(name)) {
    auto* c = static_cast<DropDownCombo*>(w_);
    // Runs just before the list opens: Rebuild picks up volumes mounted since the last look, then
    // OnDropDown runs, both inside Application.Guard.
    c->beforePopup = [this] {
        Application.Guard([&] {
            Rebuild();
            if (OnDropDown) OnDropDown();
        });
    };
    // activated comes from user picks, not from push(), whose signals are blocked, so OnChange
    // sees only user choices; an index outside items_ is ignored.
    QObject::connect(c, &QComboBox::activated, [this](int i) {
        if (i < 0 || static_cast<std::size_t>(i) >= items_.size()) return;
        drive_ = items_[static_cast<std::size_t>(i)];
        if (OnChange) Application.Guard([&] { OnChange(); });
    });
    Rebuild();
    if (!items_.empty()) SetDrive(items_.front());
}

// The blocker keeps clear and setCurrentIndex from emitting signals during the refill; a drive_
// missing from items_ leaves no row selected (-1).
void TDriveComboBox::push() {
    auto* c = static_cast<QComboBox*>(w_);
    QSignalBlocker b(c);
    c->clear();
    for (const auto& d : items_) c->addItem(toQ(d));
    const auto it = std::find(items_.begin(), items_.end(), drive_);
    c->setCurrentIndex(it == items_.end() ? -1 : static_cast<int>(it - items_.begin()));
}

void TDriveComboBox::Rebuild() {
    items_ = Drives();
    // A selected drive that is no longer mounted is appended, so the selection survives the
    // rebuild.
    if (!drive_.empty() && std::find(items_.begin(), items_.end(), drive_) == items_.end()) items_.push_back(drive_);
    push();
}

void TDriveComboBox::SetDrive(const std::string& d) {
    // The trailing separator makes "/mnt/usb" match the "/mnt/usb/" that Drives() reports instead
    // of adding a second entry.
    drive_ = fs::IncludeTrailingSep(d);
    if (std::find(items_.begin(), items_.end(), drive_) == items_.end()) items_.push_back(drive_);
    push();
}

void TDriveComboBox::Choose(const std::string& d) {
    SetDrive(d);
    if (OnChange) Application.Guard([&] { OnChange(); });
}

// --- TDirectoryListBox -------------------------------------------------------------

TDirectoryListBox::TDirectoryListBox(TWinContainer* parent, std::string name)
    : TControl(parent, new TypeAheadList, std::move(name)) {
    auto* l = static_cast<TypeAheadList*>(w_);
    QObject::connect(l, &QListWidget::itemDoubleClicked, [this, l](QListWidgetItem* it) { open(l->row(it)); });
    // Enter opens the highlighted folder as a double click does.
    l->entered = [this](int row) { open(row); };
}

// Rows outside paths_ are ignored; a row whose name the program's text cannot hold gets a message
// instead of being opened.
void TDirectoryListBox::open(int row) {
    if (row < 0 || static_cast<std::size_t>(row) >= paths_.size()) return;
    const std::string target = paths_[static_cast<std::size_t>(row)];
    const bool exact = exact_[static_cast<std::size_t>(row)];
    Application.Guard([&] {
        // Its path would reach every window with letters changed: one clear refusal.
        if (!exact) ShowMessage(fs::UnrepresentablePathText);
        else DoubleClick(target);
    });
}

namespace {
std::string folderPath(const std::string& path) {
    return fs::ExcludeTrailingSep(fs::Absolute(path.empty() ? std::string("/") : path));
}
Exception cannotOpen(const std::string& folder) { return Exception("Nie można otworzyć folderu \"" + folder + "\""); }
}  // namespace

void TDirectoryListBox::SetDirectory(const std::string& path) {
    const std::string p = folderPath(path);
    // The folder is listed first, so one that cannot be listed throws while dir_ and the rows stay
    // as they were.
    if (!fs::List(p)) throw cannotOpen(p);
    moveTo(p);
}

void TDirectoryListBox::moveTo(const std::string& p) {
    // The rows are refilled even for the same folder, showing sub-folders made since; OnChange
    // fires only when dir_ really changes.
    const bool changed = p != dir_;
    dir_ = p;
    fill();
    if (changed && OnChange) OnChange();
}

void TDirectoryListBox::SetDrive(const std::string& drive) { SetDirectory(drive); }

void TDirectoryListBox::DoubleClick(const std::string& folder) {
    const std::string p = folderPath(folder);
    if (!fs::List(p)) {
        // The user's choice stands, shown with nothing below it: a step taken
        // next works on this folder and names it, never quietly on the folder
        // before. The failure itself ends the double click.
        moveTo(p);
        throw cannotOpen(p);
    }
    moveTo(p);
    if (OnDblClick) OnDblClick();
}

void TDirectoryListBox::SetItemHeight(int px) {
    itemHeight_ = px;
    fill();
}

void TDirectoryListBox::fill() {
    paths_.clear();
    exact_.clear();
    QStringList labels;
    // Ancestors from the root down, indented like a tree.
    std::vector<std::string> chain{"/"};
    // Cuts dir_ at each "/" after the first character: "/usr/lib" adds "/usr" then "/usr/lib"
    // after "/", each one level deeper; for "/" the loop does not run.
    std::size_t i = 1;
    while (i < dir_.size()) {
        const std::size_t j = std::min(dir_.find('/', i), dir_.size());
        chain.push_back(dir_.substr(0, j));
        i = j + 1;
    }
    int depth = 0;
    QStringList names;   // what typing a folder's first letters looks for
    for (const auto& c : chain) {
        paths_.push_back(c);
        exact_.push_back(true);
        const std::string label = c == "/" ? std::string("/") : fs::LastComponent(c);
        names << toQ(label);
        labels << QString(depth * 2, QLatin1Char(' ')) + QStringLiteral("\u25BE ") + names.back();
        ++depth;
    }
    // Sub-folders and links to folders sit one level below dir_; a name that is not exact is shown
    // from its system bytes read as UTF-8.
    if (auto entries = fs::List(dir_, nullptr, true)) {
        for (const auto& e : *entries) {
            if (!e.directory && !e.linkToDirectory) continue;
            if (!e.name.empty() && e.name.front() == '.') continue;   // hidden folders, as the system's folder lists do
            paths_.push_back(fs::Join(dir_ == "/" ? std::string("/") : dir_, e.name));
            exact_.push_back(e.exact);
            const QString name = e.exact ? toQ(e.name) : QString::fromUtf8(e.osName.data(), static_cast<qsizetype>(e.osName.size()));
            names << name;
            labels << QString(depth * 2, QLatin1Char(' ')) + QStringLiteral("\u25B8 ") + name;
        }
    }
    auto* l = static_cast<QListWidget*>(w_);
    QSignalBlocker b(l);
    l->clear();
    l->addItems(labels);
    // The plain name kept under UserRole lets type-ahead match it without the indent and arrow of
    // the label.
    for (int i = 0; i < l->count(); ++i) l->item(i)->setData(Qt::UserRole, names[i]);
    if (itemHeight_ > 0)
        for (int i = 0; i < l->count(); ++i) l->item(i)->setSizeHint(QSize(0, itemHeight_));
    // The last chain row is dir_ itself, so the current folder is the highlighted row.
    l->setCurrentRow(static_cast<int>(chain.size()) - 1);
}

// The old folder and its drive are taken first. A drive that answers moves the list to its root;
// when it does not answer, or the query or the move throws, the list goes back to the old folder
// and the box to that folder's drive, with no OnChange from the box.
bool MoveToDrive(TDriveComboBox& drives, TDirectoryListBox& dirs) {
    const std::string folder = dirs.Directory();
    const std::string drive = DriveOf(folder);
    try {
        if (VolumeReady(drives.Drive())) {
            dirs.SetDrive(drives.Drive());
            return true;
        }
    } catch (...) {
    }
    dirs.SetDirectory(folder);
    drives.SetDrive(drive);
    return false;
}

}  // namespace plat
