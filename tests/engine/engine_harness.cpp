/*
 * Runs a program text in an engine of its own and turns what leaves it into text that tests can
 * compare. RunProgram binds the engine's events to a Recorder, which appends to the result's two
 * lists while the program compiles and evaluates, so whatever came before a fault is kept. Error
 * code and position are read from the engine only after the run, because evaluation can raise
 * errors too.
 */
#include "engine_harness.h"

#include "deep_stack.h"
#include "stop_timer.h"

#include <cstdio>

std::string Text(Extended Value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17Lg", Value);
    return buffer;
}

namespace {
std::string Exact(Extended Value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%La", Value);
    return buffer;
}

// Holds references into the RunResult, which has to outlive it. Errors go to the trace alone, so a
// test comparing Events doesn't see them.
struct Recorder {
    std::vector<std::string>& events;
    std::vector<std::string>& trace;
    void Out(TCompiler&, const std::string& text) {
        std::string line = text;
        // Drops one closing line end: "hi\r\n" is recorded as "out hi".
        if (line.size() >= 2 && line.ends_with("\r\n")) line.resize(line.size() - 2);
        events.push_back("out " + line);
        trace.push_back(events.back());
    }
    void Var(TCompiler&, const std::string& name, Extended value) {
        events.push_back("var " + name + "=" + Text(value));
        trace.push_back("var " + name + "=" + Exact(value));
    }
    void Point(TCompiler&, Extended x, Extended y) {
        events.push_back("point " + Text(x) + " " + Text(y));
        trace.push_back("point " + Exact(x) + " " + Exact(y));
    }
    void Color(TCompiler&, uint32_t color) {
        events.push_back("color " + std::to_string(color));
        trace.push_back(events.back());
    }
    void Break(TCompiler&) {
        events.push_back("break");
        trace.push_back(events.back());
    }
    void Error(TCompiler&, int32_t pos, int32_t code) {
        trace.push_back("error " + std::to_string(code) + " at " + std::to_string(pos));
    }
};
} // namespace

RunResult RunProgram(const std::string& Prepared, std::chrono::milliseconds TimeLimit,
                     bool SpecializeNodes) {
    RunResult result;
    Recorder recorder{result.Events, result.Trace};
    TCompiler engine;
    engine.RegisterBuiltins();
    engine.OnOut = BindEvent<&Recorder::Out>(&recorder);
    engine.OnVarChange = BindEvent<&Recorder::Var>(&recorder);
    engine.OnPoint = BindEvent<&Recorder::Point>(&recorder);
    engine.OnColor = BindEvent<&Recorder::Color>(&recorder);
    engine.OnBreak = BindEvent<&Recorder::Break>(&recorder);
    engine.OnError = BindEvent<&Recorder::Error>(&recorder);
    engine.SpecializeNodes = SpecializeNodes;
    // Destruction runs backwards: the bound goes before the timer, and the timer before the engine
    // it was given.
    TStopTimer timer(engine);
    const TStopTimer::TBound bound(timer, TimeLimit);
    try {
        RunWithLargeStack([&] {
            engine.Reset();
            engine.Compile(Prepared);
            if (engine.ErrorCode == 0) {
                // Set before evaluating, so it stays true when Evaluate faults; Value then keeps
                // its 0.
                result.Evaluated = true;
                result.Value = engine.Evaluate(engine.Root);
            }
        });
    } catch (const EFault& fault) {
        result.Fault = fault.what();
        result.Trace.push_back("fault " + result.Fault);
    }
    result.Trace.push_back("value " + Exact(result.Value));
    result.ErrorCode = engine.ErrorCode;
    result.ErrorPos = engine.ErrorPos;
    return result;
}
