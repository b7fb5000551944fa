// The programs that bench/compare.sh runs in every interpreter, through one run of our cycle with
// the variable list read after it.
// Usage: loop_bench [N] [call|fib|overflow]
//   (none)    the loop of N passes; prints nanoseconds per pass
//   call      the loop adding the value of a user function's call in each pass; the same
//   fib       fib(N) by the doubly recursive definition; prints milliseconds
//   overflow  a recursion without end, until "Stack overflow"; prints milliseconds (N unused)
#include "deep_stack.h"
#include "recalculation_cycle.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace {
std::string ProgramOf(const std::string& mode, const std::string& n) {
    if (mode == "call") return "f(x)=x+1;i:=0;s:=0;While(i<" + n + ",(s:=s+f(i);i:=i+1));s";
    if (mode == "fib") return "fib(n)=If(n<2,n,fib(n-1)+fib(n-2));fib(" + n + ")";
    if (mode == "overflow") return "f(x)=1+f(x);f(1)";
    return "i:=0;s:=0;While(i<" + n + ",(s:=s+i;i:=i+1));s";
}
} // namespace

int main(int argc, char** argv) {
    long n = argc > 1 ? std::stol(argv[1]) : 10000000;
    const std::string mode = argc > 2 ? argv[2] : "";
    TRecalculationCycle cycle("", "");
    const TDocument document{"loop.tlw", ProgramOf(mode, std::to_string(n))};
    auto start = std::chrono::steady_clock::now();
    RunWithLargeStack([&] {
        try {
            cycle.Run(document);
        } catch (const EFault& fault) {
            cycle.AppException(fault);
        }
    });
    const auto rows = cycle.Model().VariableRows();
    std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
    std::fprintf(stderr, "result %s, %zu variables\n", cycle.Model().ResultText.c_str(),
                 rows.size());
    const bool perPass = mode.empty() || mode == "call";
    std::printf("%.2f\n", perPass ? elapsed.count() / double(n) : elapsed.count() / 1e6);
    return cycle.Model().ResultIsValue == (mode != "overflow") ? 0 : 1;
}
