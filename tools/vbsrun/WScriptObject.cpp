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
    ScriptError invoke(std::string_view name, Access access, Args args, const Variant&,
                       Variant& result) override {
        if (access == Access::Let || access == Access::Set) return Fail(ErrNoSuchMember);
        if (SameName(name, "count") || SameName(name, "length")) {
            result = Variant::long_(static_cast<int32_t>(items_.size()));
            return Ok();
        }
        if (name.empty() || SameName(name, "item")) {
            if (args.size() != 1) return Fail(ErrWrongArgCount);
            int32_t index;
            try {
                index = ToLong(*args[0]);
            } catch (const RuntimeError& e) {
                return Fail(e.number, e.description);
            }
            if (index < 0 || index >= static_cast<int32_t>(items_.size()))
                return Fail(ErrSubscript);
            result = Variant::string(items_[index]);
            return Ok();
        }
        return Fail(ErrNoSuchMember);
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
      arguments_(std::make_shared<ArgumentList>(std::move(arguments))),
      stdOut_(std::make_shared<ConsoleStream>(stdout)),
      stdErr_(std::make_shared<ConsoleStream>(stderr)) {}

std::string WScriptObject::EchoText(const Variant& v) {
    if (v.isNull()) return "Null";
    if (v.isObject()) return EchoText(ValueOf(v));
    return ToString(v);
}

ScriptError WScriptObject::invoke(std::string_view name, Access access, Args args, const Variant&,
                                  Variant& result) {
    if (access == Access::Let || access == Access::Set) return Fail(ErrNoSuchMember);
    try {
        if (SameName(name, "echo")) {
            std::string line;
            for (size_t k = 0; k < args.size(); ++k) {
                if (k) line += ' ';
                line += EchoText(*args[k]);
            }
            line += '\n';
            std::fwrite(line.data(), 1, line.size(), stdout);
            return Ok();
        }
        if (SameName(name, "quit")) {
            quit_ = true;
            exitCode_ = args.empty() || IsMissing(*args[0]) ? 0 : ToLong(*args[0]);
            return Fail(ErrAborted);
        }
        if (SameName(name, "arguments")) {
            if (args.empty()) {
                result = Variant::object(arguments_);
                return Ok();
            }
            return arguments_->invoke("", Access::Get, args, Variant(), result);
        }
        if (SameName(name, "scriptname")) {
            result = Variant::string(BaseName(path_));
            return Ok();
        }
        if (SameName(name, "scriptfullname")) {
            std::error_code ec;
            auto full = std::filesystem::absolute(path_, ec);
            result = Variant::string(ec ? path_ : full.string());
            return Ok();
        }
        if (SameName(name, "stdout") || SameName(name, "stderr")) {
            result = Variant::object(SameName(name, "stdout") ? stdOut_ : stdErr_);
            return Ok();
        }
        if (SameName(name, "name") || name.empty()) {
            result = Variant::string("Windows Script Host");
            return Ok();
        }
        if (SameName(name, "version")) {
            result = Variant::string("5.8");
            return Ok();
        }
        if (SameName(name, "interactive")) {
            result = Variant::boolean(false);
            return Ok();
        }
        if (SameName(name, "sleep")) {
            int ms = args.empty() ? 0 : ToLong(*args[0]);
            if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            return Ok();
        }
    } catch (const RuntimeError& e) {
        return Fail(e.number, e.description);
    }
    return Fail(ErrNoSuchMember);
}

} // namespace vbsrun
