/*
 * Runs one engine search at a time on its own thread, cancelled through the thread's stop token.
 */
#include "engine/thinker.h"

#include <algorithm>
#include <thread>
#include <utility>

namespace engine {

// hardware_concurrency() may return 0 when the count is unknown; the clamp makes that 1.
int playing_threads() { return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u)); }

void Thinker::start(const Position& position, const Settings& settings, Done done) {
    // Joins the old thread first, so it cannot set finished_ after the clear below.
    stop();
    finished_.clear();
    thread_ = std::jthread([this, position, settings, done = std::move(done)](std::stop_token stop) {
        const Choice choice = engine_.choose(position, settings, stop);
        if (!stop.stop_requested()) done(choice);
        finished_.test_and_set();
    });
}

void Thinker::stop() {
    if (!thread_.joinable()) return;
    thread_.request_stop();
    thread_.join();
}

}  // namespace engine
