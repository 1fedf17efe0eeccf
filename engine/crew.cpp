/*
 * Races one search on the caller's thread and the helpers', keeping the first result that was not
 * stopped. race() publishes the work under the mutex and advances the round; each serve() loop
 * wakes, searches unlocked, then reports under the mutex. race() returns only when every helper
 * has reported, because they borrow its work by pointer.
 */
#include "engine/crew.h"

#include <cassert>
#include <utility>

namespace engine {

Crew::~Crew() {
    {
        const std::scoped_lock hold(mutex_);
        quitting_ = true;
    }
    // The mutex is free by now, as helpers need it to wake and see quitting_ before they can be
    // joined.
    go_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

void Crew::forget() {
    for (const auto& table : tables_) table->forget();
}

void Crew::serve(int number) {
    std::unique_lock lock(mutex_);
    std::uint64_t seen = 0;
    for (;;) {
        // A helper that starts after the notification still finds round_ at 1 against its 0, and
        // does not wait.
        go_.wait(lock, [&] { return quitting_ || round_ != seen; });
        if (quitting_) return;
        seen = round_;
        Limits own;
        own.stop = step_.get_token();
        own.deadline = base_.deadline;
        own.nodes = base_.nodes;
        const Work& work = *work_;
        ExactTable& table = *tables_[static_cast<std::size_t>(number - 1)];
        lock.unlock();
        const int result = work(own, table, number);
        lock.lock();
        if (!own.stopped && !answer_) {
            answer_ = result;
            step_.request_stop();
        }
        // Only the helper's own positions: a count going from 1000 to 1500 adds 500.
        helper_nodes_ += own.nodes - base_.nodes;
        if (--busy_ == 0) done_.notify_one();
    }
}

int Crew::race(Limits& limits, const Work& work) {
    assert(table_);
    if (helpers_ == 0) return work(limits, *table_, 0);
    if (threads_.empty()) {
        for (int number = 1; number <= helpers_; ++number)
            tables_.push_back(std::make_unique<ExactTable>(ExactTable::Sharing{}, *table_));
        threads_.reserve(static_cast<std::size_t>(helpers_));
        for (int number = 1; number <= helpers_; ++number) threads_.emplace_back([this, number] { serve(number); });
    }
    std::stop_source step;
    // The caller's token stops the whole race.
    const std::stop_callback relay(limits.stop, [&step] { step.request_stop(); });
    {
        const std::scoped_lock hold(mutex_);
        step_ = step;
        base_.deadline = limits.deadline;
        base_.nodes = limits.nodes;
        answer_.reset();
        helper_nodes_ = 0;
        work_ = &work;
        busy_ = helpers_;
        ++round_;
    }
    go_.notify_all();
    // The caller's search must stop too when a helper answers, so it takes the step's token until
    // the race ends.
    const std::stop_token caller = std::exchange(limits.stop, step.get_token());
    const int mine = work(limits, *table_, 0);
    std::unique_lock lock(mutex_);
    if (!limits.stopped && !answer_) answer_ = mine;
    step.request_stop();
    done_.wait(lock, [&] { return busy_ == 0; });
    work_ = nullptr;
    limits.stop = caller;
    limits.nodes += helper_nodes_;
    // A helper may have answered although the caller's search was stopped, so the answer decides.
    limits.stopped = !answer_;
    return answer_ ? *answer_ : 0;
}

}  // namespace engine
