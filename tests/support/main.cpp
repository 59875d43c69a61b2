// Test entry: a headless application, and the settings store in a temporary folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "platform/app.h"
#include "core/settings.h"
#include "core/text.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::InstallFontSubstitutes();
    plat::InstallTranslations();
    plat::Application.Title = "Vorlan Raporty";
    QTemporaryDir settings;
    plat::TRegistryIniFile::UseFolder(plat::fromQ(settings.path()));
    ::testing::InitGoogleTest(&argc, argv);
    const int rc = RUN_ALL_TESTS();
    plat::Application.DestroyForms();
    return rc;
}
