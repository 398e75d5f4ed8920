#pragma once
// Threads that rasterise art away from the frame: each job is a function that makes pixels (an SVG drawn at a
// size, a card's foreground cut and scaled) and touches nothing the main thread uses; jobs start in the order they
// were posted, Threads at a time, so a screen's drawings are made side by side. The main thread polls a job's
// ticket and takes the result when it is done, so a frame never waits for a drawing; Finish waits for every job
// posted so far (for a picture that must show the finished art). Jobs left at destruction are dropped unrun.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace quibb {

class RasterWorker {
public:
    struct Ticket {
        std::atomic<bool> done{false};
    };

    RasterWorker() = default;
    ~RasterWorker();
    RasterWorker(const RasterWorker&) = delete;
    RasterWorker& operator=(const RasterWorker&) = delete;

    static constexpr int Threads = 2;

    // Runs job on a worker thread (started on first use); the ticket turns done once it has run.
    std::shared_ptr<Ticket> Post(std::function<void()> job);
    // Waits until every job posted so far has run.
    void Finish();
    // Waits until the ticket's job has run (or was dropped by Stop).
    void Wait(const Ticket& ticket);
    // Drops the jobs not started, waits for the one running and ends the thread; later jobs are dropped unrun.
    void Stop();

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::condition_variable ran_;
    std::deque<std::pair<std::function<void()>, std::shared_ptr<Ticket>>> jobs_;
    int busy_ = 0;
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace quibb
