// A few threads that stay for the life of the pool and share out numbered pieces of work:
// the bands of a frame's rows. The caller's thread works too, so one thread needs no pool.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class BandPool {
public:
    // threads: how many threads work on a run, the caller's included; clamped to 1..kMaxThreads.
    explicit BandPool(int threads);
    ~BandPool();
    BandPool(const BandPool&) = delete;
    BandPool& operator=(const BandPool&) = delete;

    static constexpr int kMaxThreads = 16;

    int threads() const { return static_cast<int>(workers_.size()) + 1; }
    // Calls work(0) .. work(count - 1), each once, on the pool's threads and the caller's, and
    // returns when every call has returned. Which thread takes which piece varies; the pieces
    // must not share what they write. Not reentrant.
    void run(int count, const std::function<void(int)>& work);

private:
    void workerLoop();
    // Takes pieces until none is left.
    void drain();

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    const std::function<void(int)>* work_ = nullptr;
    int count_ = 0;
    int next_ = 0;       // the next piece to take
    int done_ = 0;       // pieces finished
    unsigned round_ = 0; // counts runs, so that a worker takes part in each run once
    bool stopping_ = false;
};

} // namespace engine
