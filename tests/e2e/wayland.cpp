/*
 * Runs child processes for the Wayland tests: a headless compositor, and a game that connects to
 * it as its client. Both go through one fork and exec helper, which applies environment changes in
 * the child alone. The game gets the compositor's session variables, so the display must outlive
 * it. Its standard error comes back through a pipe, where the protocol trace shows when a window
 * has been drawn.
 */
#include "tests/e2e/wayland.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>

namespace e2e {

namespace {

const char* const socket_name = "varlune-test";

// Starts a program with those changes to the environment, its standard output thrown away, and
// its standard error too unless given a descriptor to write it to; returns its process.
pid_t start(const std::vector<std::string>& argv, const std::vector<Variable>& environment, int err = -1) {
    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(err >= 0 ? err : null, STDERR_FILENO);
        // Applied in order with overwriting, so a later entry for the same name wins.
        for (const auto& [name, value] : environment)
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
        std::vector<char*> args;
        for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        // Reached only if execvp fails; _exit skips the exit handlers and stream buffers copied
        // from the parent.
        _exit(127);
    }
    return child;
}

}  // namespace

bool have_weston() { return std::system("command -v weston >/dev/null") == 0; }

Weston::Weston(int width, int height) {
    server_ = start({"weston", "--backend=headless-backend.so", std::string("--socket=") + socket_name,
                     "--width=" + std::to_string(width), "--height=" + std::to_string(height), "--idle-time=0"},
                    {{"XDG_RUNTIME_DIR", runtime_.path}, {"DISPLAY", std::nullopt}});
    // Its socket is made once it listens: the event waited for, within a bound.
    for (int wait = 0; wait < 100 && !ready_; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ready_ = std::filesystem::exists(runtime_.path + "/" + socket_name);
    }
}

Weston::~Weston() {
    kill(server_, SIGTERM);
    // Reaped before runtime_ is destroyed, so the folder goes only after the server has ended.
    waitpid(server_, nullptr, 0);
}

std::vector<Variable> Weston::session() const {
    return {{"XDG_RUNTIME_DIR", runtime_.path}, {"WAYLAND_DISPLAY", socket_name}, {"DISPLAY", std::nullopt},
            {"QT_QPA_PLATFORM", "wayland"}};
}

WaylandGame::WaylandGame(const std::string& executable, const Weston& display, const std::vector<Variable>& environment) {
    int err[2];
    if (pipe(err) != 0) throw std::runtime_error("no pipe");
    std::vector<Variable> all = display.session();
    all.push_back({"WAYLAND_DEBUG", "client"});
    all.insert(all.end(), environment.begin(), environment.end());
    game_ = start({executable}, all, err[1]);
    // With the parent's copy of the write end closed, read can report end of file once the game is
    // gone.
    close(err[1]);
    errors_ = err[0];
}

WaylandGame::~WaylandGame() {
    if (game_ > 0) end();
}

bool WaylandGame::awaitDrawn() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < until) {
        // Searches all the text so far, since one read may end in the middle of the marker.
        if (said_.find(".attach(wl_buffer@") != std::string::npos) return true;
        pollfd fd{errors_, POLLIN, 0};
        // The 100 ms limit brings a silent game back to the deadline check.
        if (poll(&fd, 1, 100) <= 0) continue;
        char buffer[4096];
        const ssize_t got = read(errors_, buffer, sizeof buffer);
        if (got <= 0) return false;  // the game has ended
        said_.append(buffer, static_cast<std::size_t>(got));
    }
    return false;
}

int WaylandGame::end() {
    kill(game_, SIGTERM);
    int raw = 0;
    // Keeps emptying the pipe during the wait: a game blocked writing to a full one might never
    // exit.
    std::thread drain([this] {
        char buffer[4096];
        while (read(errors_, buffer, sizeof buffer) > 0) {
        }
    });
    waitpid(game_, &raw, 0);
    drain.join();
    close(errors_);
    // Zero tells the destructor there is nothing left to end.
    game_ = 0;
    return raw;
}

}  // namespace e2e
