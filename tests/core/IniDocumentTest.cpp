/*
 * Tests IniDocument, which reads and writes INI text held in memory as code-page bytes. Reads find
 * sections and keys regardless of case, trim and unquote values, let the first duplicate win, and
 * cut values and defaults to 254 characters. Writes change only the line concerned and keep
 * comments, blank lines and the file's line-end style. addValue never replaces a value: it numbers
 * repeated keys instead. Very large inputs must still read correctly and still accept writes.
 */
#include "core/IniDocument.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace qarn {

namespace {

struct ReadCase {
    const char* name;
    // Prints only the case name, so a failing case is not reported by dumping its bytes.
    friend void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }
    QByteArray file; // Windows-1252 bytes
    QString section;
    QString key;
    QString expected; // "<default>" when the default must come back
};

// A sentinel no case stores, so an empty result proves an empty value was actually found rather
// than the default returned.
const QString kDefault = QStringLiteral("<default>");

class IniRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(IniRead, ReadsLikeTheProfileStringFunction) {
    const ReadCase& c = GetParam();
    const IniDocument doc = IniDocument::parse(c.file);
    EXPECT_EQ(doc.readValue(c.section, c.key, kDefault), c.expected) << c.name;
}

const QString kLong = QString(300, u'x');

// Two cases are less obvious. A second section spelled differently but equal ignoring case is
// unreachable. A line "[t" with no closing bracket is neither a header nor a key, so k still
// belongs to s.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniRead,
    ::testing::Values(
        ReadCase{"plain", "[Display]\r\nIP=1.2.3.4\r\n", "Display", "IP", "1.2.3.4"},
        ReadCase{"section and key in other case", "[Display]\r\nIP=1\r\n", "dISPLAY", "ip", "1"},
        ReadCase{"blanks around header, key and value", "  [ Display ]  \r\n\t Key  =   a b  \r\n",
                 "Display", "Key", "a b"},
        ReadCase{"double quotes stripped", "[s]\r\nk=\" q \"\r\n", "s", "k", " q "},
        ReadCase{"single quotes stripped", "[s]\r\nk='q'\r\n", "s", "k", "q"},
        ReadCase{"unmatched quote kept", "[s]\r\nk=\"q\r\n", "s", "k", "\"q"},
        ReadCase{"value keeps later equals signs", "[s]\r\nk=a=b;c\r\n", "s", "k", "a=b;c"},
        ReadCase{"empty value is not the default", "[s]\r\nk=\r\n", "s", "k", ""},
        ReadCase{"first of duplicate keys wins", "[s]\r\nk=1\r\nK=2\r\n", "s", "k", "1"},
        ReadCase{"first of duplicate sections wins", "[s]\r\na=1\r\n[S]\r\nb=2\r\n", "s", "b",
                 kDefault},
        ReadCase{"comment is no key", "[s]\r\n;k=1\r\n", "s", ";k", kDefault},
        ReadCase{"line without equals is no key", "[s]\r\nk\r\n", "s", "k", kDefault},
        ReadCase{"key before any section", "k=1\r\n[s]\r\n", "s", "k", kDefault},
        ReadCase{"header without bracket is ignored", "[s]\r\n[t\r\nk=1\r\n", "s", "k", "1"},
        ReadCase{"missing final newline", "[s]\r\nk=last", "s", "k", "last"},
        ReadCase{"LF line ends", "[s]\nk=1\n", "s", "k", "1"},
        ReadCase{"missing section", "[s]\r\nk=1\r\n", "t", "k", kDefault},
        ReadCase{"empty file", "", "s", "k", kDefault},
        ReadCase{"non-ASCII key in code page",
                 "[Display]\r\nUltimo_Login_Ok_Contrase\xF1"
                 "a=x\r\n",
                 "Display", QStringLiteral("ULTIMO_LOGIN_OK_CONTRASEÑA"), "x"},
        ReadCase{"value cut to 254", "[s]\r\nk=" + QByteArray(300, 'x') + "\r\n", "s", "k",
                 QString(254, u'x')}),
    CaseName());

