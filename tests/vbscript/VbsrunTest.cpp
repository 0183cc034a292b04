// vbsrun as a process: what a console user (and a conformance suite) sees.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/CaseName.h"

namespace {

// One command-line run: the script text written to case.vbs, the arguments after it, and the exact
// stdout, exit status and stderr that run must give.
struct RunCase {
    std::string name;
    std::string script;
    // Pasted into a shell command unquoted, so the shell splits it: "first 'second arg'" reaches
    // the script as two arguments.
    std::string args;
    std::string out; // exact stdout
    int exitCode;
    // When set, stderr must contain this text and hold exactly one line.
    std::string errContains; // "" = stderr must be empty
    friend void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }
};

// A private directory per test, so scripts and captured output never collide, and everything in it
// is deleted afterwards.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vbsrun-XXXXXX").string();
        // mkdtemp needs the trailing XXXXXX. It replaces them in the buffer to make a unique name,
        // creates the directory and returns its path.
        path_ = mkdtemp(pattern.data());
    }
    // remove_all also takes out.txt, err.txt and the script inside the directory.
    ~TempDir() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Reads in binary, so line ends are compared byte for byte with the expected text.
std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class Vbsrun : public testing::TestWithParam<RunCase> {};

TEST_P(Vbsrun, PrintsAndExitsAsAConsoleHost) {
    const auto& c = GetParam();
    // Each row gets a new temporary directory, which is deleted when the row ends.
    TempDir dir;
    auto script = dir.path() / "case.vbs";
    std::ofstream(script, std::ios::binary) << c.script;
    // The shell first changes into the directory, so the script is named by the relative
    // "case.vbs". That is why error messages read case.vbs(2, 1) and ScriptName gives case.vbs.
    // Paths are single-quoted; the redirections capture both streams as files.
    std::string command = std::string("cd '") + dir.path().string() +
                          "' && '" VBSRUN_PATH "' case.vbs " + c.args + " >out.txt 2>err.txt";
    // system returns a wait status, not the exit code, so the W* macros decode it.
    int status = std::system(command.c_str());
    // A run ended by a signal has no exit code to compare, so that fails the row here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), c.exitCode);
    EXPECT_EQ(ReadAll(dir.path() / "out.txt"), c.out);
    std::string err = ReadAll(dir.path() / "err.txt");
    if (c.errContains.empty()) {
        EXPECT_EQ(err, "");
    } else {
        EXPECT_NE(err.find(c.errContains), std::string::npos) << err;
        // An error must be reported on exactly one line, with no trace or extra output.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
}

// Empty echoes as nothing, so two blanks stand between True and Null. #13:00:00# prints as 1:00:00
// PM. Quit under On Error Resume Next still ends the run with code 7 before the second Echo. A
// compile error runs nothing, so "before" never prints. Runtime errors exit with 1. R(5000) must
// still finish, while unbounded recursion must end with error 28.
INSTANTIATE_TEST_SUITE_P(
    Cases, Vbsrun,
    testing::Values(
        RunCase{"echo_joins_with_blanks", "WScript.Echo \"a\", 1, True, Empty, Null, 2.5\n", "",
                "a 1 True  Null 2.5\n", 0, ""},
        RunCase{"echo_dates_en_us", "WScript.Echo #12/4/2026 3:36:06 PM#, #1/2/2003#, #13:00:00#\n",
                "", "12/4/2026 3:36:06 PM 1/2/2003 1:00:00 PM\n", 0, ""},
        RunCase{"echo_no_arguments", "WScript.Echo\n", "", "\n", 0, ""},
        RunCase{"arguments",
                "WScript.Echo WScript.Arguments.Count, WScript.Arguments(1), "
                "WScript.Arguments.Item(0)\n"
                "For Each a In WScript.Arguments : WScript.Echo a : Next\n",
                "first 'second arg'", "2 second arg first\nfirst\nsecond arg\n", 0, ""},
        RunCase{"script_name", "WScript.Echo WScript.ScriptName\n", "", "case.vbs\n", 0, ""},
        RunCase{"stdout_write", "WScript.StdOut.Write \"a\"\nWScript.StdOut.WriteLine \"b\"\n", "",
                "ab\n", 0, ""},
        RunCase{"quit_with_code",
                "WScript.Echo 1\nOn Error Resume Next\nWScript.Quit 7\nWScript.Echo 2\n", "", "1\n",
                7, ""},
        RunCase{"quit_plain", "WScript.Quit\nWScript.Echo 2\n", "", "", 0, ""},
        RunCase{"runtime_error", "WScript.Echo \"before\"\nx = 1 / 0\n", "", "before\n", 1,
                "case.vbs(2, 1) Microsoft VBScript runtime error 11: Division by zero"},
        RunCase{"compile_error_runs_nothing", "WScript.Echo \"before\"\nIf True\n", "", "", 1,
                "case.vbs(2, 8) Microsoft VBScript compilation error 1017: Expected 'Then'"},
        RunCase{"raised_error_keeps_source", "Err.Raise 1234, \"MyApp\", \"went wrong\"\n", "", "",
                1, "MyApp 1234: went wrong"},
        RunCase{"deep_recursion_reports", "Function R(n)\n R = R(n + 1)\nEnd Function\nR 0\n", "",
                "", 1, "error 28: Out of stack space"},
        RunCase{"recursion_depth_available",
                "Function R(n)\n If n = 0 Then R = 0 Else R = 1 + R(n - 1)\nEnd Function\n"
                "WScript.Echo R(5000)\n",
                "", "5000\n", 0, ""}),
    CaseName());

// Options go before the script file; the budgets are those display code runs
// under, off unless asked for.
struct OptionCase {
    std::string name;
    std::string options;
    std::string script;
    int exitCode;
    // Only a substring check, so help and version rows need not give the whole output.
    std::string out;      // a text stdout holds; "" = stdout empty
    // Only a prefix check, so budget rows need not give the message text after the error number.
    std::string errStart; // how stderr starts; "" = stderr empty
    friend void PrintTo(const OptionCase& c, std::ostream* os) { *os << c.name; }
};

class VbsrunOptions : public testing::TestWithParam<OptionCase> {};

TEST_P(VbsrunOptions, AreReadBeforeTheScript) {
    const auto& c = GetParam();
    TempDir dir;
    std::ofstream(dir.path() / "case.vbs", std::ios::binary) << c.script;
    // The options string is passed verbatim and carries the script name itself. Rows can therefore
    // put options before it, after it, or leave the script out.
    std::string command = std::string("cd '") + dir.path().string() + "' && '" VBSRUN_PATH "' " +
                          c.options + " >out.txt 2>err.txt";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), c.exitCode);
    const std::string out = ReadAll(dir.path() / "out.txt");
    if (c.out.empty())
        EXPECT_EQ(out, "");
    else
        EXPECT_NE(out.find(c.out), std::string::npos) << out;
    const std::string err = ReadAll(dir.path() / "err.txt");
    if (c.errStart.empty())
        EXPECT_EQ(err, "");
    else
        EXPECT_EQ(err.substr(0, c.errStart.size()), c.errStart) << err;
}

