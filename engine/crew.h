// Helpers that run one exact search beside the caller's, each on a thread of its own, all of them
// sharing the largest tier of the caller's exact table (each helper has its own smaller tiers): the
// first to finish answers the question, and the others stop. What one learns reaches the others
// through the table, so that together they finish sooner than one alone.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <vector>

#include "engine/exact_table.h"
#include "engine/limits.h"

namespace engine {

class Crew {
public:
    // The search each runs: with its own limits, in its own table (the caller's table for the
    // caller), and its number (0 for the caller's own search, 1 to helpers() for the helpers'); its
    // result counts only when its limits are not stopped at the end.
    using Work = std::function<int(Limits& limits, ExactTable& table, int number)>;

    // No helpers: the caller searches alone.
    Crew() = default;
    // A crew of that many helpers beside the searches of that table; none started, and none of
    // their tables allocated, before the first race().
    Crew(ExactTable& table, int helpers)
        : table_(&table), helpers_(helpers < 0 ? 0 : helpers), searching_(helpers_ > 0 ? std::size_t{1} << 14 : 0) {}
    // Waits for the helpers to leave; needs no race() running.
    ~Crew();
    Crew(const Crew&) = delete;
    Crew& operator=(const Crew&) = delete;

    int helpers() const { return helpers_; }
    // The table whose searches it helps (none for no helpers).
    const ExactTable* table() const { return table_; }
    // Counters the searches of a race share, 2^14 of them (none without helpers): see Exact.
    std::uint8_t* busy() { return searching_.data(); }
    // The helpers' tables forget what they learnt, as the caller's does with forget(). Needs no
    // race() running.
    void forget();

    // Needs a crew made with a table. Runs work(limits, table, 0) on the caller's thread and, at the
    // same time, work(own, its table, k) on each helper k, whose own limits have the caller's token
    // and deadline and start from its count of positions; returns the result of the first to finish without being stopped, and stops the
    // others. The limits end as after the caller's own search: stopped, the result void, only
    // when every search was stopped (by the token or the deadline); their count of positions then
    // includes the helpers'. Needs the table prepared for the work's board and shareable(), the
    // work safe to run on several threads at once, and every helper's result as true as the
    // caller's.
    int race(Limits& limits, const Work& work);

private:
    void serve(int number);

    ExactTable* table_ = nullptr;
    int helpers_ = 0;
    std::vector<std::unique_ptr<ExactTable>> tables_;  // each helper's, sharing table_'s largest tier
    std::mutex mutex_;
    std::condition_variable go_, done_;
    // The running race, under the mutex.
    const Work* work_ = nullptr;
    std::uint64_t round_ = 0;  // races begun, so that a helper runs each once
    int busy_ = 0;             // helpers not yet back from it
    bool quitting_ = false;
    std::stop_source step_{std::nostopstate};  // stops every search of the race
    Limits base_;                               // the caller's as the race began
    std::optional<int> answer_;
    std::uint64_t helper_nodes_ = 0;
    std::vector<std::uint8_t> searching_;
    std::vector<std::thread> threads_;  // last: the rest made before any starts
};

}  // namespace engine
