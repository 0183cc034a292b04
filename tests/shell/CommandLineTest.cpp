// The runtime's arguments as one table reads them: what each asks for, and the
// one line that says what was wrong.
#include "shell/CommandLine.h"

#include "support/CaseName.h"

#include <QDir>

#include <gtest/gtest.h>

namespace qarn {

namespace {

using Command = CommandLine::Command;

// The defaults here are what the parser must produce when an option is absent: scale 1 and a
// snapshot delay of 20 seconds. programDir and snapshot only record whether those optional values
// were set.
struct GoodCase {
    std::string name;
    QStringList arguments;
    Command command;
    QStringList files;
    double scale = 1;
    int snapshotAfterSeconds = 20;
    bool programDir = false;
    bool snapshot = false;
    // Prints just the case name, so gtest reports which row failed instead of dumping the whole
    // struct.
    friend void PrintTo(const GoodCase& c, std::ostream* os) { *os << c.name; }
};

class GoodArguments : public testing::TestWithParam<GoodCase> {};

TEST_P(GoodArguments, AreReadIntoTheCommandLine) {
    const GoodCase& c = GetParam();
    const ParsedCommandLine parsed = parseCommandLine(c.arguments);
    // parseCommandLine gives either a line or an error text, so the assertion prints the error
    // when no line comes back.
    ASSERT_TRUE(parsed.line) << parsed.error.toStdString();
    EXPECT_EQ(parsed.line->command, c.command);
    EXPECT_EQ(parsed.line->files, c.files);
    EXPECT_EQ(parsed.line->scale, c.scale);
    EXPECT_EQ(parsed.line->snapshotAfterSeconds, c.snapshotAfterSeconds);
    // Only the presence of these optionals is checked, not the paths they hold.
    EXPECT_EQ(parsed.line->programDir.has_value(), c.programDir);
    EXPECT_EQ(parsed.line->snapshot.has_value(), c.snapshot);
}

// The rows use positional aggregate initialisation, in the order name, arguments, command, files,
// scale, snapshotAfterSeconds, programDir, snapshot. So snapshot_with_delay sets the delay to 0
// and snapshot to true. Option order does not matter, and a value right after a command option is
// taken as a file even when it looks like "--help".
INSTANTIATE_TEST_SUITE_P(
    Cases, GoodArguments,
    testing::Values(
        GoodCase{"nothing_runs_the_station", {}, Command::Run, {}},
        GoodCase{"program_dir", {"--program-dir", "/opt/planta"}, Command::Run, {}, 1, 20, true},
        GoodCase{"snapshot_with_delay",
                 {"--snapshot", "s.png", "--snapshot-after", "0"},
                 Command::Run,
                 {},
                 1,
                 0,
                 false,
                 true},
        GoodCase{"check_display", {"--check-display", "a.dis"}, Command::CheckDisplay, {"a.dis"}},
        GoodCase{"check_project_after_program_dir",
                 {"--program-dir", "p", "--check-project", "x.qpx"},
                 Command::CheckProject,
                 {"x.qpx"},
                 1,
                 20,
                 true},
        GoodCase{"render_with_scale",
                 {"--render", "a.dis", "out.png", "--scale", "2.5"},
                 Command::Render,
                 {"a.dis", "out.png"},
                 2.5},
        GoodCase{"scale_before_render",
                 {"--scale", "0.5", "--render", "a.dis", "out.png"},
                 Command::Render,
                 {"a.dis", "out.png"},
                 0.5},
        GoodCase{"a_file_named_like_an_option",
                 {"--check-display", "--help"},
                 Command::CheckDisplay,
                 {"--help"}},
        GoodCase{"help", {"--help"}, Command::Help, {}},
        GoodCase{"version", {"--version"}, Command::Version, {}}),
    CaseName());

struct BadCase {
    std::string name;
    QStringList arguments;
    // The expected error must match the parser's whole message exactly.
    QString error; // exactly the one line
    friend void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }
};

class BadArguments : public testing::TestWithParam<BadCase> {};

TEST_P(BadArguments, AreRefusedWithOneLineThatNamesTheFault) {
    const BadCase& c = GetParam();
    const ParsedCommandLine parsed = parseCommandLine(c.arguments);
    // A refused command line gives no line at all.
    EXPECT_FALSE(parsed.line);
    EXPECT_EQ(parsed.error, c.error);
}

// An unknown option is reported even after valid ones. --snapshot-after accepts 0 but not negative
// numbers, while --diagnostics and --scale need values above zero. --scale alone is refused, and
// so is a second command.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadArguments,
    testing::Values(
        BadCase{"unknown_option", {"--frobnicate"}, "unknown option --frobnicate"},
        BadCase{
            "unknown_option_after_good_ones", {"--program-dir", "p", "-x"}, "unknown option -x"},
        BadCase{"stray_argument", {"plant.qpx"}, "unexpected argument 'plant.qpx'"},
        BadCase{"missing_value", {"--snapshot"}, "--snapshot needs FILE.png"},
        BadCase{
            "render_missing_its_picture", {"--render", "a.dis"}, "--render needs FILE.dis OUT.png"},
        BadCase{"check_without_file", {"--check-project"}, "--check-project needs FILE.qpx"},
        BadCase{"delay_not_a_number",
                {"--snapshot-after", "soon"},
                "--snapshot-after wants a whole number of seconds, not 'soon'"},
        BadCase{"negative_delay",
                {"--snapshot-after", "-1"},
                "--snapshot-after wants a whole number of seconds, not '-1'"},
        BadCase{"diagnostics_never",
                {"--diagnostics", "0"},
                "--diagnostics wants a positive whole number of seconds, not '0'"},
        BadCase{"zero_scale",
                {"--render", "a.dis", "o.png", "--scale", "0"},
                "--scale wants a positive number, not '0'"},
        BadCase{"scale_without_render", {"--scale", "2"}, "--scale goes with --render"},
        BadCase{"two_commands",
                {"--check-display", "a.dis", "--version"},
                "only one command at a time (--check-display, --check-project, --render, "
                "--help, --version)"}),
    CaseName());

// --diagnostics adds a period to the Run command; it is not a command of its own.
TEST(CommandLineDiagnostics, TakesItsPeriodBesideTheStationsOtherOptions) {
    const ParsedCommandLine parsed =
        parseCommandLine({"--program-dir", "p", "--diagnostics", "60"});
    ASSERT_TRUE(parsed.line) << parsed.error.toStdString();
    EXPECT_EQ(parsed.line->command, Command::Run);
    EXPECT_EQ(parsed.line->diagnosticsSeconds, 60);
}

// Keeps the help text and the parser in step: each option appears once in the help, and each is
// recognised by the parser when given alone.
TEST(CommandLineHelp, HasOneLineForEveryOptionTheParserTakes) {
    const QString help = commandLineHelp("qarn");
    for (const char* option :
         {"--program-dir", "--snapshot", "--snapshot-after", "--diagnostics", "--check-display",
          "--check-project", "--render", "--scale", "--help", "--version"}) {
        // Requiring a newline, two spaces and a trailing space stops "--snapshot" from also
        // matching the "--snapshot-after" line.
        EXPECT_EQ(help.count(QStringLiteral("\n  %1 ").arg(option)), 1) << option;
        const ParsedCommandLine parsed = parseCommandLine({option});
        // Given without its value, an option may still fail, but not as an unknown one.
        EXPECT_FALSE(parsed.error.startsWith("unknown option")) << option;
    }
}

} // namespace

} // namespace qarn
