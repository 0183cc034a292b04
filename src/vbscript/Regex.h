#pragma once

// Regex: the pattern matcher behind RegExp.
//
// Patterns use the syntax VBScript's RegExp accepts (ECMAScript-style):
// literals and escapes, `.`, classes `[...]` with ranges and \d \w \s,
// anchors ^ $ \b \B, groups (...), (?:...), look-aheads (?=...) (?!...),
// alternation, greedy and lazy quantifiers * + ? {n} {n,} {n,m}, and back
// references \1 ... \99.
//
// Matching is a backtracking machine with its own stack, so a hostile
// pattern can neither overflow the C++ stack nor run without end: every
// search has a step budget and a backtrack-stack budget, and exceeding
// either throws Regex::Exhausted. Positions are counted in characters of the
// UTF-8 text (bytes that are not valid UTF-8 count as one character each).

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vbs {

class Regex {
public:
    struct Options {
        bool ignoreCase = false;
        bool multiLine = false;
    };

    // Thrown by the constructor for a pattern that does not parse.
    struct SyntaxError : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    // Thrown by search when the step or stack budget runs out.
    struct Exhausted : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // A text prepared for matching: code points plus the byte offset of each.
    class Subject {
    public:
        explicit Subject(std::string_view utf8);
        size_t length() const { return chars_.size(); }
        // Bytes of the original text between two character positions.
        std::string_view slice(size_t from, size_t to) const;

    private:
        friend class Regex;
        std::string_view text_;
        std::vector<char32_t> chars_;
        std::vector<size_t> offsets_; // one per character, plus the end
    };

    // Character positions of the whole match (group 0) and of each group;
    // -1/-1 for a group that took no part in the match.
    struct Match {
        std::vector<int32_t> starts, ends;
        int32_t start() const { return starts[0]; }
        int32_t end() const { return ends[0]; }
        bool matched(size_t group) const { return starts[group] >= 0; }
    };

    // The compiled form (defined where it is built and run).
    struct Program;

    Regex(std::string_view pattern, Options options);
    ~Regex();
    Regex(Regex&&) noexcept;
    Regex& operator=(Regex&&) noexcept;

    size_t groupCount() const;

    // First match starting at or after character `from`. `steps` counts the
    // machine's steps across the searches of one operation (a global
    // Execute or Replace is many searches); past kStepBudget it throws.
    // `expired`, when given, is asked every few thousand steps whether the
    // caller's own time is up; a yes throws Exhausted too.
    bool search(const Subject& subject, size_t from, Match& match, uint64_t& steps,
                bool (*expired)() = nullptr) const;

    // Steps one operation may take, and backtrack entries one search may hold.
    static constexpr uint64_t kStepBudget = 20'000'000;
    static constexpr size_t kStackBudget = 2'000'000;

private:
    std::unique_ptr<Program> program_;
};

} // namespace vbs
