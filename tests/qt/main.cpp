// Runs the Qt tests inside the program's own Qt application (French translation included), on
// Qt's offscreen platform unless another is asked for, every box met by the guard of boxes.h.
#include <gtest/gtest.h>

#include <QByteArray>

#include "tests/qt/boxes.h"
#include "toolkit/qt/application.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    toolkit::qt::Application app(argc, argv);
    guard_boxes();
    return RUN_ALL_TESTS();
}
