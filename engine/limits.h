// A search's limits and what it spent against them: the stop token and the deadline that end it,
// the positions it searched, and whether it was cut short. The searches of one question (a score,
// a move) share one, so that each step of it counts on from the last.
#pragma once

#include <chrono>
#include <cstdint>
#include <stop_token>
#include <utility>

namespace engine {

using Clock = std::chrono::steady_clock;

struct Limits {
    // Every how many positions the token and the clock are looked at: well within a millisecond.
    static constexpr std::uint64_t check_every = 1024;
    static_assert((check_every & (check_every - 1)) == 0, "a power of two, checked with a mask");

    std::stop_token stop;
    Clock::time_point deadline = Clock::time_point::max();
    std::uint64_t nodes = 0;  // positions searched
    bool stopped = false;     // by the token or the deadline; a stopped search's results are void

    // A new question under that token, until that deadline: nothing searched yet, not stopped.
    void restart(std::stop_token token, Clock::time_point until) {
        stop = std::move(token);
        deadline = until;
        nodes = 0;
        stopped = false;
    }

    // Counts a position searched, and says whether the search must end now: it was stopped
    // already, or (every check_every positions) the token has been raised or the deadline passed.
    // A stopped search counts no more positions.
    bool interrupted() {
        if (!stopped && (++nodes & (check_every - 1)) == 0 && (stop.stop_requested() || Clock::now() >= deadline))
            stopped = true;
        return stopped;
    }
};

}  // namespace engine
