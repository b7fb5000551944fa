/*
 * Runs a prepared program in a fresh engine and records what it does, for tests to compare.
 * Recorder receives the engine's events and writes them twice: as readable Events for expectations
 * and as an exact Trace for comparing runs. RunProgram evaluates in the fast way first and then,
 * unless a limit ended the run, repeats the program in the two other ways and expects the same
 * trace.
 */
#include "engine_harness.h"

#include "deep_stack.h"
#include "stop_timer.h"

#include <gtest/gtest.h>

#include <cstdio>

// Rounds to 17 significant digits, so two values that differ only in their last bits can look
// alike here.
std::string Text(Extended Value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17Lg", Value);
    return buffer;
}

namespace {
// The hexadecimal form is not rounded, so a difference in the last bit between two evaluations
// shows in the trace.
std::string Exact(Extended Value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%La", Value);
    return buffer;
}

// Holds references to the result's vectors, so that result must outlive the run. Errors go to the
// trace alone; tests read them from ErrorCode and ErrorPos.
struct Recorder {
    std::vector<std::string>& events;
    std::vector<std::string>& trace;
    void Out(TCompiler&, const std::string& text) {
        std::string line = text;
        // Takes off one line break at the end; any before it stay in the event.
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

RunResult RunProgramBy(const std::string& Prepared, std::chrono::milliseconds TimeLimit,
                       TEvaluation Evaluation) {
    RunResult result;
    Recorder recorder{result.Events, result.Trace};
    TCompiler engine;
    engine.RegisterBuiltins();
    engine.OnOut = BindEvent<&Recorder::Out>(&recorder);
    // FastUnannounced differs from Fast only in this: nothing listens for changes of variables.
    if (Evaluation != TEvaluation::FastUnannounced)
        engine.OnVarChange = BindEvent<&Recorder::Var>(&recorder);
    engine.OnPoint = BindEvent<&Recorder::Point>(&recorder);
    engine.OnColor = BindEvent<&Recorder::Color>(&recorder);
    engine.OnBreak = BindEvent<&Recorder::Break>(&recorder);
    engine.OnError = BindEvent<&Recorder::Error>(&recorder);
    engine.SpecializeNodes = Evaluation != TEvaluation::Plain;
    TStopTimer timer(engine);
    // Set before compiling, so the limit covers Compile as well as Evaluate.
    const TStopTimer::TBound bound(timer, TimeLimit);
    try {
        RunWithLargeStack([&] {
            engine.Reset();
            engine.Compile(Prepared);
            // After a compile error nothing is evaluated, and Evaluated stays as it was.
            if (engine.ErrorCode == 0) {
                result.Evaluated = true;
                result.Value = engine.Evaluate(engine.Root);
            }
        });
    } catch (const EFault& fault) {
        result.Fault = fault.what();
        result.Trace.push_back("fault " + result.Fault);
    }
    // Written after a fault or an error too, so the traces of failed runs also end with a value
    // and the variables.
    result.Trace.push_back("value " + Exact(result.Value));
    for (int32_t i = 0; i < engine.VariableCount; ++i)
        if (!engine.Variables[i].Name.empty())
            result.Trace.push_back("final " + engine.Variables[i].Name + "=" +
                                   Exact(engine.Variables[i].Value));
    result.ErrorCode = engine.ErrorCode;
    result.ErrorPos = engine.ErrorPos;
    return result;
}

namespace {
std::vector<std::string> WithoutVariableEvents(std::vector<std::string> trace) {
    // Output lines begin with "out ", so text that a program prints cannot be taken for a variable
    // event. The "final " lines stay.
    std::erase_if(trace, [](const std::string& line) { return line.starts_with("var "); });
    return trace;
}
} // namespace

void ExpectSameByEveryEvaluation(const std::string& Prepared, const RunResult& Fast,
                                 std::chrono::milliseconds TimeLimit) {
    SCOPED_TRACE(Prepared.substr(0, 200));
    EXPECT_EQ(RunProgramBy(Prepared, TimeLimit, TEvaluation::Plain).Trace, Fast.Trace);
    // Without a listener the run has no "var " lines, so they are taken out of the fast trace; the
    // final values are still compared.
    EXPECT_EQ(RunProgramBy(Prepared, TimeLimit, TEvaluation::FastUnannounced).Trace,
              WithoutVariableEvents(Fast.Trace));
}

RunResult RunProgram(const std::string& Prepared, std::chrono::milliseconds TimeLimit) {
    RunResult fast = RunProgramBy(Prepared, TimeLimit, TEvaluation::Fast);
    // Where these two faults strike depends on the time and stack a run uses, not on the program
    // alone, so the traces need not agree.
    if (fast.Fault != FaultTimeLimit && fast.Fault != FaultStackOverflow)
        ExpectSameByEveryEvaluation(Prepared, fast, TimeLimit);
    return fast;
}
