#include "testsupport/qt_messages.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QString>
#include <QtGlobal>
#include <utility>

namespace {

// The offscreen platform's notes that a window feature it lacks was asked for (a
// pop-up menu raises itself and grabs the keyboard): they tell of the test platform,
// not of the program, and come from every test that opens a menu.
bool OffscreenPlatformNote(const QString& message) {
    return QGuiApplication::platformName() == QLatin1String("offscreen") &&
           message.startsWith(QLatin1String("This plugin does not support "));
}

ExpectQtWarning* innermost = nullptr;  // the tests run on the main thread, one at a time
QtMessageHandler printer = nullptr;    // Qt's own, which prints the message

void FailOnWarning(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (printer) printer(type, context, message);
    if (type != QtWarningMsg && type != QtCriticalMsg) return;
    if (OffscreenPlatformNote(message)) return;
    const std::string text = message.toStdString();
    if (ExpectQtWarning::Take(text)) return;
    // Before the first test or after the last (the application's start), only printed.
    if (!::testing::UnitTest::GetInstance()->current_test_info()) return;
    ADD_FAILURE() << "Qt " << (type == QtWarningMsg ? "warning" : "critical message")
                  << " during the test: " << text;
}

}  // namespace

bool ExpectQtWarning::Take(const std::string& message) {
    for (ExpectQtWarning* e = innermost; e; e = e->outer_) {
        if (message.find(e->fragment_) != std::string::npos) {
            ++e->count_;
            return true;
        }
    }
    return false;
}

ExpectQtWarning::ExpectQtWarning(std::string fragment)
    : fragment_(std::move(fragment)), outer_(innermost) {
    innermost = this;
}

ExpectQtWarning::~ExpectQtWarning() {
    innermost = outer_;
    EXPECT_GT(count_, 0) << "the expected Qt warning did not come: " << fragment_;
}

void InstallQtWarningCheck() {
    printer = qInstallMessageHandler(FailOnWarning);
}
