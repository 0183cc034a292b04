/*
 * Checks the Windows-1252 codec: all 256 byte values survive decode then encode, upper-half bytes
 * map to their code-page characters both ways, and characters outside the code page encode as
 * question marks.
 */
#include "core/Windows1252.h"

#include <gtest/gtest.h>

namespace qarn {

TEST(Windows1252, EveryByteSurvivesARoundTrip) {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    EXPECT_EQ(Windows1252::encode(Windows1252::decode(all)), all);
}

TEST(Windows1252, UpperHalfMapsToTheCodePage) {
    EXPECT_EQ(Windows1252::decode("\x80\xF1\x93"), QStringLiteral("€ñ“"));
    EXPECT_EQ(Windows1252::encode(QStringLiteral("€ñ“")), QByteArray("\x80\xF1\x93"));
}

TEST(Windows1252, CharactersOutsideBecomeQuestionMarks) {
    EXPECT_EQ(Windows1252::encode(QStringLiteral("aЖ中b")), QByteArray("a??b"));
}

} // namespace qarn