// Never ends without a budget or a signal.
const std::string kEndless = "Do\nLoop\n";
// After the loop i is 11, so this echoes "11" in far fewer than 1000 steps.
const std::string kShort = "For i = 1 To 10\nNext\nWScript.Echo i\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, VbsrunOptions,
    testing::Values(
        OptionCase{"step_budget_stops_an_endless_loop", "--max-steps 100000 case.vbs", kEndless, 1,
                   "", "case.vbs(1, 1) Microsoft VBScript runtime error 5060: "},
        OptionCase{"time_budget_stops_an_endless_loop", "--timeout 0.2 case.vbs", kEndless, 1, "",
                   "case.vbs(1, 1) Microsoft VBScript runtime error 5060: "},
        OptionCase{"both_budgets_leave_short_work_alone", "--max-steps 1000 --timeout 60 case.vbs",
                   kShort, 0, "11\n", ""},
        OptionCase{"options_after_the_script_are_its_arguments", "case.vbs --max-steps 1",
                   "WScript.Echo WScript.Arguments(0)\n", 0, "--max-steps\n", ""},
        OptionCase{"help_lists_every_option", "--help", "", 0,
                   "  --max-steps N        stop the script", ""},
        OptionCase{"help_lists_the_timeout", "--help", "", 0, "\n  --timeout SECONDS ", ""},
        OptionCase{"memory_budget_stops_a_doubling_string", "--max-memory 16 case.vbs",
                   "s = \"x\"\nFor i = 1 To 40\n s = s & s\nNext\nWScript.Echo Len(s)\n", 1, "",
                   "case.vbs(3, 1) Microsoft VBScript runtime error 7: Out of memory\n"},
        OptionCase{"memory_budget_stops_a_huge_redim", "--max-memory 16 case.vbs",
                   "On Error Resume Next\nReDim a(20000000)\nWScript.Echo \"went on\"\n", 1, "",
                   "case.vbs(2, 1) Microsoft VBScript runtime error 7: Out of memory\n"},
        OptionCase{"memory_budget_leaves_work_within_it_alone", "--max-memory 16 case.vbs",
                   "s = Space(4000000)\nWScript.Echo Len(s & s)\n", 0, "8000000\n", ""},
        OptionCase{"help_lists_the_memory_budget", "--help", "", 0, "\n  --max-memory MB ", ""},
        OptionCase{"memory_budget_not_a_number", "--max-memory 0 case.vbs", "", 64, "",
                   "vbsrun: --max-memory wants a positive number, not '0'\n"},
        OptionCase{"version", "--version", "", 0, "vbsrun " QARN_VERSION "\n", ""},
        OptionCase{"unknown_option_is_named", "--frobnicate case.vbs", "", 64, "",
                   "vbsrun: unknown option --frobnicate\n"},
        OptionCase{"short_option_is_an_option_too", "-h case.vbs", "", 64, "",
                   "vbsrun: unknown option -h\n"},
        OptionCase{"budget_without_value", "--max-steps", "", 64, "",
                   "vbsrun: --max-steps needs N\n"},
        OptionCase{"budget_not_a_number", "--max-steps lots case.vbs", "", 64, "",
                   "vbsrun: --max-steps wants a positive number, not 'lots'\n"},
        OptionCase{"zero_timeout", "--timeout 0 case.vbs", "", 64, "",
                   "vbsrun: --timeout wants a positive number, not '0'\n"},
        OptionCase{"no_script", "", "", 64, "", "vbsrun: no script file given\n"}),
    CaseName());

