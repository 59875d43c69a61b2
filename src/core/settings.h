// The settings store in place of the registry key of the current user: an INI
// file under the user's configuration folder (QSettings), text kept as CP1250
// inside the program. Tests point it at a temporary folder with UseFolder().
#pragma once

#include <string>
#include <string_view>

namespace plat {

class TRegistryIniFile {
public:
    explicit TRegistryIniFile(std::string key);   // "Vorlan_Raporty"
    std::string ReadString(std::string_view section, std::string_view ident, std::string_view def) const;
    void WriteString(std::string_view section, std::string_view ident, std::string_view value);
    bool ValueExists(std::string_view section, std::string_view ident) const;
    // Where the INI files live (tests); empty: the user's configuration folder.
    static void UseFolder(const std::string& folder);
    std::string FileName() const;
private:
    std::string key_;
};

}  // namespace plat
