// The tests' Qt message check: an unexpected warning fails the running test, an
// expected one passes, and an expected one that never comes fails.
#include "testsupport/qt_messages.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QtGlobal>

TEST(QtMessages, AnUnexpectedWarningOrCriticalMessageFailsTheTest) {
    EXPECT_NONFATAL_FAILURE(qWarning("a stray warning"),
                            "Qt warning during the test: a stray warning");
    EXPECT_NONFATAL_FAILURE(qCritical("a critical one"), "Qt critical message during the test");
}

TEST(QtMessages, AnExpectedWarningPassesAndIsCounted) {
    const ExpectQtWarning outer("refused");
    {
        const ExpectQtWarning inner("not read");
        qWarning("figure 3: its text is not read");
        qWarning("figure 3: lines refused");  // taken by the outer one
        EXPECT_EQ(inner.Count(), 1);
        // Another warning is still a fault.
        EXPECT_NONFATAL_FAILURE(qWarning("something else"), "something else");
    }
    EXPECT_EQ(outer.Count(), 1);
    qInfo("information is never a fault");
    qDebug("nor debugging output");
}

TEST(QtMessages, AnExpectedWarningThatNeverComesFailsTheTest) {
    EXPECT_NONFATAL_FAILURE({ const ExpectQtWarning expected("never printed"); },
                            "the expected Qt warning did not come: never printed");
}