// Without a budget an endless loop runs until the user stops it: Ctrl+C must
// end it.
TEST(VbsrunInterrupt, CtrlCEndsAnEndlessLoop) {
    TempDir dir;
    const std::string script = (dir.path() / "loop.vbs").string();
    std::ofstream(script, std::ios::binary) << kEndless;
    // fork plus execl, not system, so the test holds the child's pid and can send it a signal
    // directly.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        execl(VBSRUN_PATH, VBSRUN_PATH, script.c_str(), static_cast<char*>(nullptr));
        // If exec fails the child must leave at once, or it would go on running the test binary's
        // own code.
        _exit(127);
    }
    // Sleeps first so the interrupt lands while the loop runs, not while vbsrun is still starting.
    usleep(300 * 1000); // let it enter the loop
    kill(child, SIGINT);
    // A generous bound: a process that ignores the interrupt would run for ever.
    int status = 0;
    pid_t ended = 0;
    // Polls without blocking, up to 200 times 50 ms, about 10 seconds in all.
    for (int i = 0; i < 200 && ended == 0; ++i) {
        ended = waitpid(child, &status, WNOHANG);
        if (ended == 0) usleep(50 * 1000);
    }
    // On timeout the child is killed and reaped, so no endless vbsrun outlives the test.
    if (ended == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        FAIL() << "vbsrun ran on after SIGINT";
    }
    // vbsrun must die from SIGINT itself, not exit with a code, the way a console program stopped
    // by Ctrl+C does.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT);
}

} // namespace
