/*
 * run publishes a job under mutex_, wakes the workers and drains pieces beside them until done_
 * reaches count_. The mutex guards the job's fields but is released while a piece runs, so pieces
 * overlap. Workers sleep between rounds and leave when stopping_ is set.
 */
#include "render/BandPool.h"

#include <algorithm>

namespace engine {

BandPool::BandPool(int threads)
{
    const int n = std::clamp(threads, 1, kMaxThreads);
    // Starts at 1 because the caller counts as a thread: 4 makes three workers.
    for (int i = 1; i < n; ++i) workers_.emplace_back([this] { workerLoop(); });
}

BandPool::~BandPool()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
}

void BandPool::run(int count, const std::function<void(int)>& work)
{
    if (count <= 0) return;
    if (workers_.empty() || count == 1) {
        for (int i = 0; i < count; ++i) work(i);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        work_ = &work;
        count_ = count;
        next_ = 0;
        done_ = 0;
        ++round_;
    }
    wake_.notify_all();
    drain();
    std::unique_lock<std::mutex> lock(mutex_);
    finished_.wait(lock, [this] { return done_ == count_; });
    // A worker that wakes late then finds no job, and never follows a pointer to the caller's
    // function after run has returned.
    work_ = nullptr;
}

void BandPool::drain()
{
    std::unique_lock<std::mutex> lock(mutex_);
    while (work_ && next_ < count_) {
        const int piece = next_++;
        const std::function<void(int)>& work = *work_;
        lock.unlock();
        work(piece);
        lock.lock();
        if (++done_ == count_) finished_.notify_one();
    }
}

void BandPool::workerLoop()
{
    unsigned seen = 0;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || (round_ != seen && work_); });
            if (stopping_) return;
            seen = round_;
        }
        drain();
    }
}

} // namespace engine
