/*
 * Answers for a position's score or a level's move with short-lived searches built around the
 * engine's own tables, limits and crew, which outlive each call.
 */
#include "engine/core.h"

#include <utility>

#include "engine/solver.h"

namespace engine {

Engine::Engine() : Engine(ExactTable::playing_bytes) {}

// The caller's thread counts as one: threads = 4 gives three helpers, 1 gives none.
Engine::Engine(std::size_t exact_table_bytes, int threads)
    : exact_(exact_table_bytes), random_(std::random_device{}()), crew_(exact_, threads - 1) {}

Solved Engine::narrow(const Position& position, bool weak, std::stop_token stop) {
    centre_.prepare(position.size());
    // With no deadline, only the stop token can cut this short.
    limits_.restart(std::move(stop), Clock::time_point::max());
    return Solver(exact_, limits_, crew_).narrow(position, weak);
}

Choice Engine::choose(const Position& position, const Settings& settings, std::stop_token stop) {
    centre_.prepare(position.size());
    Solver solver(exact_, limits_, crew_);
    Search search(table_, centre_, limits_);
    return play(position, settings, std::move(stop), {solver, search, limits_, random_});
}

}  // namespace engine
