#pragma once
// A few threads kept waiting to share out work too large for one, such as
// filling a big picture on the CPU. The calling thread takes part, so a pool
// of one is plain sequential work.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class WorkerPool {
public:
    // The most threads a fill is worth sharing over: past them memory, not
    // arithmetic, sets the pace.
    static constexpr int kMostThreads = 8;

    // One for the whole process, made on first use and sized to the machine's
    // cores; every engine of a process shares it.
    static WorkerPool& Shared();

    // `threads` counts the caller: a pool of n starts n - 1 threads.
    explicit WorkerPool(int threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int threads() const { return int(workers_.size()) + 1; }

    // Calls fn(0) .. fn(count - 1), in any order and on any of the pool's
    // threads, and returns when all have returned. `fn` must not throw. A call
    // made while the pool is busy (from another thread, or from inside `fn`)
    // runs its work on the calling thread alone.
    void ParallelFor(int count, const std::function<void(int)>& fn);

private:
    void Work();
    void Drain(const std::function<void(int)>& fn, int count);

    std::mutex running_;  // held by the one call the threads are working for
    std::mutex mutex_;
    std::condition_variable wake_, finished_;
    const std::function<void(int)>* job_ = nullptr;
    int count_ = 0;
    std::atomic<int> next_{0};
    uint64_t generation_ = 0;
    int busy_ = 0;  // threads not yet done with the current generation
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace engine
