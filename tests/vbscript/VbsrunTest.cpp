// vbsrun as a process: what a console user (and a conformance suite) sees.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/CaseName.h"

namespace {

struct RunCase {
    std::string name;
    std::string script;
    std::string args;
    std::string out; // exact stdout
    int exitCode;
    std::string errContains; // "" = stderr must be empty
    friend void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }
};

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vbsrun-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class Vbsrun : public testing::TestWithParam<RunCase> {};

TEST_P(Vbsrun, PrintsAndExitsAsAConsoleHost) {
    const auto& c = GetParam();
    TempDir dir;
    auto script = dir.path() / "case.vbs";
    std::ofstream(script, std::ios::binary) << c.script;
    std::string command = std::string("cd '") + dir.path().string() +
                          "' && '" VBSRUN_PATH "' case.vbs " + c.args + " >out.txt 2>err.txt";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), c.exitCode);
    EXPECT_EQ(ReadAll(dir.path() / "out.txt"), c.out);
    std::string err = ReadAll(dir.path() / "err.txt");
    if (c.errContains.empty()) {
        EXPECT_EQ(err, "");
    } else {
        EXPECT_NE(err.find(c.errContains), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
}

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

} // namespace
