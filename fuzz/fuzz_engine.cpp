// Prepares, compiles and evaluates arbitrary bytes with every event connected and a short time
// limit. Any crash, hang or sanitizer report is a finding.
#include "compiling.h"
#include "deep_stack.h"
#include "source_preparation.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {
struct Sink {
    size_t events = 0;
    void Out(TCompiler&, const std::string& text) { events += text.size(); }
    void Var(TCompiler&, const std::string& name, Extended) { events += name.size(); }
    void Point(TCompiler&, Extended, Extended) { ++events; }
    void Color(TCompiler&, uint32_t) { ++events; }
    void Break(TCompiler&) { ++events; }
    void Error(TCompiler&, int32_t, int32_t) { ++events; }
};

TCompiler& Engine() {
    static Sink sink;
    static TCompiler engine;
    static bool wired = [] {
        engine.RegisterBuiltins();
        engine.OnOut = BindEvent<&Sink::Out>(&sink);
        engine.OnVarChange = BindEvent<&Sink::Var>(&sink);
        engine.OnPoint = BindEvent<&Sink::Point>(&sink);
        engine.OnColor = BindEvent<&Sink::Color>(&sink);
        engine.OnBreak = BindEvent<&Sink::Break>(&sink);
        engine.OnError = BindEvent<&Sink::Error>(&sink);
        engine.SetTimeLimit(std::chrono::milliseconds(50));
        return true;
    }();
    (void)wired;
    return engine;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    TCompiler& engine = Engine();
    std::string prepared = PrepareProgram(std::string(reinterpret_cast<const char*>(Data), Size));
    try {
        RunWithLargeStack([&] {
            engine.Reset();
            engine.Compile(prepared);
            if (engine.ErrorCode == 0) engine.Evaluate(engine.Root);
            ErrorText(engine.ErrorCode);
        });
    } catch (const EFault&) {
        // A fault is a normal end of a run.
    }
    return 0;
}
