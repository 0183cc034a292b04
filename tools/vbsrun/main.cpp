// vbsrun FILE.vbs [args...]: runs a script in a fresh host with a console
// WScript object. Exit 0 after a clean run (or WScript.Quit's code); on an
// unhandled error one line on stderr and exit 1.

#include <pthread.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "WScriptObject.h"
#include "vbscript/ScriptHost.h"

using namespace vbsrun;

namespace {

struct Job {
    std::string path;
    std::string text;
    std::vector<std::string> args;
    int exitCode = 0;
};

// Deep script recursion needs a deep C++ stack: run on a thread that has one.
constexpr size_t kStackBytes = 512u * 1024 * 1024;
constexpr int kMaxCallDepth = 10000;
constexpr size_t kStackLimit = 384u * 1024 * 1024;

void* RunScript(void* data) {
    Job& job = *static_cast<Job*>(data);
    auto wscript = std::make_shared<WScriptObject>(job.path, job.args);
    vbs::ScriptHost host;
    host.setMaxCallDepth(kMaxCallDepth);
    host.setStackLimit(kStackLimit);
    host.setHooks({
        [](const std::string& prompt, int buttons, const std::string&) {
            // A console has no buttons: show the text, take the default one.
            std::printf("%s\n", prompt.c_str());
            return vbs::DefaultMsgBoxAnswer(buttons);
        },
        [](const std::string& prompt, const std::string&, std::string& answer) {
            std::printf("%s ", prompt.c_str());
            std::fflush(stdout);
            return static_cast<bool>(std::getline(std::cin, answer));
        },
    });
    host.addObject("WScript", wscript);
    bool ok = host.addCode(job.text);
    std::fflush(stdout);
    if (wscript->quitRequested()) {
        job.exitCode = wscript->exitCode();
    } else if (!ok) {
        const vbs::ScriptError& e = host.lastError();
        std::fprintf(stderr, "%s(%d, %d) %s %d: %s\n", job.path.c_str(), e.line,
                     e.column ? e.column : 1, e.source.c_str(), e.number, e.description.c_str());
        job.exitCode = 1;
    }
    return nullptr;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: vbsrun FILE.vbs [args...]\n");
        return 2;
    }
    Job job;
    job.path = argv[1];
    std::ifstream in(job.path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot open file\n", job.path.c_str());
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    job.text = text.str();
    for (int k = 2; k < argc; ++k)
        job.args.push_back(argv[k]);

    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, kStackBytes);
    pthread_t thread;
    if (pthread_create(&thread, &attr, RunScript, &job) != 0) {
        RunScript(&job);
    } else {
        pthread_join(thread, nullptr);
    }
    pthread_attr_destroy(&attr);
    std::fflush(stdout);
    return job.exitCode;
}
