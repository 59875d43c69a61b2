// The folder picker offered when the chosen folder is not a card folder.
#pragma once

#include "platform/controls.h"
#include "platform/folders.h"

namespace kw {

class TWybierzFolder : public plat::TForm {
public:
    TWybierzFolder();

    plat::TLabel Label1{this, "Label1"};
    plat::TLabel Label2{this, "Label2"};
    plat::TDirectoryListBox DirectoryListBox1{this, "DirectoryListBox1"};
    plat::TButton Button1{this, "Button1"};
    plat::TButton Button2{this, "Button2"};

    int WybranoFolder = 0;   // 1 after "&Wybierz"

    void FormShow();
    void Button1Click();
    void Button2Click();
    void FormKeyDown(int& key);
};

extern TWybierzFolder* WybierzFolder;

}  // namespace kw
