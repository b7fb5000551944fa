// The loop that bench/compare.sh runs in every interpreter, through one run of our cycle with
// the variable list read after it: prints nanoseconds per iteration.
#include "deep_stack.h"
#include "recalculation_cycle.h"

#include <chrono>
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    long n = argc > 1 ? std::stol(argv[1]) : 10000000;
    TRecalculationCycle cycle("", "");
    const TDocument document{"loop.tlw",
                             "i:=0;s:=0;While(i<" + std::to_string(n) + ",(s:=s+i;i:=i+1));s"};
    auto start = std::chrono::steady_clock::now();
    RunWithLargeStack([&] { cycle.Run(document); });
    const auto rows = cycle.Model().VariableRows();
    std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
    std::fprintf(stderr, "result %s, %zu variables\n", cycle.Model().ResultText.c_str(),
                 rows.size());
    std::printf("%.2f\n", elapsed.count() / double(n));
    return cycle.Model().ResultIsValue ? 0 : 1;
}
