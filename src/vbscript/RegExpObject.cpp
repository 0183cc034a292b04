// RegExp, Matches, Match and SubMatches over std::regex (ECMAScript syntax,
// which is what VBScript patterns are). Positions scripts see count
// characters, not UTF-8 bytes.

#include <cctype>
#include <regex>

#include "vbscript/LibraryObjects.h"
#include "vbscript/Operators.h"

namespace vbs {
namespace {

constexpr int ErrRegexSyntax = 5017;

int32_t CharCount(const std::string& s, size_t bytes) {
    int32_t n = 0;
    for (size_t k = 0; k < bytes && k < s.size(); ++k)
        n += (static_cast<unsigned char>(s[k]) & 0xC0) != 0x80;
    return n;
}

std::string TextValue(const Variant& v) {
    Variant plain = v.isObject() ? ValueOf(v) : v;
    if (plain.isNull())
        Throw(ErrInvalidNull);
    return ToString(plain);
}

// A read-only list of values with Count, Item and a default member.
class ValueList : public HostObject {
public:
    ValueList(std::vector<Variant> items, std::string type) : items_(std::move(items)), type_(std::move(type)) {}
    std::string typeName() const override { return type_; }
    ScriptError invoke(std::string_view name, Access access, Args args, const Variant&, Variant& result) override {
        if (access == Access::Let || access == Access::Set)
            return Fail(ErrNoSuchMember);
        if (SameName(name, "Count") || SameName(name, "Length")) {
            result = Variant::long_(static_cast<int32_t>(items_.size()));
            return Ok();
        }
        if (name.empty() || SameName(name, "Item")) {
            if (args.size() != 1)
                return Fail(ErrWrongArgCount);
            try {
                int32_t k = ToLong(args[0]->isObject() ? ValueOf(*args[0]) : *args[0]);
                if (k < 0 || k >= static_cast<int32_t>(items_.size()))
                    return Fail(ErrInvalidCall);
                result = items_[k];
            } catch (const RuntimeError& e) {
                return Fail(e.number, e.description);
            }
            return Ok();
        }
        return Fail(ErrNoSuchMember);
    }
    ScriptError enumerate(std::vector<Variant>& items) override {
        items = items_;
        return Ok();
    }

private:
    std::vector<Variant> items_;
    std::string type_;
};

class MatchObject : public HostObject {
public:
    MatchObject(std::string value, int32_t first, std::vector<Variant> groups)
        : value_(std::move(value)), first_(first), groups_(std::move(groups)) {}
    std::string typeName() const override { return "IMatch2"; }
    ScriptError invoke(std::string_view name, Access access, Args args, const Variant& value,
                       Variant& result) override {
        if (access == Access::Let || access == Access::Set)
            return Fail(ErrNoSuchMember);
        if (SameName(name, "SubMatches") && !args.empty())  // m.SubMatches(0)
            return ValueList(groups_, "ISubMatches").invoke("", access, args, value, result);
        if (name.empty() || SameName(name, "Value"))
            result = Variant::string(value_);
        else if (SameName(name, "FirstIndex"))
            result = Variant::long_(first_);
        else if (SameName(name, "Length"))
            result = Variant::long_(CharCount(value_, value_.size()));
        else if (SameName(name, "SubMatches"))
            result = Variant::object(std::make_shared<ValueList>(groups_, "ISubMatches"));
        else
            return Fail(ErrNoSuchMember);
        return Ok();
    }

private:
    std::string value_;
    int32_t first_;
    std::vector<Variant> groups_;
};

class RegExpObject : public HostObject {
public:
    std::string typeName() const override { return "IRegExp2"; }

