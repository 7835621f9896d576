// GoogleTest main for the tests that need a QApplication (offscreen platform). A Qt
// warning printed during a test fails that test (qt_messages.h).
#include <gtest/gtest.h>

#include <QApplication>

#include "testsupport/qt_messages.h"
#include "text/fonts.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    InstallQtWarningCheck();
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
