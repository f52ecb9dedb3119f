/*
 * Shares indexed work between the caller and waiting threads. ParallelFor publishes a job under
 * mutex_ and raises generation_, which wakes the workers. Caller and workers then claim indices
 * from next_ until none are left, and the last worker to finish wakes the caller.
 */
#include "engine/core/WorkerPool.h"

#include <algorithm>

namespace engine {

WorkerPool& WorkerPool::Shared() {
    // hardware_concurrency may return 0 when the count is unknown, hence the lower bound of 1.
    static WorkerPool pool(std::clamp(int(std::thread::hardware_concurrency()), 1, kMostThreads));
    return pool;
}

WorkerPool::WorkerPool(int threads) {
    for (int i = 1; i < threads; ++i) workers_.emplace_back([this] { Work(); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
}

void WorkerPool::ParallelFor(int count, const std::function<void(int)>& fn) {
    if (count <= 0) return;
    std::unique_lock running(running_, std::try_to_lock);
    if (!running || workers_.empty() || count == 1) {
        for (int i = 0; i < count; ++i) fn(i);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        job_ = &fn;
        count_ = count;
        next_.store(0, std::memory_order_relaxed);
        // Counts every worker, even one that wakes too late to claim an index, since it still
        // reads the job.
        busy_ = int(workers_.size());
        ++generation_;
    }
    wake_.notify_all();
    Drain(fn, count);
    std::unique_lock lock(mutex_);
    // Every thread must be done with `fn` before the caller's copy of it goes.
    finished_.wait(lock, [this] { return busy_ == 0; });
    job_ = nullptr;
}

void WorkerPool::Drain(const std::function<void(int)>& fn, int count) {
    for (int i = next_.fetch_add(1, std::memory_order_relaxed); i < count;
         i = next_.fetch_add(1, std::memory_order_relaxed))
        fn(i);
}

void WorkerPool::Work() {
    // The last generation this thread served, so a spurious wake does not run a job twice.
    uint64_t seen = 0;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
        if (stopping_) return;
        seen = generation_;
        const std::function<void(int)>& fn = *job_;
        const int count = count_;
        lock.unlock();
        Drain(fn, count);
        lock.lock();
        if (--busy_ == 0) finished_.notify_one();
    }
}

}  // namespace engine
