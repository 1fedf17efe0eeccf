// Runs the Qt tests inside the program's own Qt application (French translation included), on
// Qt's offscreen platform unless another is asked for, every box met by the guard of boxes.h, and
// with settings and a data folder of their own: fresh folders for each run, removed at its end, so
// that neither the user's settings and kept games nor another run's reach the window.
#include <gtest/gtest.h>

#include <QByteArray>
#include <cstdlib>

#include "tests/qt/boxes.h"
#include "tests/e2e/temp_folder.h"
#include "toolkit/qt/application.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    const TempFolder settings, data;
    setenv("XDG_CONFIG_HOME", settings.path.c_str(), 1);
    setenv("XDG_DATA_HOME", data.path.c_str(), 1);
    toolkit::qt::Application app(argc, argv);
    guard_boxes();
    return RUN_ALL_TESTS();
}
