// Scripts whose text nests, or whose data chains, far deeper than any real
// script does: vbsrun runs them or ends them with a VBScript error, and never
// crashes. Each size is well past what a walk that recursed once per level of
// the text or the data would survive on the C++ stack, sanitizers included.
// vbsrun runs scripts on a thread with a 512 MB stack; display code runs on the
// GUI thread's (DeepCodeTest).

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/CaseName.h"

namespace {

std::string repeat(const std::string& text, int times) {
    std::string all;
    all.reserve(text.size() * size_t(times));
    for (int i = 0; i < times; ++i)
        all += text;
    return all;
}

std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

constexpr int kNesting = 100'000;

struct DeepCase {
    std::string name;
    std::string script;
    std::string out; // exact stdout
    std::string err; // what the one line on stderr holds; "" = it runs to the end
    friend void PrintTo(const DeepCase& c, std::ostream* os) { *os << c.name; }
};

class DeepData : public testing::TestWithParam<DeepCase> {};

TEST_P(DeepData, RunsOrEndsWithAVBScriptError) {
    const DeepCase& c = GetParam();
    std::string pattern = (std::filesystem::temp_directory_path() / "deepdata-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path dir = pattern;
    std::ofstream(dir / "case.vbs", std::ios::binary) << c.script;
    const std::string command =
        "cd '" + dir.string() + "' && '" VBSRUN_PATH "' case.vbs >out.txt 2>err.txt";
    const int status = std::system(command.c_str());
    const std::string out = readAll(dir / "out.txt");
    const std::string err = readAll(dir / "err.txt");
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal; stderr: " << err.substr(0, 2000);
    EXPECT_EQ(WEXITSTATUS(status), c.err.empty() ? 0 : 1);
    EXPECT_EQ(out, c.out);
    if (c.err.empty())
        EXPECT_EQ(err, "");
    else
        EXPECT_NE(err.find(c.err), std::string::npos) << err.substr(0, 2000);
}

const std::string kTooDeep = "compilation error 28: Out of stack space";

INSTANTIATE_TEST_SUITE_P(
    , DeepData,
    testing::Values(
        // The parser meets the nesting.
        DeepCase{"nested_parentheses",
                 "x = " + repeat("(", kNesting) + "1" + repeat(")", kNesting) + "\n", "", kTooDeep},
        DeepCase{"nested_if_blocks",
                 repeat("If True Then\n", kNesting) + "x = 1\n" + repeat("End If\n", kNesting), "",
                 kTooDeep},
        DeepCase{"nested_do_loops",
                 repeat("Do\n", kNesting) + "Exit Do\n" + repeat("Loop\n", kNesting), "", kTooDeep},
        DeepCase{"nested_calls",
                 "x = " + repeat("Array(", kNesting) + "1" + repeat(")", kNesting) + "\n", "",
                 kTooDeep},
        DeepCase{"chained_not", "x = " + repeat("Not ", kNesting) + "True\n", "", kTooDeep},
        DeepCase{"chained_minus", "x = " + repeat("-", kNesting) + "1\n", "", kTooDeep},
        // The interpreter meets it.
        DeepCase{"runaway_recursion", "Function R(n)\n R = R(n + 1)\nEnd Function\nR 0\n", "",
                 "runtime error 28: Out of stack space"},
        // Releasing chains and nests of data, each held by the one before.
        DeepCase{"object_chain_released",
                 "Class Node\n Public Nxt\nEnd Class\nSet head = Nothing\n"
                 "For i = 1 To 200000\n Set n = New Node\n Set n.Nxt = head\n Set head = n\nNext\n"
                 "Set n = Nothing\nSet head = Nothing\nWScript.Echo \"released\"\n",
                 "released\n", ""},
        DeepCase{"dictionary_chain_released",
                 "Set head = CreateObject(\"Scripting.Dictionary\")\nSet cur = head\n"
                 "For i = 1 To 100000\n Set nxt = CreateObject(\"Scripting.Dictionary\")\n"
                 " cur.Add \"n\", nxt\n Set cur = nxt\nNext\n"
                 "Set cur = Nothing\nSet nxt = Nothing\nSet head = Nothing\n"
                 "WScript.Echo \"released\"\n",
                 "released\n", ""},
        DeepCase{"nested_arrays_released",
                 "a = Array()\nFor i = 1 To 100000\n a = Array(a, i)\nNext\n"
                 "WScript.Echo UBound(a), a(1)\na = Empty\nWScript.Echo \"released\"\n",
                 "1 100000\nreleased\n", ""}),
    CaseName());

} // namespace
