// The same event code is added to a display's host every time its event
// fires: adding a text the host has already compiled must cost far less than
// adding a new one.
#include "vbscript/ScriptHost.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using vbs::ScriptHost;

// Twenty lines of the kind display code runs on every automatic event.
std::string eventCode(int variant) {
    std::string text = "' event " + std::to_string(variant) + "\n";
    text += "Dim nivel, alarma, texto\n"
            "nivel = 57.25\n"
            "If nivel > 80 Then\n"
            "    alarma = True\n"
            "ElseIf nivel < 10 Then\n"
            "    alarma = True\n"
            "Else\n"
            "    alarma = False\n"
            "End If\n"
            "texto = \"Nivel: \" & FormatNumber(nivel, 1) & \" %\"\n"
            "Select Case Int(nivel / 25)\n"
            "    Case 0: texto = texto & \" bajo\"\n"
            "    Case 1, 2: texto = texto & \" normal\"\n"
            "    Case Else: texto = texto & \" alto\"\n"
            "End Select\n"
            "If alarma Then texto = UCase(texto)\n"
            "nivel = nivel + 1\n"
            "texto = Left(texto, 40)\n";
    return text;
}

void AddSameEventCode(benchmark::State& state) {
    const std::string text = eventCode(0);
    for (auto _ : state) {
        ScriptHost host;
        for (int i = 0; i < 10000; ++i)
            benchmark::DoNotOptimize(host.addCode(text));
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(AddSameEventCode)->Unit(benchmark::kMillisecond);

void AddDistinctEventCode(benchmark::State& state) {
    std::vector<std::string> texts;
    for (int i = 0; i < 10000; ++i)
        texts.push_back(eventCode(i));
    for (auto _ : state) {
        ScriptHost host;
        for (const std::string& text : texts)
            benchmark::DoNotOptimize(host.addCode(text));
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(AddDistinctEventCode)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
