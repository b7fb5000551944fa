// The loops that bench/compare.sh runs in every interpreter, through one run of our cycle with
// the variable list read after it: prints nanoseconds per iteration.
// Usage: loop_bench [N] [call]; with "call" each pass adds the value of a user function's call.
#include "deep_stack.h"
#include "recalculation_cycle.h"

#include <chrono>
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    long n = argc > 1 ? std::stol(argv[1]) : 10000000;
    const bool call = argc > 2 && std::string(argv[2]) == "call";
    const std::string limit = std::to_string(n);
    const std::string program =
        call ? "f(x)=x+1;i:=0;s:=0;While(i<" + limit + ",(s:=s+f(i);i:=i+1));s"
             : "i:=0;s:=0;While(i<" + limit + ",(s:=s+i;i:=i+1));s";
    TRecalculationCycle cycle("", "");
    const TDocument document{"loop.tlw", program};
    auto start = std::chrono::steady_clock::now();
    RunWithLargeStack([&] { cycle.Run(document); });
    const auto rows = cycle.Model().VariableRows();
    std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
    std::fprintf(stderr, "result %s, %zu variables\n", cycle.Model().ResultText.c_str(),
                 rows.size());
    std::printf("%.2f\n", elapsed.count() / double(n));
    return cycle.Model().ResultIsValue ? 0 : 1;
}
