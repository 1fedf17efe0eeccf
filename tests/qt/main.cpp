// Runs the Qt tests inside the program's own Qt application (French translation included), on
// Qt's offscreen platform unless another is asked for, with settings of their own: a fresh folder
// for each run, removed at its end, so that neither the user's settings nor another run's reach
// the window.
#include <gtest/gtest.h>

#include <QByteArray>
#include <cstdlib>
#include <filesystem>

#include "toolkit/qt/application.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    std::string settings = (std::filesystem::temp_directory_path() / "varlune-qt-tests-XXXXXX").string();
    if (!mkdtemp(settings.data())) return 1;
    setenv("XDG_CONFIG_HOME", settings.c_str(), 1);
    int status = 0;
    {
        toolkit::qt::Application app(argc, argv);
        status = RUN_ALL_TESTS();
    }
    std::filesystem::remove_all(settings);
    return status;
}
