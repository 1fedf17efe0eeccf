// varlune-solve: exact scores of positions, or the engine's move in them, one position a line.
#include <charconv>
#include <chrono>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <limits>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>

#include "engine/engine.h"

namespace {

// The levels' names as the command line takes them, from the engine's table: "a|b|c".
std::string level_names() {
    std::string names;
    for (const engine::LevelRules& rules : engine::levels) {
        if (!names.empty()) names += '|';
        names += rules.name;
    }
    return names;
}

// The longest line read: a position has a digit a cell, and a board at most engine::board_bits.
constexpr std::size_t longest_line = 4096;

// How to use the tool, with the engine's levels, defaults and limits.
std::string usage() {
    const engine::Settings defaults;
    const engine::Size board;
    const std::string size = std::to_string(board.columns) + "x" + std::to_string(board.rows);
    return R"(Usage:
  varlune-solve [--board WxH] [--weak] [--budget MS] [--threads N]
  varlune-solve --best [--board WxH] [--level )" +
           level_names() + R"(] [--budget MS] [--seed N] [--threads N]
  varlune-solve --help

Reads positions on standard input, one a line: the columns played from the empty board, the first
player first, one digit a move from 1 (the leftmost column) to W; an empty line is the empty board.
For each line it writes, at once, the line, a space and:
  - the position's exact score from the side to move, then the positions searched and the
    microseconds taken. The score is 0 when perfect play draws; when the side to move wins,
    (W*H + 1 - m) / 2 rounded down, m being the pieces on the board before its fastest winning
    piece; when the other side wins, minus the same for the other side's fastest win;
  - with --weak: 1, 0 or -1 instead of the score (a win, a draw, a loss);
  - with --budget MS (without --best): the same when the line is solved within MS milliseconds,
    and otherwise "unknown" in place of the score, then the bounds on it proven by then, if any:
    ">=L" (the score is at least L), then "<=H" (at most H), none with --weak; and still the
    positions searched and the microseconds, always the last two figures, as in
    "LINE unknown >=L <=H NODES MICROSECONDS". The tool then goes on with the next line.
    Without --budget, solving has no time limit;
  - with --best: the column (1 to W) the engine plays there at that level ()" +
           std::string(engine::rules_of(defaults.level).name) + R"( unless
    given), within that budget in milliseconds ()" +
           std::to_string(defaults.budget.count()) + R"( unless given); with --seed, the levels'
    chance (facile's mistakes, moyen's choice among equal moves) starts from N for each line,
    so that the same lines get the same columns.
With --threads N, exact solving runs on N threads at once, sharing the table, where the board's
table allows it (on boards of at most 63 cells); one unless given. The positions searched are then
those of every thread.
The microseconds are the line's own: before the first line is read, the engine's table is
allocated and all of its memory taken from the system.
A line that is not such a sequence, plays into a full column, or goes on after (or ends with) a
line of four gets the word "error" instead, and the tool goes on with the next line. A line longer
than )" + std::to_string(longest_line) + R"( bytes is not kept: it gets "error" alone as soon as it is that long,
and the rest of it is skipped. When the answers cannot be written (a full disk, a closed pipe), the
tool says so in one line on standard error and ends with 1.
The board is )" +
           size + " unless given, at most " + std::to_string(engine::max_parsed_columns) + " columns, W*(H+1) at most " +
           std::to_string(engine::board_bits) + ".\n";
}

// What reading a line of the standard input gave.
enum class Read { line, too_long, end };

// Reads the next line, without its end (LF, or CR LF), into line; too_long as soon as it holds
// more than longest_line bytes, the rest of it left unread.
Read read_line(std::istream& in, std::string& line) {
    line.clear();
    std::streambuf& buffer = *in.rdbuf();
    for (bool any = false;; any = true) {
        const int c = buffer.sbumpc();
        if (c == std::char_traits<char>::eof()) return any ? Read::line : Read::end;
        if (c == '\n') break;
        if (line.size() == longest_line) return Read::too_long;
        line += static_cast<char>(c);
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return Read::line;
}

// Flushes the answers; when they cannot be written, says why on standard error (once) and tells so.
bool written() {
    errno = 0;
    std::cout.flush();
    if (std::cout) return true;
    const int error = errno;
    std::fprintf(stderr, "varlune-solve: the answers cannot be written: %s\n",
                 error != 0 ? std::strerror(error) : "the output failed");
    return false;
}

// More threads than any machine of today gives a search.
constexpr int max_threads = 256;

bool read_number(std::string_view text, int& number) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size() && number > 0;
}

int wrong(const std::string& why) {
    std::cerr << "varlune-solve: " << why << "\n\n" << usage();
    return 2;
}

using Clock = std::chrono::steady_clock;

// Raises a line's stop at its deadline, from a thread of its own that sleeps between lines: one
// thread for the whole run, so that a line pays only a lock and a notification for its budget.
class Watchdog {
public:
    Watchdog() : thread_([this](std::stop_token end) { run(end); }) {}

