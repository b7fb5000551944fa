#include "engine_harness.h"

#include "deep_stack.h"

#include <cstdio>

std::string Text(Extended Value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17Lg", Value);
    return buffer;
}

namespace {
struct Recorder {
    std::vector<std::string>& events;
    void Out(TCompiler&, const std::string& text) {
        std::string line = text;
        if (line.size() >= 2 && line.ends_with("\r\n")) line.resize(line.size() - 2);
        events.push_back("out " + line);
    }
    void Var(TCompiler&, const std::string& name, Extended value) {
        events.push_back("var " + name + "=" + Text(value));
    }
    void Point(TCompiler&, Extended x, Extended y) {
        events.push_back("point " + Text(x) + " " + Text(y));
    }
    void Color(TCompiler&, uint32_t color) { events.push_back("color " + std::to_string(color)); }
    void Break(TCompiler&) { events.push_back("break"); }
};
} // namespace

RunResult RunProgram(const std::string& Prepared, std::chrono::milliseconds TimeLimit) {
    RunResult result;
    Recorder recorder{result.Events};
    TCompiler engine;
    engine.RegisterBuiltins();
    engine.OnOut = BindEvent<&Recorder::Out>(&recorder);
    engine.OnVarChange = BindEvent<&Recorder::Var>(&recorder);
    engine.OnPoint = BindEvent<&Recorder::Point>(&recorder);
    engine.OnColor = BindEvent<&Recorder::Color>(&recorder);
    engine.OnBreak = BindEvent<&Recorder::Break>(&recorder);
    engine.SetTimeLimit(TimeLimit);
    try {
        RunWithLargeStack([&] {
            engine.Reset();
            engine.Compile(Prepared);
            if (engine.ErrorCode == 0) {
                result.Evaluated = true;
                result.Value = engine.Evaluate(engine.Root);
            }
        });
    } catch (const EFault& fault) {
        result.Fault = fault.what();
    }
    result.ErrorCode = engine.ErrorCode;
    result.ErrorPos = engine.ErrorPos;
    return result;
}
