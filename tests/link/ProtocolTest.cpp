#include "QtPrinting.h"
#include "link/Frames.h"
#include "link/RecordCutter.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <ostream>

namespace qarn {

namespace {

FrameSeparators separators(const char* field, const char* variables = "#VAR#") {
    FrameSeparators s;
    s.field = QString::fromLatin1(field);
    s.variables = QString::fromLatin1(variables);
    return s;
}

struct BuilderCase {
    std::string name;
    QString built;
    QString expected;
    friend void PrintTo(const BuilderCase& c, std::ostream* os) { *os << c.name; }
};

class FrameBuilders : public ::testing::TestWithParam<BuilderCase> {};

TEST_P(FrameBuilders, BuildExactText) {
    EXPECT_EQ(GetParam().built, GetParam().expected);
}

const FrameSeparators hash = separators("#");
const FrameSeparators bar = separators("|");

INSTANTIATE_TEST_SUITE_P(
    , FrameBuilders,
    ::testing::Values(
        BuilderCase{"sync", Frames::synchronisationRequest(hash), "#Sincronizar#"},
        BuilderCase{"sync_bar", Frames::synchronisationRequest(bar), "|Sincronizar|"},
        BuilderCase{"step_ack", Frames::synchronisationStepAck(hash), "#Sinc_Var_OK#"},
        BuilderCase{"client_keepalive", Frames::clientKeepAlive(hash), "#KeepAlive_DesdeCliente#"},
        BuilderCase{"echo", Frames::keepAliveEcho(hash), "#KeepAlive_DesdeServidor#"},
        BuilderCase{"login", Frames::loginRequest(hash, "ana", "s/x"),
                    "#[SolicitoLogin]ana/s/x[FinSolicitoLogin]#"},
        BuilderCase{"change", Frames::passwordChangeRequest(bar, "ana", "old", "new"),
                    "|[SolicitoCambioPass]ana/old/new[FinSolicitoCambioPass]|"},
        BuilderCase{"write", Frames::writeVariable(hash, "tank1.VALUE", "12.5"),
                    "Write#tank1.VALUE#12.5#FinWrite#"},
        BuilderCase{"execute", Frames::executeFunction("Arrancar(1)"),
                    "[EXECUTE]Arrancar(1)[/EXECUTE]"}),
    CaseName());

struct ExtractCase {
    std::string name;
    QString frame;
    QString tag;
    QString result;
    QString frameAfter;
    friend void PrintTo(const ExtractCase& c, std::ostream* os) { *os << c.name; }
};

class BracketExtraction : public ::testing::TestWithParam<ExtractCase> {};

TEST_P(BracketExtraction, TakesTheTextAndRemovesItsMarkers) {
    QString frame = GetParam().frame;
    EXPECT_EQ(Frames::obtener_y_remplazarPorVacio(frame, GetParam().tag), GetParam().result);
    EXPECT_EQ(frame, GetParam().frameAfter);
}

INSTANTIATE_TEST_SUITE_P(
    , BracketExtraction,
    ::testing::Values(
        ExtractCase{"change_ok", "#[CambioPass]OK[FinCambioPass]#", "CambioPass", "OK", "##"},
        ExtractCase{"any_case", "#[loginok]Ana[FINLOGINOK][Zonas]z[FinZonas]#", "LoginOK", "Ana",
                    "#[Zonas]z[FinZonas]#"},
        ExtractCase{"closing_missing", "#[Zonas]abc#", "Zonas", "", "#[Zonas]abc#"},
        ExtractCase{"opening_missing", "#abc[FinZonas]#", "Zonas", "", "#abc[FinZonas]#"},
        ExtractCase{"closing_first", "[FinZonas]x[Zonas]", "Zonas", "", "[FinZonas]x[Zonas]"},
        ExtractCase{"first_of_two", "[A]1[FinA][A]2[FinA]", "A", "1", "[A]2[FinA]"}),
    CaseName());

TEST(Frames, DoubledSeparatorsAloneCountAsConsumed) {
    EXPECT_TRUE(Frames::isEmptyAfterRemovingDoubleSeparators("####"));
    EXPECT_TRUE(Frames::isEmptyAfterRemovingDoubleSeparators(""));
    EXPECT_FALSE(Frames::isEmptyAfterRemovingDoubleSeparators("###"));
    EXPECT_FALSE(Frames::isEmptyAfterRemovingDoubleSeparators("#VAR#"));
}

// ---- normal mode ----

struct NormalCase {
    std::string name;
    QString buffer;
    QStringList records;
    QString bufferAfter;
    friend void PrintTo(const NormalCase& c, std::ostream* os) { *os << c.name; }
};

class NormalCutting : public ::testing::TestWithParam<NormalCase> {};

TEST_P(NormalCutting, GivesCompleteRecordsInOrder) {
    QString buffer = GetParam().buffer;
    EXPECT_EQ(RecordCutter::cutNormal(buffer, "#VAR#"), GetParam().records);
    EXPECT_EQ(buffer, GetParam().bufferAfter);
}

INSTANTIATE_TEST_SUITE_P(
    , NormalCutting,
    ::testing::Values(
        NormalCase{"one", "#VAR#1#t.value#5#5#VAR#", {"1#t.value#5#5"}, "#VAR#"},
        NormalCase{"several",
                   "#VAR#1#a.value#1#5#VAR#2#b.hha#90#5#VAR#",
                   {"1#a.value#1#5", "2#b.hha#90#5"},
                   "#VAR#"},
        NormalCase{"doubled_separator",
                   "#VAR#1#a.value#1#5#VAR##VAR#2#b.ha#9#5#VAR#",
                   {"1#a.value#1#5", "2#b.ha#9#5"},
                   "#VAR#"},
        NormalCase{"partial_kept", "#VAR#1#a.value#1", {}, "#VAR#1#a.value#1"},
        NormalCase{"complete_then_partial",
                   "#VAR#1#a.value#1#5#VAR#2#b.va",
                   {"1#a.value#1#5"},
                   "#VAR#2#b.va"},
        NormalCase{"opening_separator_of_the_next_kept",
                   "#VAR#1#a.value#1#5#VAR##VAR#",
                   {"1#a.value#1#5"},
                   "#VAR#"},
        NormalCase{"split_inside_separator", "#VAR#1#a.value#1#5#VA", {}, "#VAR#1#a.value#1#5#VA"},
        NormalCase{"separator_any_case", "#var#1#a.value#1#5#Var#", {"1#a.value#1#5"}, "#Var#"},
        NormalCase{"stray_text_in_front_waits",
                   "xx#VAR#1#a.value#1#5#VAR#",
                   {},
                   "xx#VAR#1#a.value#1#5#VAR#"},
        NormalCase{"stray_text_taken_when_it_ends_as_it_begins",
                   "xxxxx#VAR#1#a.value#1#5#VAR#xxxxx",
                   {"1#a.value#1#5", "xxxxx"},
                   ""},
        NormalCase{"too_short_dropped", "#VAR#1#a#VAR#", {}, "#VAR#"},
        NormalCase{"separator_alone", "#VAR#", {}, "#VAR#"}, NormalCase{"empty", "", {}, ""}),
    CaseName());

// ---- synchronisation mode ----

const QString fullRecord = [] {
    QStringList e{"7", "tank1"};
    for (int i = 0; i < 32; ++i)
        e << QString::number(i);
    return e.join('#');
}();

struct SyncCase {
    std::string name;
    QString buffer;
    RecordCutter::SyncAnswer answer;
    QStringList handled;
    QString bufferAfter;
    friend void PrintTo(const SyncCase& c, std::ostream* os) { *os << c.name; }
};

class SyncCutting : public ::testing::TestWithParam<SyncCase> {};

TEST_P(SyncCutting, HandlesFramedRecordsAndAnswers) {
    QString buffer = GetParam().buffer;
    QStringList handled;
    const auto answer = RecordCutter::cutSynchronisation(buffer, "#VAR#", [&](const QString& r) {
        handled << r;
        return r.split('#').size() == 34;
    });
    EXPECT_EQ(answer, GetParam().answer);
    EXPECT_EQ(handled, GetParam().handled);
    EXPECT_EQ(buffer, GetParam().bufferAfter);
}

using RecordCutter::SyncAnswer;

INSTANTIATE_TEST_SUITE_P(
    , SyncCutting,
    ::testing::Values(
        SyncCase{"full_record",
                 "#VAR#" + fullRecord + "#VAR#",
                 SyncAnswer::StepAcknowledged,
                 {fullRecord},
                 ""},
        SyncCase{"full_record_any_case_separator",
                 "#var#" + fullRecord + "#VAR#",
                 SyncAnswer::StepAcknowledged,
                 {fullRecord},
                 ""},
        SyncCase{"update_record_only",
                 "#VAR#3#t.value#5#5#VAR#",
                 SyncAnswer::RequestAgain,
                 {"3#t.value#5#5"},
                 ""},
        SyncCase{"partial",
                 "#VAR#" + fullRecord.left(20),
                 SyncAnswer::RequestAgain,
                 {},
                 "#VAR#" + fullRecord.left(20)},
        SyncCase{
            "short_start_of_a_record_kept", "#VAR#1#", SyncAnswer::RequestAgain, {}, "#VAR#1#"},
        SyncCase{"short_garbage_emptied", "junk#VAR", SyncAnswer::RequestAgain, {}, ""},
        SyncCase{"record_then_start_of_the_next",
                 "#VAR#" + fullRecord + "#VAR##VAR#8#ta",
                 SyncAnswer::StepAcknowledged,
                 {fullRecord},
                 "#VAR#8#ta"},
        SyncCase{"doubled_leading_separator",
                 "#VAR##VAR#" + fullRecord + "#VAR#",
                 SyncAnswer::StepAcknowledged,
                 {fullRecord},
                 ""},
        SyncCase{"two_records", "#VAR#1#a.value#5#5#VAR##VAR#" + fullRecord + "#VAR#",
                 SyncAnswer::StepAcknowledged, (QStringList{"1#a.value#5#5", fullRecord}), ""},
        SyncCase{"garbage_after_record_dropped",
                 "#VAR#" + fullRecord + "#VAR#junk",
                 SyncAnswer::StepAcknowledged,
                 {fullRecord},
                 ""}),
    CaseName());

TEST(SyncCuttingSplit, ARecordArrivingInPiecesIsHandledOnce) {
    const QString framed = "#VAR#" + fullRecord + "#VAR#";
    for (qsizetype piece = 1; piece <= 12; ++piece) {
        QString buffer;
        QStringList handled;
        int acks = 0;
        for (qsizetype at = 0; at < framed.size(); at += piece) {
            buffer += framed.mid(at, piece);
            // The link hands the buffer over only once a separator is in it.
            if (!buffer.contains("#VAR#")) continue;
            buffer.remove(0, buffer.indexOf("#VAR#"));
            if (RecordCutter::cutSynchronisation(buffer, "#VAR#", [&](const QString& r) {
                    handled << r;
                    return true;
                }) == SyncAnswer::StepAcknowledged)
                ++acks;
        }
        EXPECT_EQ(handled, QStringList{fullRecord}) << "pieces of " << piece;
        EXPECT_EQ(acks, 1);
    }
}

} // namespace

} // namespace qarn
