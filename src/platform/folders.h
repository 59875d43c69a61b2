// The drive box and the directory list of the folder choices. A "drive" is a
// mounted volume, named by its mount folder; "/" comes first.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/form.h"

namespace plat {

// Does the volume holding path answer (exists and holds a readable medium)?
bool VolumeReady(const std::string& path);
void SetVolumeQuery(std::function<bool(const std::string&)> q);   // tests; empty: the real query
// "/" and the mounted volumes, by mount folder (with a trailing "/").
std::vector<std::string> Drives();
void SetDrives(std::function<std::vector<std::string>()> d);       // tests
// The drive (mount folder) a path lies on.
std::string DriveOf(const std::string& path);

class TDriveComboBox : public TControl {
public:
    TDriveComboBox(TWinContainer* parent, std::string name);
    const std::string& Drive() const { return drive_; }
    void SetDrive(const std::string& d);      // no event
    void Rebuild();                           // the drives present now; keeps the selection
    std::function<void()> OnChange;           // user choices only
    std::function<void()> OnDropDown;
    void Choose(const std::string& d);        // tests: as if the user picked d
    const std::vector<std::string>& Items() const { return items_; }
private:
    void push();
    std::vector<std::string> items_;
    std::string drive_;
};

// A folder list: the folder's ancestors, the folder itself, then its
// sub-folders; a double click, or Enter, opens a folder, then fires
// OnDblClick. Typing a folder's first letters highlights it.
class TDirectoryListBox : public TControl {
public:
    TDirectoryListBox(TWinContainer* parent, std::string name);
    // Full path, no trailing "/" except the root.
    const std::string& Directory() const { return dir_; }
    // Shows the folder; plat::Exception when it cannot be listed.
    void SetDirectory(const std::string& path);
    void SetDrive(const std::string& drive);  // the drive's root folder; may raise
    std::function<void()> OnChange;
    std::function<void()> OnDblClick;
    // Opens folder, then fires OnDblClick. A folder that cannot be listed is
    // still shown as the current one (OnChange fires), then raises instead.
    void DoubleClick(const std::string& folder);
    const std::vector<std::string>& Items() const { return paths_; }   // the folder paths listed
    void SetItemHeight(int px);
private:
    void open(int row);                      // a double click or Enter on a row
    void moveTo(const std::string& path);
    void fill();
    int itemHeight_ = 0;
    std::string dir_ = "/";
    std::vector<std::string> paths_;
    std::vector<bool> exact_;   // false: a folder whose name the program's text cannot hold
};

// The folder list moved to the drive chosen in the box. False when the drive
// cannot be read: both are put back where they were.
bool MoveToDrive(TDriveComboBox& drives, TDirectoryListBox& dirs);

}  // namespace plat
