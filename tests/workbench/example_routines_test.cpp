// The shipped examples through the cycle, with the standard library in front, computed by the
// engine's specialized routines and by the plain routine of every node: the same plotting calls
// with their coordinates to the bit, the same output, variables and result.
#include "deep_stack.h"
#include "document_text.h"
#include "recalculation_cycle.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ostringstream s;
    s << std::ifstream(path, std::ios::binary).rdbuf();
    return s.str();
}

std::string Exact(Extended value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%La", value);
    return buffer;
}

// Every plotting call in order, then what the window shows of the run.
struct PlotTrace {
    std::vector<std::string> Lines;
    void Point(TCompiler&, Extended x, Extended y) {
        Lines.push_back("point " + Exact(x) + " " + Exact(y));
    }
    void Color(TCompiler&, uint32_t color) { Lines.push_back("color " + std::to_string(color)); }
    void Break(TCompiler&) { Lines.push_back("break"); }
};

std::vector<std::string> RunTrace(const std::string& document, bool specialize) {
    TRecalculationCycle cycle(StdLibTextFromFile(ReadFile(TALLYWICK_STDLIB)), TALLYWICK_STDLIB);
    PlotTrace trace;
    TCompiler& engine = cycle.Compiler();
    engine.SpecializeNodes = specialize;
    engine.OnPoint = BindEvent<&PlotTrace::Point>(&trace);
    engine.OnColor = BindEvent<&PlotTrace::Color>(&trace);
    engine.OnBreak = BindEvent<&PlotTrace::Break>(&trace);
    RunWithLargeStack([&] { cycle.Run({"example.tlw", document}); });
    const TCycleModel& model = cycle.Model();
    trace.Lines.push_back("output " + model.OutputText());
    for (const auto& [name, value] : model.VariableRows())
        trace.Lines.push_back("variable " + std::string(name) + " " + std::string(value));
    trace.Lines.push_back("result " + model.ResultText + (model.ResultIsValue ? "" : " (error)"));
    return trace.Lines;
}

TEST(ExampleRoutines, EveryExampleRunsAsByThePlainRoutines) {
    int examples = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TALLYWICK_EXAMPLES)) {
        if (entry.path().extension() != ".tlw") continue;
        SCOPED_TRACE(entry.path().filename().string());
        ++examples;
        const std::string document = ReadFile(entry.path());
        const std::vector<std::string> fast = RunTrace(document, true);
        EXPECT_GT(fast.size(), 3u); // every example plots
        EXPECT_EQ(fast, RunTrace(document, false));
    }
    EXPECT_GE(examples, 9);
}

} // namespace
