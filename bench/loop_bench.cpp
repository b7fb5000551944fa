// The loop that bench/compare.sh runs in every interpreter, through our whole cycle with the
// variable list kept up to date: prints nanoseconds per iteration. With "--every-change" the
// list is told of every assignment, as it is when two variables share a row.
#include "recalculation_cycle.h"

#include <chrono>
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    long n = argc > 1 ? std::stol(argv[1]) : 10000000;
    bool everyChange = argc > 2 && std::string(argv[2]) == "--every-change";
    TRecalculationCycle cycle("", "");
    cycle.Compiler().SetTimeLimit(std::chrono::hours(1));
    // "S" shares the row of "s", letter case being ignored there.
    cycle.EditorText = std::string(everyChange ? "S:=0;" : "") + "i:=0;s:=0;While(i<" +
                       std::to_string(n) + ",(s:=s+i;i:=i+1));s";
    auto start = std::chrono::steady_clock::now();
    cycle.RunGuarded([&] { cycle.Memo1Change(); });
    std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
    std::fprintf(stderr, "result %s\n", cycle.Model().ResultText.c_str());
    std::printf("%.2f\n", elapsed.count() / double(n));
    return cycle.Model().ResultIsValue ? 0 : 1;
}