TEST(IniRead, DefaultIsCutToo) {
    // The default passed in is cut to 254 on return as well.
    EXPECT_EQ(IniDocument().readValue("s", "k", kLong).size(), 254);
}

// sectionNames keeps duplicates in file order. keyNames("B") matches the first section [b]
// ignoring case, drops Z as a repeat of z, and never reaches w.
TEST(IniRead, SectionAndKeyNamesInFileOrder) {
    const IniDocument doc = IniDocument::parse("[b]\r\nz=1\r\ny=2\r\nZ=3\r\n[a]\r\n[B]\r\nw=4\r\n");
    EXPECT_EQ(doc.sectionNames(), QStringList({"b", "a", "B"}));
    EXPECT_EQ(doc.keyNames("B"), QStringList({"z", "y"}));
}

struct WriteCase {
    const char* name;
    friend void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }
    QByteArray before;
    QString section;
    QString key;
    QString value;
    QByteArray after;
};

class IniWrite : public ::testing::TestWithParam<WriteCase> {};

TEST_P(IniWrite, ChangesOnlyWhatTheWriteConcerns) {
    const WriteCase& c = GetParam();
    IniDocument doc = IniDocument::parse(c.before);
    doc.setValue(c.section, c.key, c.value);
    // The serialized text must equal the expected bytes exactly.
    EXPECT_EQ(doc.serialize(), c.after) << c.name;
}

// A replaced line is rewritten as "K=new", keeping the stored spelling of the key but dropping its
// blanks. A new key goes before the section's trailing blank lines. A missing final newline is
// supplied before any addition. CRLF becomes two blanks and LF one.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniWrite,
    ::testing::Values(WriteCase{"new file", "", "Display", "IP", "1", "[Display]\r\nIP=1\r\n"},
                      WriteCase{"replace keeps comments and blanks",
                                "; top\r\n\r\n[s]\r\n  K = old \r\n; note\r\nother=1\r\n", "S", "k",
                                "new", "; top\r\n\r\n[s]\r\nK=new\r\n; note\r\nother=1\r\n"},
                      WriteCase{"new key goes after the section's last line, before blank lines",
                                "[a]\r\nx=1\r\n\r\n[b]\r\ny=2\r\n", "a", "z", "3",
                                "[a]\r\nx=1\r\nz=3\r\n\r\n[b]\r\ny=2\r\n"},
                      WriteCase{"new section at the end of a file without final newline",
                                "[a]\r\nx=1", "b", "y", "2", "[a]\r\nx=1\r\n[b]\r\ny=2\r\n"},
                      WriteCase{"key into last section without final newline", "[a]\r\nx=1", "a",
                                "y", "2", "[a]\r\nx=1\r\ny=2\r\n"},
                      WriteCase{"LF file stays LF", "[a]\nx=1\n", "a", "y", "2", "[a]\nx=1\ny=2\n"},
                      // The value of x keeps its CRs: the LF of the file's own
                      // line end would pair with the last one.
                      WriteCase{"last line ending in a bare CR, key added", "[a]\nx=1\r\r", "a",
                                "y", "2", "[a]\nx=1\r\r\r\ny=2\n"},
                      WriteCase{"last line ending in a bare CR, section added", "[a]\nx=1\r", "b",
                                "y", "2", "[a]\nx=1\r\r\n[b]\ny=2\n"},
                      WriteCase{"line breaks become blanks", "", "a", "k", "one\r\ntwo\nthree",
                                "[a]\r\nk=one  two three\r\n"},
                      WriteCase{"second of duplicate keys untouched", "[a]\r\nk=1\r\nk=2\r\n", "a",
                                "k", "9", "[a]\r\nk=9\r\nk=2\r\n"},
                      WriteCase{"non-ASCII stored in the code page", "", "Display",
                                QStringLiteral("Ultimo_Login_Ok_Contraseña"), QStringLiteral("€"),
                                "[Display]\r\nUltimo_Login_Ok_Contrase\xF1"
                                "a=\x80\r\n"},
                      WriteCase{"empty value", "", "P", "RutaProyecto", "",
                                "[P]\r\nRutaProyecto=\r\n"}),
    CaseName());

