// Speed of what the user waits for: compiling, evaluating, plotting, one keystroke, drag steps,
// how soon the window is free again while a program runs without end, and the cost of one call of
// each elementary function.
#include "async_workbench.h"
#include "deep_stack.h"
#include "document_text.h"
#include "faults.h"
#include "literal_step.h"
#include "slider_assignments.h"
#include "source_preparation.h"
#include "view_drag.h"
#include "workbench.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <malloc.h>
#include <unistd.h>

namespace {

std::string ReadFile(const std::string& path) {
    std::ostringstream s;
    s << std::ifstream(path, std::ios::binary).rdbuf();
    return s.str();
}

// The options of a window at start: the standard library beside the executable.
TWorkbenchOptions Options(bool withStdLib) {
    const std::string dir = QCoreApplication::applicationDirPath().toStdString();
    const std::string stdLib = withStdLib ? StdLibTextFromFile(ReadFile(dir + "/StdLib.tlw")) : "";
    return {stdLib, dir + "/StdLib.tlw"};
}

TDocument Document(std::string text) {
    return {QCoreApplication::applicationDirPath().toStdString() + "/bench.tlw", std::move(text)};
}

// A workbench as the window has it at start, with a document.
std::unique_ptr<TWorkbench> NewWorkbench(bool withStdLib, const std::string& document) {
    auto w = std::make_unique<TWorkbench>(Options(withStdLib));
    w->SetDocument(Document(document));
    return w;
}

void Compile(benchmark::State& state) {
    const std::string statement = "a'a+1;b'b*2-a/3;If(a>b,Out(\"a=\",a),Point(a,b*0.5));";
    std::string text;
    while (text.size() < (1 << 20)) text += statement;
    text += "0";
    TCompiler engine;
    engine.RegisterBuiltins();
    for (auto _ : state) {
        RunWithLargeStack([&] {
            engine.Reset();
            engine.Compile(text);
        });
    }
    if (engine.ErrorCode) state.SkipWithError("the program does not compile");
    state.counters["ns_per_byte"] =
        benchmark::Counter(double(state.iterations()) * double(text.size()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// A whole run of a document through the cycle, without the repaint.
void RunProgram(benchmark::State& state, const std::string& document, int64_t iterations) {
    TRecalculationCycle cycle("", "");
    TLargeStackThread runner;
    const TDocument doc = Document(document);
    for (auto _ : state) runner.Run([&] { cycle.Run(doc); });
    if (!cycle.Model().ResultIsValue) state.SkipWithError(cycle.Model().ResultText.c_str());
    state.counters["ns_per_iteration"] =
        benchmark::Counter(double(state.iterations()) * double(iterations),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void WhileLoop(benchmark::State& state) {
    RunProgram(state, "i:=0;s:=0;While(i<1000000,(s:=s+i;i:=i+1));s", 1000000);
}

// Three small functions called with variables and expressions of them in every pass of a loop.
void UserFunctions(benchmark::State& state) {
    RunProgram(state,
               "f(x)=x*x+1;g(x,y)=If(x<y,x/2,y-x);h(t)=Sin(t)/(1+t*t);i:=0;s:=0;"
               "While(i<200000,(s:=s+f(i)+g(i,s)+h(i/1000);i:=i+1));s",
               200000);
}

// One call of an elementary function, over arguments spread evenly across [-10, 10], the range
// of a typical plot.
template <Extended (*Function)(Extended)> void TrigFunction(benchmark::State& state) {
    constexpr int count = 1000;
    std::vector<Extended> arguments(count);
    for (int k = 0; k < count; ++k) arguments[k] = -10 + 20 * Extended(k) / count;
    Extended sum = 0;
    for (auto _ : state)
        for (Extended x : arguments) sum += Function(x);
    benchmark::DoNotOptimize(sum);
    state.counters["ns_per_call"] =
        benchmark::Counter(double(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The whole cycle of one edit: the run and the repaint that replays it.
void WholeCycle(benchmark::State& state, const std::string& document, bool withStdLib) {
    auto w = NewWorkbench(withStdLib, document);
    for (auto _ : state) w->Recalculate();
    if (!w->Model().ResultIsValue) state.SkipWithError(w->Model().ResultText.c_str());
}

const char* const HundredThousandPoints =
    "i:=0;While(i<100000,(Point(i/10000-5,Sin(i/1000));i:=i+1))";

void Plot100k(benchmark::State& state) {
    WholeCycle(state, HundredThousandPoints, false);
}

std::string RealisticDocument() {
    std::string doc = "// A realistic document of about 150 lines\r\n";
    for (int k = 0; k < 12; ++k) {
        std::string n = std::to_string(k);
        doc += "// part " + n + "\r\n";
        doc += "f" + n + "(x) = Sin(x * " + n + ".5) + Cos(x / (" + n + " + 1));\r\n";
        doc += "a" + n + " := Sqrt(" + n + " + 1) * Pi;\r\n";
        doc += "b" + n + " := Max(a" + n + ", Abs(" + n + " - 5)) + Min(1, 2);\r\n";
        doc += "If(a" + n + " > b" + n + ", Out(\"a\", a" + n + "), Out(\"b\", b" + n + "));\r\n";
        doc += "c" + n + " := Round(a" + n + " * 100) / 100;\r\n";
        doc += "d" + n + " := Avg(a" + n + ", b" + n + ", c" + n + ");\r\n";
        doc += "e" + n + " := Case(" + n + " - 4, 1, 2, 3, 4);\r\n";
        doc += "s" + n + " := Sum(d" + n + ", e" + n + ", 1);\r\n";
        doc += "(* a block comment *) t := 0;\r\n";
        doc += "Out(\"s\", s" + n + ", f" + n + "(1));\r\n";
        doc += "Break(0);\r\n";
    }
    doc += "Color(0, 0.5, 1);\r\n";
    doc += "x := -5;\r\n";
    doc += "While(x < 5, (Point(x, f3(x)); x := x + 0.05));\r\n";
    doc += "s1 + s2";
    return doc;
}

void Keystroke(benchmark::State& state) {
    WholeCycle(state, RealisticDocument(), true);
}

// The shipped examples beside the executable, by file name.
std::vector<std::filesystem::path> Examples() {
    const std::filesystem::path dir =
        QCoreApplication::applicationDirPath().toStdString() + "/examples";
    std::vector<std::filesystem::path> examples;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().extension() == ".tlw") examples.push_back(entry.path());
    std::sort(examples.begin(), examples.end());
    return examples;
}

// One recalculation of a shipped example as the window makes it after a key: the run and the
// repaint, with the standard library in front.
void RecalculateExample(benchmark::State& state, const std::filesystem::path& example) {
    WholeCycle(state, ReadFile(example.string()), true);
}

// One mouse-move event of a drag in move mode: the view changes and the pane repaints.
void DragSteps(benchmark::State& state, const std::string& document, bool withStdLib) {
    auto w = NewWorkbench(withStdLib, document);
    w->Recalculate();
    TDragState drag;
    int x = 0;
    for (auto _ : state) {
        x = (x + 1) % 2;
        w->Drag(*MouseMove(drag, x, x, true, false));
    }
    if (!w->Model().ResultIsValue) state.SkipWithError(w->Model().ResultText.c_str());
}

void DragStep(benchmark::State& state) {
    DragSteps(state, RealisticDocument(), true);
}

void DragStep100k(benchmark::State& state) {
    DragSteps(state, HundredThousandPoints, false);
}

// One repaint of a program that plots one short line, at views from the start's to the extremes
// that drags and the wheel reach: the grid and its labels are nearly all the work.
void RepaintAt(benchmark::State& state, TView view) {
    auto w = NewWorkbench(false, "Point(0, 0); Point(1, 1)");
    w->Recalculate();
    w->SetView(view);
    for (auto _ : state) w->Repaint();
    if (!w->Model().ResultIsValue) state.SkipWithError(w->Model().ResultText.c_str());
}

struct TNamedView {
    const char* Name;
    TView View;
};

// The pane of 640 x 480 pixels that the workbench starts with.
const TNamedView RepaintViews[] = {
    {"Start", {20, 240, 40, 40, 0}},
    {"ZoomedOut1e3", {320, 240, 0.04L, 0.04L, 0}},
    {"ZoomedOut1e300", {320, 240, 4e-299L, 4e-299L, 0}},
    {"ZoomedIn1e6", {320, 240, 4e7L, 4e7L, 0}},
    {"ZoomedIn1e300", {320, 240, 4e301L, 4e301L, 0}},
    {"FarAwayZoomedIn", {-4e25L, 240, 4e7L, 4e7L, 0}},
    {"TurnedZoomedOut", {320, 240, 0.04L, 0.04L, 0.5L}},
    {"Sheared", {320, 240, 40, 1e-9L, 0.3L}},
};

long ResidentKilobytes() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The resident size and the heap in use after ten and after a thousand keystrokes, each with a
// slightly different text, as typing gives: a cycle that keeps nothing from run to run ends
// where it began.
void ResidentSize(benchmark::State& state) {
    const std::string document = RealisticDocument();
    auto w = NewWorkbench(true, document);
    auto type = [&](int keystrokes) {
        for (int k = 0; k < keystrokes; ++k) {
            w->SetDocument(Document(document + (k % 2 ? "+1" : "")));
            w->Recalculate();
        }
    };
    auto measure = [&](const char* when) {
        state.counters[std::string("kB_resident_") + when] = double(ResidentKilobytes());
        state.counters[std::string("kB_heap_in_use_") + when] = double(mallinfo2().uordblks) / 1024;
    };
    for (auto _ : state) {
        type(10);
        measure("after_10");
        type(990);
        measure("after_1000");
    }
}

const char* const Runaway = "i := 0; While(1, i := i + 1)";

void WaitUntilIdle(const TAsyncWorkbench& w) {
    while (w.Busy()) std::this_thread::yield();
}

// From an edit during a run without end to the window's event loop being free again: the edit
// hands the text on and stops the run, and the window waits for neither.
void KeystrokeDuringRunaway(benchmark::State& state) {
    TAsyncWorkbench w(Options(true));
    w.SetDocument(Document(Runaway));
    w.Recalculate();
    int k = 0;
    for (auto _ : state) {
        w.SetDocument(Document(std::string(Runaway) + (++k % 2 ? "+1" : "")));
        w.Recalculate();
    }
    w.Stop();
    WaitUntilIdle(w);
}

// From the request to stop a run without end to the calculation thread being idle.
void CancelLatency(benchmark::State& state) {
    TAsyncWorkbench w(Options(true));
    w.SetDocument(Document(Runaway));
    for (auto _ : state) {
        w.Recalculate();
        std::this_thread::sleep_for(std::chrono::milliseconds(20)); // well into the loop
        const auto start = std::chrono::steady_clock::now();
        w.Stop();
        WaitUntilIdle(w);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        QCoreApplication::processEvents(); // the stop's signal, which nobody hears
    }
}

double Fastest(const std::vector<double>& values) {
    return *std::min_element(values.begin(), values.end());
}

// Every run happens on the engine's large-stack thread, so the figures are wall-clock times. On
// a shared machine the fastest of several repetitions is the figure least disturbed by others.
// CancelLatency times itself: from the request to stop to the thread being idle.
benchmark::internal::Benchmark* Repeated(benchmark::internal::Benchmark* b) {
    return b->Repetitions(7)->ComputeStatistics("min", Fastest)->DisplayAggregatesOnly();
}

benchmark::internal::Benchmark* Register(const char* name, void (*function)(benchmark::State&),
                                         benchmark::TimeUnit unit = benchmark::kMillisecond) {
    benchmark::internal::Benchmark* b = benchmark::RegisterBenchmark(name, function)->Unit(unit);
    if (function == CancelLatency)
        b->UseManualTime();
    else
        b->UseRealTime();
    return Repeated(b);
}

// The literal that a user explores first: the first slider's, else the first one.
TLiteralPlace ExploredLiteral(const std::string& Text) {
    const std::vector<TSliderAssignment> sliders = FindSliderAssignments(Text);
    return sliders.empty() ? FindLiterals(Text).front() : sliders.front().Literal;
}

// The document with its explored literal one step up (Up) or as it is.
std::string Stepped(const std::string& Text, const TLiteralPlace& Literal, bool Up) {
    const std::string written = Text.substr(Literal.Begin, Literal.End - Literal.Begin);
    const int exponent = ReadLiteral(written)->Form.StepExponent();
    const std::string literal = *StepLiteral(written, Up ? 1 : 0, exponent, Literal.SignAllowed);
    return Text.substr(0, Literal.Begin) + literal + Text.substr(Literal.End);
}

void ReportSteps(benchmark::State& state, std::vector<double> milliseconds) {
    std::sort(milliseconds.begin(), milliseconds.end());
    state.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
    state.counters["worst_ms"] = milliseconds.back();
}

// One step of a number that the user drags, from the changed text handed to the calculation
// thread, as the window hands it, to its picture back on this thread: the run, the repaint that
// replays it and the hand-over both ways. Steps go up and down by one.
void ScrubFrame(benchmark::State& state, const std::filesystem::path& example) {
    const std::string text = ReadFile(example.string());
    const TLiteralPlace literal = ExploredLiteral(text);
    TAsyncWorkbench w(Options(true));
    bool arrived = false;
    QObject::connect(&w, &TAsyncWorkbench::RunFinished, [&] { arrived = true; });
    auto step = [&](const std::string& document) {
        arrived = false;
        w.SetDocument(Document(document));
        w.RecalculateLive();
        while (!arrived) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    };
    step(text);
    std::vector<double> milliseconds;
    bool up = true;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        step(Stepped(text, literal, up = !up));
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        milliseconds.push_back(took.count() * 1000);
    }
    ReportSteps(state, std::move(milliseconds));
}

// What a step costs on our side of the engine's run: finding and stepping the literal, preparing
// the standard library and the document, and compiling them; and the step's run with its repaint
// on one thread, without the hand-over to the calculation thread and back.
void ScrubOwnPath(benchmark::State& state, const std::filesystem::path& example) {
    const std::string text = ReadFile(example.string());
    const TWorkbenchOptions options = Options(true);
    auto w = NewWorkbench(true, text);
    TCompiler engine;
    engine.RegisterBuiltins();
    double literalMs = 0, prepareMs = 0, compileMs = 0;
    std::vector<double> runMs;
    bool up = true;
    using Clock = std::chrono::steady_clock;
    auto since = [](Clock::time_point start) {
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    for (auto _ : state) {
        auto start = Clock::now();
        const std::string document = Stepped(text, ExploredLiteral(text), up = !up);
        literalMs += since(start);
        start = Clock::now();
        const TPreparedProgram prepared = PrepareMappedProgram(options.StdLibText + " " + document);
        prepareMs += since(start);
        start = Clock::now();
        RunWithLargeStack([&] {
            engine.Reset();
            engine.Compile(prepared.Text);
        });
        compileMs += since(start);
        start = Clock::now();
        w->SetDocument(Document(document));
        w->Recalculate();
        runMs.push_back(since(start));
    }
    const double steps = double(state.iterations());
    state.counters["literal_ms"] = literalMs / steps;
    state.counters["prepare_ms"] = prepareMs / steps;
    state.counters["compile_ms"] = compileMs / steps;
    ReportSteps(state, runMs);
}

void RegisterExamples() {
    for (const std::filesystem::path& example : Examples()) {
        const std::string name = "RecalculateExample/" + example.stem().string();
        Repeated(benchmark::RegisterBenchmark(name.c_str(), RecalculateExample, example)
                     ->Unit(benchmark::kMillisecond)
                     ->UseRealTime());
    }
    for (const std::filesystem::path& example : Examples()) {
        const std::string frame = "ScrubFrame/" + example.stem().string();
        benchmark::RegisterBenchmark(frame.c_str(), ScrubFrame, example)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(200);
        const std::string own = "ScrubOwnPath/" + example.stem().string();
        benchmark::RegisterBenchmark(own.c_str(), ScrubOwnPath, example)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(50);
    }
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    Register("Compile", Compile);
    Register("WhileLoop", WhileLoop);
    Register("UserFunctions", UserFunctions);
    Register("Plot100k", Plot100k);
    Register("Keystroke", Keystroke);
    Register("DragStep", DragStep);
    Register("DragStep100k", DragStep100k);
    RegisterExamples();
    for (const TNamedView& view : RepaintViews)
        Repeated(benchmark::RegisterBenchmark((std::string("RepaintAt/") + view.Name).c_str(),
                                              RepaintAt, view.View)
                     ->Unit(benchmark::kMicrosecond)
                     ->UseRealTime());
    Register("KeystrokeDuringRunaway", KeystrokeDuringRunaway, benchmark::kMicrosecond);
    Register("CancelLatency", CancelLatency, benchmark::kMicrosecond);
    Register("TrigFunctions/Sin", TrigFunction<FpuSin>, benchmark::kMicrosecond);
    Register("TrigFunctions/Cos", TrigFunction<FpuCos>, benchmark::kMicrosecond);
    Register("TrigFunctions/Tg", TrigFunction<FpuTan>, benchmark::kMicrosecond);
    Register("TrigFunctions/ATg", TrigFunction<FpuArcTan>, benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("ResidentSize", ResidentSize)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
