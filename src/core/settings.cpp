/*
 * Stores text settings in an INI file through QSettings, converting the program's CP1250 strings
 * to QString and back on every call. Each read, write or FileName call opens a fresh QSettings for
 * the key given at construction. UseFolder changes the folder that all later opens use. Writes are
 * synced at once and raise an exception when the store reports an error.
 */
#include "core/settings.h"

#include <memory>

#include <QSettings>
#include <QStandardPaths>

#include "core/errors.h"
#include "core/text.h"

namespace plat {

namespace {
// Joins the two parts into QSettings' "group/key" form: section "A" and ident "B" give "A/B", the
// key B inside group [A].
QString keyPath(std::string_view section, std::string_view ident) {
    return toQ(section) + QLatin1Char('/') + toQ(ident);
}
}  // namespace

TRegistryIniFile::TRegistryIniFile(std::string key) : key_(std::move(key)) {}

// Only QSettings objects created afterwards see the new path, so call it before the first read or
// write. An empty folder falls back to the generic configuration location.
void TRegistryIniFile::UseFolder(const std::string& folder) {
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       folder.empty() ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                                      : toQ(folder));
}

// The key is passed as both organisation and application name, so both the folder part and the
// file name come from it.
static std::unique_ptr<QSettings> open(const std::string& key) {
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, toQ(key), toQ(key));
}

std::string TRegistryIniFile::FileName() const { return fromQ(open(key_)->fileName()); }

std::string TRegistryIniFile::ReadString(std::string_view section, std::string_view ident, std::string_view def) const {
    const auto s = open(key_);
    const QVariant v = s->value(keyPath(section, ident));
    // An invalid QVariant means the key is absent, so def is returned. A key that is present but
    // empty returns "", not def.
    if (!v.isValid()) return std::string(def);
    return fromQ(v.toString());
}

bool TRegistryIniFile::ValueExists(std::string_view section, std::string_view ident) const {
    return open(key_)->contains(keyPath(section, ident));
}

void TRegistryIniFile::WriteString(std::string_view section, std::string_view ident, std::string_view value) {
    const auto s = open(key_);
    s->setValue(keyPath(section, ident), toQ(value));
    // Flushing here makes status() report a failed write now, instead of leaving it for a later
    // save.
    s->sync();
    if (s->status() != QSettings::NoError) throw Exception("Nie można zapisać ustawienia '" + std::string(ident) + "'");
}

}  // namespace plat
