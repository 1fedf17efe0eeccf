// The Orca screen reader itself, with its default settings, on the tests' desktop: it listens on
// the accessibility bus of the tests' own session (Assistive's), speaks through speech-dispatcher's
// dummy output, which makes no sound, and what it would have said is read back from its debug log,
// each utterance with the time Orca logged it.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/temp_folder.h"

namespace e2e {

// One thing Orca said.
struct Said {
    enum Kind {
        words,    // words it was given or found on screen
        echo,     // its echo of a key pressed ("return ", "left alt ", "m "), or a character spelled
        say_all,  // a piece of a text it reads whole (say-all), from the caret on
    };
    double at;  // when, in seconds since midnight, as Orca's log stamps it
    std::string text;
    Kind kind = words;
    // "HH:MM:SS.mmm", for reports.
    std::string clock() const;
};

class Orca {
public:
    // Starts speech-dispatcher and Orca on the tests' desktop (starting the desktop first) and
    // waits until Orca has said that it is on; throws when it does not within a few seconds.
    // Orca then hears every program started afterwards.
    Orca();
    // Stops Orca and speech-dispatcher.
    ~Orca();
    Orca(const Orca&) = delete;
    Orca& operator=(const Orca&) = delete;

    // Everything Orca has said so far, oldest first.
    const std::vector<Said>& said();
    // Waits until something Orca says, after the first `from` of said(), passes the test; tells
    // its place in said(), or -1 when nothing did within the time given.
    int await(std::size_t from, const std::function<bool(const Said&)>& test,
              std::chrono::milliseconds patience = std::chrono::milliseconds(8000));
    // Waits until Orca has said something containing these words, after the first `from`.
    int awaitWords(std::size_t from, const std::string& words,
                   std::chrono::milliseconds patience = std::chrono::milliseconds(8000));

    // Orca's whole debug log, for a failing test to point at.
    const std::string& log() const { return log_; }
    // Everything said from `from` on, one per line with its time, for test failures.
    std::string transcript(std::size_t from = 0);

private:
    // Reads what the log has gained since last time.
    void read();

    std::unique_ptr<TempFolder> folder_;
    std::string log_;
    pid_t speech_ = 0, orca_ = 0;
    long offset_ = 0;       // how much of the log has been read
    std::string partial_;   // a last line not ended yet
    std::optional<Said> open_;  // an utterance whose words go on in the next line
    std::vector<Said> said_;
};

}  // namespace e2e
