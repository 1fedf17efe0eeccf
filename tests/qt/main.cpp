// Runs the Qt tests inside the program's own Qt application (French translation included), on
// Qt's offscreen platform unless another is asked for.
#include <gtest/gtest.h>

#include <QByteArray>

#include "toolkit/qt/application.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    toolkit::qt::Application app(argc, argv);
    return RUN_ALL_TESTS();
}
