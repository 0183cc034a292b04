// Runs every script under scripts/<area>/ and checks it against the
// expectations written in its comments:
//   ' expect: TEXT     the next line the script echoes must be TEXT
//   ' error: N         the script must end with error N (else: no error)
//   ' line: L          ... raised on line L of the script
//   ' expect-empty     the next line the script echoes must be empty
// Each script is one addCode in a fresh host with a WScript.Echo object.
// A script must state what it echoes or the error it ends with: one that
// states nothing would pass by echoing nothing, whatever the engine did. A
// comment that looks like a tag but is not spelt as one fails the script too,
// for the same reason.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "support/CaseName.h"
#include "vbscript/ScriptHost.h"

namespace {

using namespace vbs;

struct ScriptCase {
    std::string name;
    std::filesystem::path path;
    friend void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }
};

std::vector<ScriptCase> FindCases() {
    std::vector<ScriptCase> cases;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(VBSCRIPT_CASES_DIR)) {
        if (entry.path().extension() != ".vbs") continue;
        auto rel = std::filesystem::relative(entry.path(), VBSCRIPT_CASES_DIR);
        cases.push_back({rel.replace_extension().generic_string(), entry.path()});
    }
    std::sort(cases.begin(), cases.end(),
              [](const auto& a, const auto& b) { return a.name < b.name; });
    return cases;
}

// Collects WScript.Echo lines.
class EchoObject : public HostObject {
public:
    std::vector<std::string> lines;
    ScriptError invoke(std::string_view name, Access, Args args, const Variant&,
                       Variant&) override {
        if (!SameName(name, "echo")) return Fail(ErrNoSuchMember);
        std::string line;
        try {
            for (size_t k = 0; k < args.size(); ++k) {
                if (k) line += ' ';
                line += args[k]->isNull() ? "Null" : ToString(*args[k]);
            }
        } catch (const RuntimeError& e) {
            return Fail(e.number, e.description);
        }
        lines.push_back(line);
        return Ok();
    }
};

struct Expectations {
    std::vector<std::string> output;
    int error = 0;
    int line = 0;
    bool stated = false;               // an expect, expect-empty or error line was found
    std::vector<std::string> misspelt; // comments that look like tags but are not
};

Expectations ReadExpectations(const std::string& text) {
    Expectations ex;
    std::istringstream in(text);
    std::string line;
    auto after = [](const std::string& l, const std::string& tag, std::string& rest) {
        size_t at = l.find(tag);
        if (at == std::string::npos) return false;
        rest = l.substr(at + tag.size());
        if (!rest.empty() && rest.back() == '\r') rest.pop_back();
        return true;
    };
    static const std::regex lookalike(R"(^\s*'\s*(expect|error|line)\s*[:-].*)", std::regex::icase);
    static const std::regex wellFormed(
        R"(^' (expect: .*|expect-empty|error: -?\d+|line: \d+)\s*$)");
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string rest;
        if (after(line, "' expect: ", rest)) {
            ex.output.push_back(rest);
            ex.stated = true;
        } else if (after(line, "' expect-empty", rest)) {
            ex.output.push_back("");
            ex.stated = true;
        } else if (after(line, "' error: ", rest)) {
            ex.error = std::stoi(rest);
            ex.stated = true;
        } else if (after(line, "' line: ", rest)) {
            ex.line = std::stoi(rest);
        }
        if (std::regex_match(line, lookalike) && !std::regex_match(line, wellFormed))
            ex.misspelt.push_back(line);
    }
    return ex;
}

class LanguageScripts : public testing::TestWithParam<ScriptCase> {};

TEST_P(LanguageScripts, RunsAsExpected) {
    std::ifstream in(GetParam().path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    Expectations ex = ReadExpectations(text);
    ASSERT_TRUE(ex.stated)
        << "the script states nothing to check: give each echoed line as ' expect: TEXT, "
           "or the error it ends with as ' error: N";
    ASSERT_TRUE(ex.misspelt.empty()) << "not a tag the test reads: " << ex.misspelt.front();

    auto host = std::make_unique<ScriptHost>();
    host->setStepBudget(50'000'000); // a broken loop fails the case instead of hanging the suite
    auto echo = std::make_shared<EchoObject>();
    ASSERT_TRUE(host->addObject("WScript", echo));
    bool ok = host->addCode(text);
    ScriptError error = host->lastError();
    host.reset(); // the end of a script releases its objects (Class_Terminate)

    EXPECT_EQ(echo->lines, ex.output);
    EXPECT_EQ(error.number, ex.error) << error.description << " at line " << error.line;
    EXPECT_EQ(ok, ex.error == 0);
    if (ex.line) {
        EXPECT_EQ(error.line, ex.line);
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, LanguageScripts, testing::ValuesIn(FindCases()), CaseName());

} // namespace
