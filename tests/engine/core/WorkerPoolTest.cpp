// Work shared over the pool's threads: every index runs once, the call returns
// only when all have, and a call the pool cannot take runs on its caller.
#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <thread>
#include <vector>

#include "engine/core/WorkerPool.h"

namespace engine {
namespace {

// How often each index ran.
std::vector<int> Runs(WorkerPool& pool, int count) {
    std::vector<std::atomic<int>> runs(static_cast<size_t>(count));
    pool.ParallelFor(count, [&](int i) { runs[size_t(i)].fetch_add(1); });
    std::vector<int> out;
    for (const auto& r : runs) out.push_back(r.load());
    return out;
}

TEST(WorkerPool, RunsEveryIndexOnceWhateverTheSizes) {
    for (const int threads : {1, 2, 5, 8})
        for (const int count : {0, 1, 3, 8, 1000}) {
            WorkerPool pool(threads);
            EXPECT_EQ(pool.threads(), threads);
            // Called again and again, as fills are, with the same threads.
            for (int call = 0; call < 3; ++call)
                EXPECT_EQ(Runs(pool, count), std::vector<int>(size_t(count), 1))
                    << threads << " threads, " << count << " indices, call " << call;
        }
}

TEST(WorkerPool, EveryThreadTakesPart) {
    WorkerPool pool(4);
    // Each index waits for all the others to start: only four threads at once get past it.
    std::latch together(pool.threads());
    std::atomic<int> passed{0};
    pool.ParallelFor(pool.threads(), [&](int) {
        together.arrive_and_wait();
        ++passed;
    });
    EXPECT_EQ(passed.load(), 4);
}

TEST(WorkerPool, ACallThePoolCannotTakeRunsOnItsCaller) {
    WorkerPool pool(4);
    // From inside the pool's own work.
    std::vector<std::atomic<int>> inner(16 * 16);
    pool.ParallelFor(16, [&](int outer) {
        pool.ParallelFor(16, [&](int i) { inner[size_t(outer * 16 + i)].fetch_add(1); });
    });
    for (const auto& n : inner) EXPECT_EQ(n.load(), 1);
    // From two threads at once.
    std::vector<int> first, second;
    std::thread other([&] { first = Runs(pool, 500); });
    second = Runs(pool, 500);
    other.join();
    EXPECT_EQ(first, std::vector<int>(500, 1));
    EXPECT_EQ(second, std::vector<int>(500, 1));
}

TEST(WorkerPool, TheSharedPoolIsOneForTheProcessAndSizedToTheMachine) {
    WorkerPool& shared = WorkerPool::Shared();
    EXPECT_EQ(&shared, &WorkerPool::Shared());
    EXPECT_GE(shared.threads(), 1);
    EXPECT_LE(shared.threads(), WorkerPool::kMostThreads);
    EXPECT_EQ(Runs(shared, 64), std::vector<int>(64, 1));
}

}  // namespace
}  // namespace engine
