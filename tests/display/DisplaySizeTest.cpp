// Display files far larger than a display editor writes, at the sizes where a
// reader that recursed, allocated what a count announces, or scanned the file
// once per object would fail: both layouts read them in one pass.
#include "display/DisplayConsistency.h"
#include "display/DisplayReader.h"

#include "DisplayFixtures.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <functional>

namespace qarn {

namespace {

using fixtures::tagged;

// Large enough that object numbers pass the range of 16-bit ids.
constexpr int kHundredThousand = 100'000;
// 16 * 1024 * 1024 = 16,777,216 characters for the single oversized value.
constexpr qsizetype k16MiB = 16 * 1024 * 1024;

// Builds count text-object lines named T1 to Tcount, in that order.
QStringList texts(int count) {
    QStringList lines;
    lines.reserve(count);
    for (int i = 1; i <= count; ++i)
        lines += tagged("ObjetoTexto", {{"Nombre", QStringLiteral("T%1").arg(i)}});
    return lines;
}

// An empty count makes the fixture write the real number of object lines as CANT_OBJETOS.
QByteArray version2(const QStringList& objects, const QString& count = QString(),
                    const QStringList& tail = {}) {
    fixtures::Version2 file;
    file.objects = objects;
    file.count = count;
    file.tail = tail;
    return file.bytes();
}

// Writes count object sections numbered from 1, while Num_Obj states announced separately, so the
// stated count can far exceed the sections present.
QByteArray version1Texts(int count, int announced) {
    fixtures::Version1 file;
    file.section("Config_Formulario", {{"ES_PIZARRA", "ES_PIZARRA"}});
    file.section("Config_Obj", {{"Num_Obj", QString::number(announced)}});
    for (int i = 1; i <= count; ++i)
        file.section(QString::number(i), {{"TipoObj", "ObjetoTexto"},
                                          {"Id", QString::number(i)},
                                          {"Nombre", QStringLiteral("T%1").arg(i)}});
    return file.bytes();
}

struct SizeCase {
    std::string name;
    std::function<QByteArray()> bytes;
    // How many text objects the reader must report for this case.
    qsizetype texts; // text objects read
    friend void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }
};

class DisplaySize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(DisplaySize, ReadsInOnePass) {
    const SizeCase& c = GetParam();
    // The bytes are passed in directly, so the path, whose folder does not exist, only names the
    // display.
    const DisplayReadResult result =
        DisplayReader::readBytes(c.bytes(), QStringLiteral("/nonexistent-folder/Grande.dis"));
    ASSERT_TRUE(result.display) << result.failure.toStdString();
    EXPECT_EQ(result.display->objects.textos.count(), c.texts);
    (void)findConsistencyProblems(*result.display);
}

INSTANTIATE_TEST_SUITE_P(
    , DisplaySize,
    ::testing::Values(
        SizeCase{"v2_a_hundred_thousand_objects_beyond_the_16_bit_ids",
                 [] { return version2(texts(kHundredThousand)); }, kHundredThousand},
        SizeCase{"v2_the_largest_count_with_one_object",
                 [] { return version2(texts(1), "2147483647"); }, 1},
        SizeCase{"v2_a_16_MiB_object_line",
                 [] {
                     return version2({tagged(
                         "ObjetoTexto", {{"Nombre", "T1"}, {"Caption", QString(k16MiB, u'c')}})});
                 },
                 1},
        SizeCase{"v2_a_hundred_thousand_z_order_lines",
                 [] {
                     // 100,000 z-order lines all name T1, with Tipo cycling through 0 to 11.
                     QStringList tail;
                     for (int i = 0; i < kHundredThousand; ++i)
                         tail += tagged("HACIA_ATRAS_ADELANTE",
                                        {{"Nombre", "T1"}, {"Tipo", QString::number(i % 12)}});
                     return version2(texts(1), QString(), tail);
                 },
                 1},
        SizeCase{"v1_the_largest_count_with_one_object", [] { return version1Texts(1, 32767); }, 1},
        SizeCase{"v1_thirty_thousand_objects", [] { return version1Texts(30'000, 32767); },
                 30'000}),
    CaseName());

} // namespace

} // namespace qarn
