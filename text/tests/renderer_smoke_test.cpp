/*
 * Checks that EcritConsigne draws plain text unchanged, using a surface that records it.
 */
#include <gtest/gtest.h>

#include "text/renderers.h"
#include "text/tests/recording_surface.h"

TEST(Renderers, PlainTextIsPrintedCharacterByCharacter) {
    RecordingSurface box;
    QString text = "Ab";
    EcritConsigne(box, text, 0);
    EXPECT_EQ(box.Text(), "Ab");
}