TEST(IniWrite, WrittenValueReadsBack) {
    IniDocument doc;
    doc.setValue("s", "k", "  padded  ");
    // Only the first '=' splits key from value, so "a=b" reads back whole.
    doc.setValue("s", "k2", "a=b");
    // The read strips the blanks the write kept, as the profile-string pair does.
    EXPECT_EQ(doc.readValue("s", "k", ""), "padded");
    EXPECT_EQ(doc.readValue("s", "k2", ""), "a=b");
}

// addValue returns the key it actually used: the given key first, then " (2)", " (3)" and so on,
// leaving every earlier value in place.
TEST(IniWrite, AddValueNeverReplaces) {
    IniDocument doc;
    EXPECT_EQ(doc.addValue("Dia 4", "04/12/2026 15:36:06", "first"), "04/12/2026 15:36:06");
    EXPECT_EQ(doc.addValue("Dia 4", "04/12/2026 15:36:06", "second"), "04/12/2026 15:36:06 (2)");
    EXPECT_EQ(doc.addValue("Dia 4", "04/12/2026 15:36:06", "third"), "04/12/2026 15:36:06 (3)");
    EXPECT_EQ(doc.readValue("Dia 4", "04/12/2026 15:36:06", ""), "first");
    EXPECT_EQ(doc.readValue("Dia 4", "04/12/2026 15:36:06 (2)", ""), "second");
}

// Files far larger than any the station writes, at the sizes where a reader
// that recursed, or scanned the file once per line, would fail: each reads in
// one pass and a write still lands where it belongs.
struct SizeCase {
    const char* name;
    friend void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }
    QByteArray file;
    QString section;
    QString key;
    QString expected; // "<default>" when the default must come back
};

// Repeats format count times, replacing each '%' with the index. For example, "k%=%\n" at i = 7
// gives "k7=7\n".
QByteArray linesOf(const char* format, int count) {
    QByteArray all;
    for (int i = 0; i < count; ++i)
        all += QByteArray(format).replace("%", QByteArray::number(i));
    return all;
}

class IniSize : public ::testing::TestWithParam<SizeCase> {};

// After the read, the test writes into the case's section and into a new section, then parses the
// serialized text again to show both writes landed.
TEST_P(IniSize, ReadsAndWritesInOnePass) {
    const SizeCase& c = GetParam();
    IniDocument doc = IniDocument::parse(c.file);
    EXPECT_EQ(doc.readValue(c.section, c.key, kDefault), c.expected);
    doc.setValue(c.section, c.key, "written");
    doc.setValue("After", "k", "also");
    const IniDocument again = IniDocument::parse(doc.serialize());
    EXPECT_EQ(again.readValue(c.section, c.key, kDefault), "written");
    EXPECT_EQ(again.readValue("After", "k", kDefault), "also");
}

constexpr int kLines = 100'000;
constexpr qsizetype k16MiB = 16 * 1024 * 1024;

INSTANTIATE_TEST_SUITE_P(
    , IniSize,
    ::testing::Values(SizeCase{"a 16 MiB value", "[S]\r\nk=" + QByteArray(k16MiB, 'v') + "\r\n",
                               "S", "k", QString(IniDocument::kMaxValueLength, u'v')},
                      SizeCase{"a 16 MiB line of brackets",
                               QByteArray(k16MiB, '[') + "\n[S]\nk=1\n", "S", "k", "1"},
                      SizeCase{"a hundred thousand keys in one section",
                               "[S]\n" + linesOf("k%=%\n", kLines), "S", "k99999", "99999"},
                      SizeCase{"a hundred thousand sections", linesOf("[S%]\nk=%\n", kLines),
                               "S99999", "k", "99999"},
                      SizeCase{"a hundred thousand blank lines before the key",
                               "[S]\n" + QByteArray(kLines, '\n') + "k=1", "S", "k", "1"},
                      SizeCase{"a hundred thousand lines without a name",
                               "[S]\n" + linesOf("=%\n", kLines), "S", "k", kDefault}),
    CaseName());

} // namespace

} // namespace qarn
