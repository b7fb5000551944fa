// The runner keeps one large-stack thread for all its runs, hands exceptions back, and gives the
// pages of a deep run back to the system.
#include "deep_stack.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace {

long ResidentBytes() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// Touches about Bytes of stack below the caller.
[[gnu::noinline]] int Descend(size_t Bytes) {
    volatile char frame[4096];
    frame[0] = char(Bytes);
    if (Bytes <= sizeof frame) return frame[0];
    return Descend(Bytes - sizeof frame) + frame[0];
}

TEST(LargeStackThread, RunsEveryPieceOfWorkOnOneThreadOfItsOwn) {
    TLargeStackThread runner;
    std::thread::id first, second, nested;
    runner.Run([&] { first = std::this_thread::get_id(); });
    runner.Run([&] {
        second = std::this_thread::get_id();
        runner.Run([&] { nested = std::this_thread::get_id(); });
    });
    EXPECT_NE(first, std::this_thread::get_id());
    EXPECT_EQ(first, second);
    EXPECT_EQ(first, nested);
}

TEST(LargeStackThread, RethrowsInTheCallerAndServesTheNextRun) {
    TLargeStackThread runner;
    EXPECT_THROW(runner.Run([] { throw std::range_error("deep"); }), std::range_error);
    bool ran = false;
    runner.Run([&] { ran = true; });
    EXPECT_TRUE(ran);
}

TEST(LargeStackThread, DeepRunsWorkAgainAndLeaveNoStackResident) {
    TLargeStackThread runner;
    constexpr size_t deep = size_t(40) << 20;
    runner.Run([] {});
    const long before = ResidentBytes();
    for (int run = 0; run < 2; ++run) {
        long during = 0;
        runner.Run([&] {
            Descend(deep);
            during = ResidentBytes();
        });
        EXPECT_GT(during, before + long(deep) / 2);
        EXPECT_LT(ResidentBytes(), before + long(deep) / 4);
    }
}

} // namespace

// A calculation thread that serves its own work: the runs it asks of a runner stay on it, deep
// ones work, and each gives its stack back.
TEST(LargeStackLoop, RunsTheRunnersWorkOnItsOwnThread) {
    std::thread::id loop, run;
    long before = 0, during = 0, after = 0;
    {
        TLargeStackLoop thread([&] {
            loop = std::this_thread::get_id();
            TLargeStackThread runner;
            before = ResidentBytes();
            runner.Run([&] {
                run = std::this_thread::get_id();
                Descend(size_t(40) << 20);
                during = ResidentBytes();
            });
            after = ResidentBytes();
        });
    }
    EXPECT_NE(loop, std::this_thread::get_id());
    EXPECT_EQ(run, loop);
    EXPECT_GT(during, before + (long(20) << 20));
    EXPECT_LT(after, before + (long(10) << 20));
}
