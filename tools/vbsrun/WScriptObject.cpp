#include "WScriptObject.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "vbscript/Errors.h"
#include "vbscript/Variant.h"

namespace vbsrun {

using namespace vbs;

namespace {

// A text stream on stdout or stderr.
class ConsoleStream : public HostObject {
public:
    explicit ConsoleStream(FILE* file) : file_(file) {}
    ScriptError invoke(std::string_view name, Access, Args args, const Variant&,
                       Variant&) override {
        bool line = SameName(name, "writeline");
        if (line || SameName(name, "write")) {
            if (args.size() > 1 || (!line && args.empty())) return Fail(ErrWrongArgCount);
            try {
                std::string text = args.empty() ? std::string() : WScriptObject::EchoText(*args[0]);
                std::fwrite(text.data(), 1, text.size(), file_);
            } catch (const RuntimeError& e) {
                return Fail(e.number, e.description);
            }
            if (line) std::fputc('\n', file_);
            return Ok();
        }
        if (SameName(name, "writeblanklines")) {
            int n = args.empty() ? 0 : ToLong(*args[0]);
            for (int k = 0; k < n; ++k)
                std::fputc('\n', file_);
            return Ok();
        }
        if (SameName(name, "close")) return Ok();
        return Fail(ErrNoSuchMember);
    }

private:
    FILE* file_;
};

// WScript.Arguments: Count, Length, Item(i) and the default member.
class ArgumentList : public HostObject {
public:
    explicit ArgumentList(std::vector<std::string> items) : items_(std::move(items)) {}
    enum Member { Count, Item };
    int memberId(std::string_view name) const override {
        if (SameName(name, "count") || SameName(name, "length")) return Count;
        if (SameName(name, "item")) return Item;
        return -1;
    }
    ScriptError invoke(std::string_view name, Access access, Args args, const Variant& value,
                       Variant& result) override {
        const int id = name.empty() ? Item : memberId(name);
        if (id < 0) return Fail(ErrNoSuchMember);
        return invokeId(id, name, access, args, value, result);
    }
    ScriptError invokeId(int id, std::string_view, Access access, Args args, const Variant&,
                         Variant& result) override {
        if (access == Access::Let || access == Access::Set) return Fail(ErrNoSuchMember);
        if (id == Count) {
            result = Variant::long_(static_cast<int32_t>(items_.size()));
            return Ok();
        }
        if (args.size() != 1) return Fail(ErrWrongArgCount);
        int32_t index;
        try {
            index = ToLong(*args[0]);
        } catch (const RuntimeError& e) {
            return Fail(e.number, e.description);
        }
        if (index < 0 || index >= static_cast<int32_t>(items_.size())) return Fail(ErrSubscript);
        result = Variant::string(items_[index]);
        return Ok();
    }
    ScriptError enumerate(std::vector<Variant>& items) override {
        for (const auto& s : items_)
            items.push_back(Variant::string(s));
        return Ok();
    }

private:
    std::vector<std::string> items_;
};

std::string BaseName(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

WScriptObject::WScriptObject(std::string scriptPath, std::vector<std::string> arguments)
    : path_(std::move(scriptPath)),
      arguments_(Variant::object(std::make_shared<ArgumentList>(std::move(arguments)))),
      stdOut_(std::make_shared<ConsoleStream>(stdout)),
      stdErr_(std::make_shared<ConsoleStream>(stderr)) {}

std::string WScriptObject::EchoText(const Variant& v) {
    if (v.isNull()) return "Null";
    if (v.isObject()) return EchoText(ValueOf(v));
    return ToString(v);
}

namespace {

// WScript's members, numbered for HostObject::memberId (the order of kMembers).
enum Member {
    Echo,
    Quit,
    Arguments,
    ScriptName,
    ScriptFullName,
    StdOut,
    StdErr,
    Name,
    Version,
    Interactive,
    Sleep
};
constexpr std::string_view kMembers[] = {"echo",           "quit",        "arguments", "scriptname",
                                         "scriptfullname", "stdout",      "stderr",    "name",
                                         "version",        "interactive", "sleep"};

} // namespace

int WScriptObject::memberId(std::string_view name) const {
    for (size_t k = 0; k < std::size(kMembers); ++k)
        if (SameName(name, kMembers[k])) return static_cast<int>(k);
    return -1;
}

ScriptError WScriptObject::invoke(std::string_view name, Access access, Args args,
                                  const Variant& value, Variant& result) {
    const int id = name.empty() ? Name : memberId(name);
    if (id < 0) return Fail(ErrNoSuchMember);
    return invokeId(id, name, access, args, value, result);
}

ScriptError WScriptObject::invokeId(int id, std::string_view, Access access, Args args,
                                    const Variant&, Variant& result) {
    if (access == Access::Let || access == Access::Set) return Fail(ErrNoSuchMember);
    try {
        switch (id) {
        case Echo: {
            std::string line;
            for (size_t k = 0; k < args.size(); ++k) {
                if (k) line += ' ';
                line += EchoText(*args[k]);
            }
            line += '\n';
            std::fwrite(line.data(), 1, line.size(), stdout);
            return Ok();
        }
        case Quit:
            quit_ = true;
            exitCode_ = args.empty() || IsMissing(*args[0]) ? 0 : ToLong(*args[0]);
            return Fail(ErrAborted);
        case Arguments:
            if (args.empty()) {
                result = arguments_;
                return Ok();
            }
            return arguments_.obj->invoke("", Access::Get, args, Variant(), result);
        case ScriptName:
            result = Variant::string(BaseName(path_));
            return Ok();
        case ScriptFullName: {
            std::error_code ec;
            auto full = std::filesystem::absolute(path_, ec);
            result = Variant::string(ec ? path_ : full.string());
            return Ok();
        }
        case StdOut:
            result = Variant::object(stdOut_);
            return Ok();
        case StdErr:
            result = Variant::object(stdErr_);
            return Ok();
        case Name:
            result = Variant::string("Windows Script Host");
            return Ok();
        case Version:
            result = Variant::string("5.8");
            return Ok();
        case Interactive:
            result = Variant::boolean(false);
            return Ok();
        case Sleep: {
            int ms = args.empty() ? 0 : ToLong(*args[0]);
            if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            return Ok();
        }
        default:
            break;
        }
    } catch (const RuntimeError& e) {
        return Fail(e.number, e.description);
    }
    return Fail(ErrNoSuchMember);
}

} // namespace vbsrun
