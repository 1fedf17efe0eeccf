// A Wayland display of a test's own, weston's headless compositor, and the game run on it.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/temp_folder.h"

namespace e2e {

// An environment variable for a program: set to the value, or unset without one.
using Variable = std::pair<std::string, std::optional<std::string>>;

// Whether weston is installed.
bool have_weston();

// weston's headless compositor with one output of that size, in a runtime folder of its own; made
// once its socket is there (ready() says whether it came within 5 s), stopped when the object goes.
class Weston {
public:
    Weston(int width, int height);
    ~Weston();
    Weston(const Weston&) = delete;
    Weston& operator=(const Weston&) = delete;

    bool ready() const { return ready_; }
    // What a client needs to reach it: its runtime folder and display, and no X display.
    std::vector<Variable> session() const;

private:
    TempFolder runtime_;
    pid_t server_ = 0;
    bool ready_ = false;
};

// The game started on that display with those more variables, watched through the client's side of
// the Wayland protocol, as libwayland writes it on standard error (WAYLAND_DEBUG=client).
class WaylandGame {
public:
    WaylandGame(const std::string& executable, const Weston& display, const std::vector<Variable>& environment);
    ~WaylandGame();  // ends it if it still runs
    WaylandGame(const WaylandGame&) = delete;
    WaylandGame& operator=(const WaylandGame&) = delete;

    // Waits (up to 20 s) until the game has drawn its window: it has attached a buffer to a
    // surface. Tells whether it did.
    bool awaitDrawn();
    // Ends it with SIGTERM and waits; returns its status as waitpid gives it.
    int end();
    // What it wrote so far, for a failing test to show.
    const std::string& said() const { return said_; }

private:
    pid_t game_ = 0;
    int errors_ = -1;
    std::string said_;
};

}  // namespace e2e
