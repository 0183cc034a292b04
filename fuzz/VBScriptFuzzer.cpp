// Compiles and runs arbitrary text as VBScript in a fresh host with a small
// run budget: any crash, hang or sanitizer report is a fault of the engine.
// Files stay out of reach (no FileSystemObject).
//
// The language test scripts make a good seed corpus:
//   vbscript_fuzzer -detect_leaks=0 -max_len=4096 CORPUS_DIR tests/vbscript/scripts/*/
// Leak detection is off because reference cycles (a Dictionary holding
// itself, objects pointing at each other) outlive their script: reference
// counting cannot free them, and scripts are written knowing it.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "vbscript/ScriptHost.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vbs::ScriptHost host;
    host.setStepBudget(20'000);
    host.setTimeBudget(std::chrono::milliseconds(500));
    host.setMaxCallDepth(200);
    host.setFileSystemAllowed(false);
    host.setHooks({[](const std::string&, int, const std::string&) { return 1; },
                   [](const std::string&, const std::string&, std::string&) { return false; }});
    std::string_view text(reinterpret_cast<const char*>(data), size);
    host.addCode(text);
    vbs::Variant result;
    host.eval(text, result);
    return 0;
}
