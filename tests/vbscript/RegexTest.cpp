// The pattern matcher behind RegExp: syntax, matching rules, and that
// hostile patterns end with an error instead of a crash or a hang.

#include <gtest/gtest.h>

#include <string>

#include "vbscript/Regex.h"

namespace {

using vbs::Regex;

struct MatchCase {
    const char* pattern;
    const char* text;
    const char* found;  // the first match, or nullptr when none
    const char* group1; // "-" when group 1 took no part, nullptr to skip
    bool ignoreCase = false;
    bool multiLine = false;
};

std::string Describe(const MatchCase& c) {
    return std::string("/") + c.pattern + "/ on \"" + c.text + "\"";
}

TEST(Regex, FindsWhatVBScriptFinds) {
    const MatchCase cases[] = {
        {"abc", "xxabcxx", "abc", nullptr},
        {"a.c", "a\nc abc", "abc", nullptr},
        {"a.c", "a\rc", nullptr, nullptr},
        {"\\d+", "ab 1234 5", "1234", nullptr},
        {"\\D\\W\\S", "1a-x", "a-x", nullptr},
        {"\\w+@(\\w+)\\.com", "mail joe@site.com now", "joe@site.com", "site"},
        {"[a-c]+", "xxbcaz", "bca", nullptr},
        {"[^a-c ]+", "abc def", "def", nullptr},
        {"[\\d.]+", "v 1.25x", "1.25", nullptr},
        {"[a\\-z]+", "b-za", "-za", nullptr},
        {"[]a]", "]a", nullptr, nullptr}, // an empty class matches nothing
        {"colou?r", "color", "color", nullptr},
        {"a{2,3}", "a aa aaaa", "aa", nullptr},
        {"a{2,}", "aaaaa", "aaaaa", nullptr},
        {"a{3}", "aa aaa", "aaa", nullptr},
        {"x{a}", "x{a}", "x{a}", nullptr}, // not a repeat: literal braces
        {"<.+>", "<a><b>", "<a><b>", nullptr},
        {"<.+?>", "<a><b>", "<a>", nullptr},
        {"(a|ab)(c|bcd)", "abcd", "abcd", "a"},
        {"(a)|(b)", "b", "b", "-"},
        {"(\\w)\\1", "abccd", "cc", "c"},
        {"(?:ab)+", "ababab", "ababab", nullptr},
        {"\\bcat\\b", "concat cat", "cat", nullptr},
        {"\\Bcat", "cat concat", "cat", nullptr},
        {"foo(?=bar)", "foobaz foobar", "foo", nullptr},
        {"foo(?!bar)", "foobar foobaz", "foo", nullptr},
        {"^b", "a\nb", nullptr, nullptr},
        {"^b", "a\nb", "b", nullptr, false, true},
        {"a$", "a\nb", nullptr, nullptr},
        {"a$", "a\nb", "a", nullptr, false, true},
        {"ABC", "xabcx", "abc", nullptr, true},
        {"[A-C]+", "xaBcx", "aBc", nullptr, true},
        {"(a)\\1", "aA", "aA", "a", true},
        {"\\x41\\u00e9\\t", "A\xC3\xA9\t", "A\xC3\xA9\t", nullptr},
        {"\\.\\*\\\\", "a.*\\b", ".*\\", nullptr},
        {"(a*)*b", "aaab", "aaab", "aaa"},
        {"(a*)+$", "aaa", "aaa", "aaa"},
        {"\\1(a)", "aa", "a", "a"}, // a reference ahead of its group matches empty
    };
    for (const auto& c : cases) {
        Regex re(c.pattern, {c.ignoreCase, c.multiLine});
        Regex::Subject subject(c.text);
        Regex::Match m;
        uint64_t steps = 0;
        bool found = re.search(subject, 0, m, steps);
        ASSERT_EQ(found, c.found != nullptr) << Describe(c);
        if (!found) continue;
        EXPECT_EQ(subject.slice(m.start(), m.end()), c.found) << Describe(c);
        if (c.group1 && std::string(c.group1) == "-") {
            EXPECT_FALSE(m.matched(1)) << Describe(c);
        } else if (c.group1) {
            EXPECT_EQ(subject.slice(m.starts[1], m.ends[1]), c.group1) << Describe(c);
        }
    }
}

TEST(Regex, CountsPositionsInCharacters) {
    Regex re("(l+)o", {});
    Regex::Subject subject("h\xC3\xA9llo");
    Regex::Match m;
    uint64_t steps = 0;
    ASSERT_TRUE(re.search(subject, 0, m, steps));
    EXPECT_EQ(m.start(), 2);
    EXPECT_EQ(m.end(), 5);
    EXPECT_EQ(m.starts[1], 2);
    // A search from a later position skips earlier matches.
    EXPECT_FALSE(re.search(subject, 4, m, steps));
}

TEST(Regex, RefusesPatternsThatDoNotParse) {
    for (const char* pattern : {"(", "a)", "[ab", "*a", "a**", "+", "a{2,1}", "[z-a]",
                                "a{99999999999}", "\\", "(?<x>a)", "{2}"}) {
        EXPECT_THROW(Regex(pattern, {}), Regex::SyntaxError) << pattern;
    }
    std::string deep(5000, '(');
    deep += std::string(5000, ')');
    EXPECT_THROW(Regex(deep, {}), Regex::SyntaxError);
    EXPECT_THROW(Regex("(a{1000}){1000}", {}),
                 Regex::SyntaxError); // too large once repeats are laid out
}

TEST(Regex, HostilePatternsRunOutOfBudgetInsteadOfHanging) {
    // Exponential backtracking: (a|aa)* against a long run of a's that
    // cannot end in c.
    Regex exponential("(a|aa)*c", {});
    Regex::Subject as(std::string(60, 'a'));
    Regex::Match m;
    uint64_t steps = 0;
    EXPECT_THROW(exponential.search(as, 0, m, steps), Regex::Exhausted);

    // Long subjects: no recursion per character, so no stack overflow.
    std::string big(200'000, 'x');
    Regex::Subject longText(big);
    Regex greedy("(x|y)*z?$", {});
    steps = 0;
    ASSERT_TRUE(greedy.search(longText, 0, m, steps));
    EXPECT_EQ(m.end(), 200'000);
}

} // namespace
