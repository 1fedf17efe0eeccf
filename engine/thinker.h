// A search on a thread of its own, for a window that must stay responsive.
#pragma once

#include <atomic>
#include <functional>
#include <thread>

#include "engine/core.h"

namespace engine {

// The threads the game's engine solves on: as many as the machine has cores, up to four. While
// the computer thinks, the player waits on it, and a proof found sooner is a move played better.
int playing_threads();

// start() it, and its result reaches the given function on the search's thread; stop() ends it at
// once. Owns an Engine solving on playing_threads() threads (its table allocated, and its helpers
// started, by the first search that needs them) and at most one thread of its own.
// Call its functions from one thread only (the window's).
class Thinker {
public:
    using Done = std::function<void(const Choice&)>;

    // Starts nothing and allocates nothing.
    Thinker() = default;
    // Stops any search and waits for its thread (as stop()).
    ~Thinker() { stop(); }
    Thinker(const Thinker&) = delete;
    Thinker& operator=(const Thinker&) = delete;

    // Stops any running search (as stop()), then chooses the settings' move in a copy of the
    // position on a new thread and calls done with it there, unless stop() was called first.
    void start(const Position& position, const Settings& settings, Done done);
    // Asks the running search, if any, to stop, and waits for its thread: returns within a few
    // milliseconds. After it, done is not called for that search. A done that had already begun
    // when stop() was called has finished when it returns: a window that posts the choice to its
    // event loop from done must itself drop a choice that arrives after it stopped the search.
    void stop();
    // Whether a search was started and has not yet called its done or been stopped.
    bool thinking() const { return thread_.joinable() && !finished_.test(); }

private:
    Engine engine_{ExactTable::playing_bytes, playing_threads()};
    std::atomic_flag finished_;
    std::jthread thread_;
};

}  // namespace engine
