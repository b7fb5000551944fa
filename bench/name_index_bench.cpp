// The name tables against names built to collide: COUNT names crafted against the hash that the
// index used before it was keyed (FNV-1a with its halves folded, the slot being its low bits: the
// names all start their search in the first 64 slots of the table they end in), beside COUNT
// random names of the same length. Prints nanoseconds per name to add every name to a NameIndex
// and find it again, and to compile a program that assigns each name once, the fastest of RUNS
// runs, with the ratio of crafted to random.
// Usage: name_index_bench [COUNT [RUNS]]   (defaults 50000 and 5)
#include "compiling.h"
#include "deep_stack.h"
#include "name_index.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

struct TEntry {
    std::string Name;
};

// The hash of the index before it was keyed.
uint32_t FoldedFnv1a(const std::string& s) {
    uint64_t h = 14695981039346656037ull;
    for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return uint32_t(h ^ (h >> 32));
}

// Eight letters for a number below 26^8.
std::string NameOf(uint64_t Number) {
    std::string name(8, 'a');
    for (char& c : name) {
        c = char('a' + Number % 26);
        Number /= 26;
    }
    return name;
}

// The slots of the table that Count names end in: it grows once it is half full.
uint32_t FinalSlots(size_t Count) {
    uint32_t slots = 16;
    while (slots < 2 * (Count + 1)) slots *= 2;
    return slots;
}

std::vector<std::string> CraftedNames(size_t Count) {
    const uint32_t mask = FinalSlots(Count) - 1;
    std::vector<std::string> names;
    for (uint64_t i = 0; names.size() < Count; ++i) {
        std::string name = NameOf(i);
        if ((FoldedFnv1a(name) & mask) < 64) names.push_back(std::move(name));
    }
    return names;
}

std::vector<std::string> RandomNames(size_t Count) {
    std::mt19937_64 random(29);
    std::uniform_int_distribution<uint64_t> number(0, 208827064575ull); // 26^8 - 1
    std::vector<std::string> names;
    while (names.size() < Count) names.push_back(NameOf(number(random)));
    return names;
}

double FastestNanosecondsPerName(size_t Names, int Runs, const std::function<void()>& Work) {
    double best = 1e300;
    for (int run = 0; run < Runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        Work();
        const std::chrono::duration<double, std::nano> took =
            std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count() / double(Names));
    }
    return best;
}

double IndexTime(const std::vector<std::string>& Names, int Runs) {
    std::vector<TEntry> table;
    for (const std::string& name : Names) table.push_back({name});
    int32_t found = 0;
    const double time = FastestNanosecondsPerName(Names.size(), Runs, [&] {
        NameIndex<TEntry> index(table);
        for (size_t i = 0; i < table.size(); ++i) index.Add(table[i].Name, int32_t(i));
        for (const TEntry& entry : table) found += index.Find(entry.Name) >= 0;
    });
    if (size_t(found) != size_t(Runs) * Names.size()) std::fprintf(stderr, "names lost\n");
    return time;
}

// "name'0;" for each name: an assignment, as the prepared text writes it.
double CompileTime(const std::vector<std::string>& Names, int Runs) {
    std::string text;
    for (const std::string& name : Names) text += name + "'0;";
    text += "0";
    TCompiler engine;
    engine.RegisterBuiltins();
    const double time = FastestNanosecondsPerName(Names.size(), Runs, [&] {
        RunWithLargeStack([&] {
            engine.Reset();
            engine.Compile(text);
        });
    });
    if (engine.ErrorCode != 0 || engine.VariableCount != int32_t(Names.size()) + 4)
        std::fprintf(stderr, "the program did not compile as expected\n");
    return time;
}

void PrintRow(const char* What, double Crafted, double Random) {
    std::printf("%-28s %12.1f %12.1f %8.2f\n", What, Crafted, Random, Crafted / Random);
}

} // namespace

int main(int argc, char** argv) {
    const size_t count = argc > 1 ? std::stoul(argv[1]) : 50000;
    const int runs = argc > 2 ? std::stoi(argv[2]) : 5;
    const std::vector<std::string> crafted = CraftedNames(count), random = RandomNames(count);
    std::printf("%zu names, ns per name  %12s %12s %8s\n", count, "crafted", "random", "ratio");
    PrintRow("add and find in NameIndex", IndexTime(crafted, runs), IndexTime(random, runs));
    PrintRow("compile name:=0 for each", CompileTime(crafted, runs), CompileTime(random, runs));
}