    ScriptError invoke(std::string_view name, Access access, Args args, const Variant& value,
                       Variant& result) override {
        try {
            return dispatch(name, access, args, value, result);
        } catch (const RuntimeError& e) {
            return Fail(e.number, e.description);
        } catch (const std::regex_error&) {
            return Fail(ErrRegexSyntax);
        }
    }

private:
    ScriptError dispatch(std::string_view name, Access access, Args args, const Variant& value, Variant& result) {
        bool set = access == Access::Let;
        if (SameName(name, "Pattern"))
            return property(set, pattern_, value, result);
        if (SameName(name, "IgnoreCase"))
            return flag(set, ignoreCase_, value, result);
        if (SameName(name, "Global"))
            return flag(set, global_, value, result);
        if (SameName(name, "MultiLine"))
            return flag(set, multiLine_, value, result);
        if (SameName(name, "Test")) {
            if (args.size() != 1)
                return Fail(ErrWrongArgCount);
            std::string text = TextValue(*args[0]);
            result = Variant::boolean(std::regex_search(text, compiled()));
            return Ok();
        }
        if (SameName(name, "Execute")) {
            if (args.size() != 1)
                return Fail(ErrWrongArgCount);
            result = Variant::object(std::make_shared<ValueList>(execute(TextValue(*args[0])), "IMatchCollection2"));
            return Ok();
        }
        if (SameName(name, "Replace")) {
            if (args.size() != 2)
                return Fail(ErrWrongArgCount);
            std::string text = TextValue(*args[0]), with = TextValue(*args[1]);
            auto flags = global_ ? std::regex_constants::format_default : std::regex_constants::format_first_only;
            result = Variant::string(std::regex_replace(text, compiled(), with, flags));
            return Ok();
        }
        return Fail(ErrNoSuchMember);
    }

    ScriptError property(bool set, std::string& field, const Variant& value, Variant& result) {
        if (set) {
            field = TextValue(value);
            dirty_ = true;
        } else {
            result = Variant::string(field);
        }
        return Ok();
    }

    ScriptError flag(bool set, bool& field, const Variant& value, Variant& result) {
        if (set) {
            field = ToBool(value.isObject() ? ValueOf(value) : value);
            dirty_ = true;
        } else {
            result = Variant::boolean(field);
        }
        return Ok();
    }

    // Back references and repeat counts longer than the standard library's
    // reader handles safely (it overflows on them) are refused as bad patterns.
    static bool SafeNumbers(const std::string& pattern) {
        for (size_t k = 0; k < pattern.size(); ++k) {
            char c = pattern[k];
            if (c != '\\' && c != '{' && c != ',')
                continue;
            size_t digits = 0;
            while (k + 1 + digits < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[k + 1 + digits])))
                ++digits;
            if (digits > 6)
                return false;
            if (c == '\\')
                ++k;  // the escaped character is not a new introducer
        }
        return true;
    }

    const std::regex& compiled() {
        if (dirty_) {
            if (!SafeNumbers(pattern_))
                Throw(ErrRegexSyntax);
            auto options = std::regex::ECMAScript;
            if (ignoreCase_)
                options |= std::regex::icase;
            if (multiLine_)
                options |= std::regex::multiline;
            regex_ = std::regex(pattern_, options);
            dirty_ = false;
        }
        return regex_;
    }

    std::vector<Variant> execute(const std::string& text) {
        std::vector<Variant> matches;
        const std::regex& re = compiled();
        for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it) {
            const std::smatch& m = *it;
            std::vector<Variant> groups;
            for (size_t g = 1; g < m.size(); ++g)
                groups.push_back(m[g].matched ? Variant::string(m[g].str()) : Variant());
            int32_t first = CharCount(text, static_cast<size_t>(m.position(0)));
            matches.push_back(Variant::object(std::make_shared<MatchObject>(m.str(0), first, std::move(groups))));
            if (!global_)
                break;
        }
        return matches;
    }

    std::string pattern_;
    bool ignoreCase_ = false;
    bool global_ = false;
    bool multiLine_ = false;
    bool dirty_ = true;
    std::regex regex_;
};

}  // namespace

std::shared_ptr<HostObject> NewRegExp() { return std::make_shared<RegExpObject>(); }

}  // namespace vbs
