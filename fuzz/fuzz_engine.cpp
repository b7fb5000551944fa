// Prepares, compiles and evaluates arbitrary bytes with every event connected and a short time
// limit, once with the fast routines, once with the plain routine of every node and once with the
// fast routines and no handler of variable changes (loops in registers then announce nothing).
// Any crash, hang or sanitizer report is a finding, and so is any difference between the runs.
#include "compiling.h"
#include "deep_stack.h"
#include "source_preparation.h"
#include "stop_timer.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
uint64_t Digest(uint64_t digest, const void* data, size_t size) {
    for (size_t i = 0; i < size; ++i)
        digest = (digest ^ static_cast<const unsigned char*>(data)[i]) * 1099511628211ull;
    return digest;
}

// Digests of everything that left the engine, values to the bit: the variable changes apart.
struct Sink {
    uint64_t digest = 14695981039346656037ull;
    uint64_t changes = digest;
    void Add(const void* data, size_t size) { digest = Digest(digest, data, size); }
    void AddValue(Extended value) { Add(&value, 10); }
    void Out(TCompiler&, const std::string& text) { Add(text.data(), text.size()); }
    void Var(TCompiler&, const std::string& name, Extended value) {
        changes = Digest(changes, name.data(), name.size());
        changes = Digest(changes, &value, 10);
    }
    void Point(TCompiler&, Extended x, Extended y) {
        AddValue(x);
        AddValue(y);
    }
    void Color(TCompiler&, uint32_t color) { Add(&color, sizeof color); }
    void Break(TCompiler&) { Add("b", 1); }
    void Error(TCompiler&, int32_t pos, int32_t code) {
        Add(&pos, sizeof pos);
        Add(&code, sizeof code);
    }
};

enum class Evaluation { Fast, Plain, FastUnannounced };

struct Digests {
    uint64_t Run, Changes;
    bool operator==(const Digests&) const = default;
};

// The digests of one run, with the variables' final values, or nothing when the time limit ended
// it at a point that depends on the machine's speed.
bool Run(const std::string& prepared, Evaluation evaluation, Digests& digests) {
    static TCompiler engine;
    static bool registered = (engine.RegisterBuiltins(), true);
    (void)registered;
    Sink sink;
    engine.OnOut = BindEvent<&Sink::Out>(&sink);
    engine.OnVarChange = evaluation == Evaluation::FastUnannounced ? TVarChangeEvent()
                                                                   : BindEvent<&Sink::Var>(&sink);
    engine.OnPoint = BindEvent<&Sink::Point>(&sink);
    engine.OnColor = BindEvent<&Sink::Color>(&sink);
    engine.OnBreak = BindEvent<&Sink::Break>(&sink);
    engine.OnError = BindEvent<&Sink::Error>(&sink);
    engine.SpecializeNodes = evaluation != Evaluation::Plain;
    static TStopTimer timer(engine);
    const TStopTimer::TBound bound(timer, std::chrono::milliseconds(50));
    try {
        RunWithLargeStack([&] {
            engine.Reset();
            engine.Compile(prepared);
            if (engine.ErrorCode == 0) sink.AddValue(engine.Evaluate(engine.Root));
            ErrorText(engine.ErrorCode);
        });
    } catch (const EFault& fault) {
        // A fault is a normal end of a run.
        if (fault.what() == std::string(FaultTimeLimit)) return false;
        sink.Add(fault.what(), std::strlen(fault.what()));
    }
    for (int32_t i = 0; i < engine.VariableCount; ++i) sink.AddValue(engine.Variables[i].Value);
    digests = {sink.digest, sink.changes};
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    std::string prepared = PrepareProgram(std::string(reinterpret_cast<const char*>(Data), Size));
    Digests fast{}, plain{}, unannounced{};
    if (!Run(prepared, Evaluation::Fast, fast)) return 0;
    if (Run(prepared, Evaluation::Plain, plain) && fast != plain) {
        std::fprintf(stderr, "the fast and the plain routines differ\n");
        std::abort();
    }
    if (Run(prepared, Evaluation::FastUnannounced, unannounced) && fast.Run != unannounced.Run) {
        std::fprintf(stderr, "the fast routines differ without a handler of variable changes\n");
        std::abort();
    }
    return 0;
}
