#include "display/TaggedLine.h"

#include "DisplayFixtures.h"

#include <gtest/gtest.h>

namespace qarn {

namespace {

using fixtures::kSep;

TEST(TaggedLine, FindsTaggedValuesWithoutRegardToCase) {
    const QString text =
        "ObjetoLinea" + kSep + "Nombre:L1" + kSep + "FontTamaño:12" + kSep + "Url:http://x" + kSep;
    const TaggedLine line(text);
    EXPECT_EQ(line.head(), u"ObjetoLinea");
    EXPECT_EQ(line.value(u"Nombre"), u"L1");
    EXPECT_EQ(line.value(u"NOMBRE"), u"L1");
    EXPECT_EQ(line.value(u"fonttamaño"), u"12");
    EXPECT_EQ(line.value(u"Url"), u"http://x") << "values may hold ':'";
    EXPECT_TRUE(line.value(u"Missing").isEmpty());
    EXPECT_FALSE(line.has(u"Missing"));
}

TEST(TaggedLine, MatchesWholeTagsOnlyAndTheFirstOneWins) {
    const QString text = "X" + kSep + "AuxPx1:5" + kSep + "Px1:7" + kSep + "Px1:9" + kSep;
    const TaggedLine line(text);
    EXPECT_EQ(line.value(u"Px1"), u"7");
    EXPECT_EQ(line.value(u"Px"), u"");
}

TEST(TaggedLine, UntaggedLookupAlsoFindsTheKeyInsideALongerName) {
    const QString text = "MeWidth:100" + kSep + "XBoxPizarraWidth:640" + kSep + "Next:1" + kSep;
    EXPECT_EQ(obtener_Valor_DesntroDeLinea(text, u"BoxPizarraWidth"), QString());
    EXPECT_EQ(obtener_Valor_DesntroDeLinea_EXEPCION_A_ERROR(text, u"BoxPizarraWidth"), "640");
    EXPECT_EQ(obtener_Valor_DesntroDeLinea_EXEPCION_A_ERROR(text, u"MeWidth"), "100");
}

TEST(TaggedLine, AValueWithoutClosingSeparatorRunsToTheEndOfTheLine) {
    const QString text = "ObjetoTexto" + kSep + "Nombre:T" + kSep + "Texto:last one";
    EXPECT_EQ(obtener_Valor_DesntroDeLinea(text, u"Texto"), "last one");
    EXPECT_EQ(obtener_Valor_DesntroDeLinea(text, u"Nombre"), "T");
}

TEST(TaggedLine, PiecesAfterAValueIncludeTheTextAfterTheFinalSeparator) {
    const QString text =
        "C" + kSep + "CantItem:2" + kSep + "A" + kSep + "1" + kSep + "B:x" + kSep + "2" + kSep;
    const std::vector<QStringView> pieces = TaggedLine(text).piecesAfter(u"CantItem");
    ASSERT_EQ(pieces.size(), 5u);
    EXPECT_EQ(pieces[0], u"A");
    EXPECT_EQ(pieces[2], u"B:x");
    EXPECT_EQ(pieces[4], u"");
}

TEST(TaggedLine, ALineWithoutSeparatorIsAllHead) {
    const TaggedLine line(u"HACIA_ATRAS_ADELANTE");
    EXPECT_EQ(line.head(), u"HACIA_ATRAS_ADELANTE");
    EXPECT_TRUE(line.value(u"Nombre").isEmpty());
}

} // namespace

namespace {

TEST(TaggedLine, LongLinesFindTheFirstValueOfAKeyInAnyLetterCase) {
    QString text = "ObjetoGrafica";
    for (int i = 0; i < 60; ++i)
        text += kSep + QStringLiteral("Key%1:v%1").arg(i);
    text += kSep + "key7:second" + kSep + "Título:ñ" + kSep;
    const TaggedLine line(text);
    EXPECT_EQ(line.value(u"KEY7"), u"v7");
    EXPECT_EQ(line.value(u"key59"), u"v59");
    EXPECT_EQ(line.value(u"TÍTULO"), u"ñ");
    EXPECT_FALSE(line.has(u"Key60"));
    EXPECT_FALSE(line.has(u"Key"));
}

} // namespace

} // namespace qarn
