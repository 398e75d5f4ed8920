#include "platform/sdl/RasterWorker.h"

namespace quibb {

RasterWorker::~RasterWorker() {
    Stop();
}

void RasterWorker::Stop() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    ran_.notify_all();
    for (std::thread& t : threads_)
        if (t.joinable()) t.join();
    threads_.clear();
}

std::shared_ptr<RasterWorker::Ticket> RasterWorker::Post(std::function<void()> job) {
    auto ticket = std::make_shared<Ticket>();
    {
        std::lock_guard lock(mutex_);
        if (stop_) return ticket;
        jobs_.emplace_back(std::move(job), ticket);
        if (threads_.empty())
            for (int i = 0; i < Threads; ++i) threads_.emplace_back([this] { Run(); });
    }
    wake_.notify_one();
    return ticket;
}

void RasterWorker::Finish() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && busy_ == 0; });
}

void RasterWorker::Wait(const Ticket& ticket) {
    std::unique_lock lock(mutex_);
    ran_.wait(lock, [&] { return ticket.done.load(std::memory_order_acquire) || stop_; });
}

void RasterWorker::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
        if (stop_) return;
        auto [job, ticket] = std::move(jobs_.front());
        jobs_.pop_front();
        ++busy_;
        lock.unlock();
        job();
        ticket->done.store(true, std::memory_order_release);
        lock.lock();
        --busy_;
        ran_.notify_all();
        if (jobs_.empty() && busy_ == 0) idle_.notify_all();
    }
}

}  // namespace quibb