    // Raises that stop at the deadline, unless disarm() or another arm() comes first.
    void arm(std::stop_source stop, Clock::time_point deadline) {
        const std::scoped_lock hold(mutex_);
        stop_ = std::move(stop);
        deadline_ = deadline;
        armed_ = true;
        ++line_;
        wake_.notify_one();
    }
    void disarm() {
        const std::scoped_lock hold(mutex_);
        armed_ = false;
        wake_.notify_one();
    }

private:
    void run(std::stop_token end) {
        std::unique_lock lock(mutex_);
        while (wake_.wait(lock, end, [&] { return armed_; })) {
            const auto line = line_;
            // Woken early only by a disarm() or a new line: the one it waited for is answered.
            if (wake_.wait_until(lock, end, deadline_, [&] { return !armed_ || line_ != line; })) continue;
            if (end.stop_requested()) return;
            stop_.request_stop();
            armed_ = false;
        }
    }

    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::stop_source stop_{std::nostopstate};
    Clock::time_point deadline_;
    bool armed_ = false;
    unsigned long line_ = 0;
    std::jthread thread_;  // last: started once the rest is made, stopped and joined first
};

}  // namespace

int main(int argc, char** argv) {
    // The standard streams read and written in blocks, not a character at a time (each answer is
    // still flushed at once).
    std::ios::sync_with_stdio(false);
    engine::Size size;
    bool weak = false, best = false, level_given = false, budget_given = false, seed_given = false;
    int threads = 1;
    engine::Settings settings;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool has_value = i + 1 < argc;
        if (arg == "--help") {
            std::cout << usage();
            return written() ? 0 : 1;
        } else if (arg == "--weak") {
            weak = true;
        } else if (arg == "--best") {
            best = true;
        } else if (arg == "--board" && has_value) {
            const std::string_view value = argv[++i];
            const auto x = value.find('x');
            if (x == std::string_view::npos || !read_number(value.substr(0, x), size.columns) ||
                !read_number(value.substr(x + 1), size.rows) || size.columns > engine::max_parsed_columns || !engine::fits(size))
                return wrong("no board " + std::string(value));
        } else if (arg == "--level" && has_value) {
            const auto level = engine::level_named(argv[++i]);
            if (!level) return wrong(std::string("no level ") + argv[i]);
            settings.level = *level;
            level_given = true;
        } else if (arg == "--budget" && has_value) {
            int ms = 0;
            if (!read_number(argv[++i], ms)) return wrong(std::string("no budget ") + argv[i]);
            settings.budget = std::chrono::milliseconds(ms);
            budget_given = true;
        } else if (arg == "--threads" && has_value) {
            if (!read_number(argv[++i], threads) || threads > max_threads) return wrong(std::string("no thread count ") + argv[i]);
        } else if (arg == "--seed" && has_value) {
            const std::string_view value = argv[++i];
            std::uint64_t seed = 0;
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seed);
            if (error != std::errc() || end != value.data() + value.size() || value.empty())
                return wrong("no seed " + std::string(value));
            settings.seed = seed;
            seed_given = true;
        } else {
            return wrong("unexpected " + std::string(arg));
        }
    }
    if (best && weak) return wrong("--weak scores, --best plays: not both");
    if (!best && (level_given || seed_given)) return wrong("--level and --seed go with --best");

    engine::Engine engine(engine::ExactTable::solving_bytes, threads);  // the larger table of a program that only solves
    // The tables allocated, and their memory taken from the system, before the first line: out of
    // its figures and its budget. Taken as the searches first wrote it, the exact table's largest
    // tier cost the first line that reached it tens of milliseconds.
    engine.reserve(best);
    // A budget for solving: a thread to stop the search at it.
    std::optional<Watchdog> watchdog;
    if (!best && budget_given) watchdog.emplace();
    // A closed pipe is a write error like any other, told, rather than a signal that ends the tool.
#ifdef SIGPIPE
    std::signal(SIGPIPE, SIG_IGN);
#endif
    std::string line;
    for (Read read; (read = read_line(std::cin, line)) != Read::end;) {
        if (read == Read::too_long) {
            std::cout << "error\n";
            if (!written()) return 1;
            std::cin.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
            continue;
        }
        const auto position = engine::Position::parse(size, line);
        std::cout << line << ' ';
        if (!position || (best && position->full())) {
            std::cout << "error\n";
            if (!written()) return 1;
            continue;
        }
        if (best) {
            std::cout << engine.choose(*position, settings).column + 1 << '\n';
            if (!written()) return 1;
            continue;
        }
        std::stop_source stop;
        const auto start = Clock::now();
        if (watchdog) watchdog->arm(stop, start + settings.budget);
        const engine::Solved solved = engine.narrow(*position, weak, stop.get_token());
        if (watchdog) watchdog->disarm();
        const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
        if (solved.score) {
            std::cout << *solved.score;
        } else {
            std::cout << "unknown";
            if (solved.at_least) std::cout << " >=" << *solved.at_least;
            if (solved.at_most) std::cout << " <=" << *solved.at_most;
        }
        std::cout << ' ' << engine.nodes() << ' ' << micros.count() << '\n';
        if (!written()) return 1;
    }
    return 0;
}
