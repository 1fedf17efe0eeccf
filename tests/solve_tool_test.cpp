// varlune-solve run as a program: each line asked through a pipe and its answer read back before the
// next is written, so an answer that is not flushed at once fails too.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/levels.h"

namespace {

// The tool, started with those arguments, its standard input and output on pipes.
class Tool {
public:
    explicit Tool(const std::vector<std::string>& arguments) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("no pipe");
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            const int null = open("/dev/null", O_WRONLY);  // the usage after a refusal
            dup2(null, 2);
            close(in[0]), close(in[1]), close(out[0]), close(out[1]);
            std::vector<char*> argv{const_cast<char*>(VARLUNE_SOLVE)};
            for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
            argv.push_back(nullptr);
            execv(VARLUNE_SOLVE, argv.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        to_ = in[1];
        from_ = out[0];
    }
    ~Tool() {
        if (to_ >= 0) close(to_);
        close(from_);
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    // Writes the line and gives the line the tool answers, or "(no answer)" after 10 s.
    std::string ask(const std::string& line) {
        const std::string sent = line + "\n";
        if (write(to_, sent.data(), sent.size()) != static_cast<ssize_t>(sent.size())) return "(not written)";
        return read_line();
    }
    // All the tool writes until it exits, and its exit status, once its input is closed.
    std::pair<std::string, int> finish() {
        close(to_);
        to_ = -1;
        std::string all;
        for (std::string line; (line = read_line()) != "(no answer)";) all += line + "\n";
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return {all, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
    }

private:
    std::string read_line() {
        std::string line;
        char c;
        while (true) {
            pollfd ready{from_, POLLIN, 0};
            if (poll(&ready, 1, 10000) <= 0 || read(from_, &c, 1) != 1) return "(no answer)";
            if (c == '\n') return line;
            line += c;
        }
    }

    pid_t pid_ = -1;
    int to_ = -1, from_ = -1;
};

// The answer's first word after the position: the score, the column or "error".
std::string answer_to(const std::string& line, const std::string& answer) {
    if (answer.compare(0, line.size() + 1, line + " ") != 0) return "(not after the line: " + answer + ")";
    const std::string rest = answer.substr(line.size() + 1);
    return rest.substr(0, rest.find(' '));
}

struct Session {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::pair<std::string, std::string>> lines;  // a line, the answer's first word
};

const Session sessions[] = {
    {"scores_on_the_classic_board", {"--board", "7x6"},
     {{"2252576253462244111563365343671351441", "-1"},
      {"7422341735647741166133573473242566", "1"},
      {"23163416124767223154467471272416755633", "0"},
      {"121212", "18"}}},
    {"weak_scores", {"--weak", "--board", "7x6"},
     {{"2252576253462244111563365343671351441", "-1"},
      {"7422341735647741166133573473242566", "1"},
      {"23163416124767223154467471272416755633", "0"},
      {"121212", "1"}}},
    {"the_game_board_by_default", {}, {{"5545", "29"}, {"454545", "29"}}},
    {"the_empty_line_is_the_empty_board", {"--board", "4x4"}, {{"", "0"}, {"1", "0"}}},
    {"a_full_board_is_a_draw", {"--board", "4x1"}, {{"1234", "0"}}},
    {"errors_then_going_on", {"--board", "7x6"},
     {{"8", "error"},
      {"0", "error"},
      {"12a", "error"},
      {"1 2", "error"},
      {"1111111", "error"},
      {"1212121", "error"},
      {"12121213", "error"},
      {"121212", "18"}}},
    {"best_of_difficile_by_default", {"--best", "--board", "7x6"}, {{"121212", "1"}, {"17273", "4"}, {"1212121", "error"}}},
    {"best_on_the_game_board", {"--best"}, {{"454545", "4"}, {"4545456", "5"}}},
    {"best_of_moyen", {"--best", "--level", "moyen", "--board", "7x6"}, {{"121212", "1"}, {"17273", "4"}}},
    {"best_of_facile_takes_the_win", {"--best", "--level", "facile", "--board", "7x6"}, {{"121212", "1"}, {"172737", "4"}}},
    {"best_within_a_budget", {"--best", "--budget", "50"}, {{"454545", "4"}, {"", "(a column)"}}},
    {"best_on_a_full_board", {"--best", "--board", "4x1"}, {{"1234", "error"}, {"123", "4"}}},
};

void PrintTo(const Session& session, std::ostream* out) { *out << session.name; }

class SessionTest : public testing::TestWithParam<Session> {};

TEST_P(SessionTest, AnswersEachLineAtOnce) {
    const Session& session = GetParam();
    Tool tool(session.arguments);
    for (const auto& [line, expected] : session.lines) {
        const std::string answer = answer_to(line, tool.ask(line));
        if (expected == "(a column)") {
            EXPECT_TRUE(answer.size() == 1 && answer[0] >= '1' && answer[0] <= '9') << answer;
        } else {
            EXPECT_EQ(answer, expected) << "after \"" << line << "\"";
        }
    }
    EXPECT_EQ(tool.finish(), std::make_pair(std::string(), 0));
}

INSTANTIATE_TEST_SUITE_P(Protocol, SessionTest, testing::ValuesIn(sessions),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST(Scores, AreFollowedByTheNodesAndTheMicroseconds) {
    Tool tool({"--board", "7x6"});
    const std::string answer = tool.ask("121212");
    unsigned long nodes = 0, micros = 0;
    char end = 0;
    EXPECT_EQ(std::sscanf(answer.c_str(), "121212 18 %lu %lu%c", &nodes, &micros, &end), 2) << answer;
}

struct Refusal {
    const char* name;
    std::vector<std::string> arguments;
};

const Refusal refusals[] = {
    {"board_too_wide", {"--board", "10x7"}},
    {"board_too_large", {"--board", "9x20"}},
    {"board_not_a_size", {"--board", "nine"}},
    {"board_without_a_size", {"--board"}},
    {"unknown_level", {"--best", "--level", "expert"}},
    {"budget_not_a_number", {"--best", "--budget", "soon"}},
    {"weak_and_best", {"--weak", "--best"}},
    {"level_without_best", {"--level", "moyen"}},
    {"seed_not_a_number", {"--best", "--seed", "soon"}},
    {"seed_negative", {"--best", "--seed", "-1"}},
    {"seed_without_best", {"--seed", "3"}},
    {"threads_not_a_number", {"--threads", "many"}},
    {"threads_none", {"--threads", "0"}},
    {"threads_without_a_count", {"--weak", "--threads"}},
    {"unknown_option", {"--fast"}},
};

void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.name; }

class RefusalTest : public testing::TestWithParam<Refusal> {};

TEST_P(RefusalTest, ExitsWithTwoAndWritesNothingOut) {
    Tool tool(GetParam().arguments);
    EXPECT_EQ(tool.finish(), std::make_pair(std::string(), 2));
}

INSTANTIATE_TEST_SUITE_P(Arguments, RefusalTest, testing::ValuesIn(refusals),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST(Seed, GivesTheSameColumnsToTheSameLines) {
    // Openings of the game's board, where facile and moyen have many moves to choose among.
    const std::vector<std::string> lines{"", "5", "55", "54", "456", "5556", "1", "19", "4566", "5432", "55555", "3", "7"};
    for (const char* level : {"facile", "moyen"}) {
        std::vector<std::string> first, again, other;
        // A budget moyen never reaches, however busy the machine: it stops at its depth, and its
        // choice depends on the seed alone.
        Tool one({"--best", "--level", level, "--seed", "5", "--budget", "60000"});
        Tool two({"--best", "--level", level, "--seed", "5", "--budget", "60000"});
        Tool three({"--best", "--level", level, "--seed", "6", "--budget", "60000"});
        for (const std::string& line : lines) {
            first.push_back(answer_to(line, one.ask(line)));
            again.push_back(answer_to(line, two.ask(line)));
            other.push_back(answer_to(line, three.ask(line)));
            EXPECT_TRUE(first.back().size() == 1 && first.back()[0] >= '1' && first.back()[0] <= '9') << first.back();
        }
        EXPECT_EQ(first, again) << level;
        EXPECT_NE(first, other) << level;
    }
}

// ---- Lines too long, and answers that cannot be written.

TEST(LongLines, AreAnsweredErrorAtOnceAndTheNextLineIsAnswered) {
    Tool tool({"--board", "7x6"});
    EXPECT_EQ(tool.ask(std::string(4096, '1')), std::string(4096, '1') + " error");  // the longest kept
    EXPECT_EQ(tool.ask(std::string(100000, '1')), "error");
    EXPECT_EQ(answer_to("121212", tool.ask("121212")), "18");
}

// The tool with its standard input and output on those descriptors, its standard error on a pipe:
// what it says there, and how it ends.
struct Ended {
    std::string said;
    int status;  // the exit status, or -1 when a signal ended it
};
Ended run_on(int input, int output, const std::function<void(pid_t, int errors)>& meanwhile = {}) {
    int errors[2];
    if (pipe(errors) != 0) return {"no pipe", -2};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(input, 0);
        dup2(output, 1);
        dup2(errors[1], 2);
        close(errors[0]);
        close(errors[1]);
        execl(VARLUNE_SOLVE, VARLUNE_SOLVE, "--board", "7x6", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(errors[1]);
    if (meanwhile) meanwhile(pid, errors[0]);
    std::string said;
    char chunk[256];
    for (ssize_t n; (n = read(errors[0], chunk, sizeof chunk)) > 0;) said.append(chunk, static_cast<std::size_t>(n));
    close(errors[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return {said, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

TEST(LongLines, AnEndlessLineIsAnsweredWithoutBeingHeld) {
    // /dev/zero: one line that never ends. The answer comes as soon as the line is too long.
    const int zeros = open("/dev/zero", O_RDONLY);
    int answers[2];
    ASSERT_EQ(pipe(answers), 0);
    std::string answer;
    run_on(zeros, answers[1], [&](pid_t pid, int) {
        close(answers[1]);
        char c;
        pollfd ready{answers[0], POLLIN, 0};
        while (poll(&ready, 1, 20000) > 0 && read(answers[0], &c, 1) == 1 && c != '\n') answer += c;
        kill(pid, SIGKILL);
    });
    close(answers[0]);
    close(zeros);
    EXPECT_EQ(answer, "error");
}

TEST(WriteErrors, EndTheToolWithOneAndOneLineSaid) {
    struct Output {
        const char* name;
        std::function<int()> open;  // the descriptor the answers go to
        std::string said;
    };
    const Output outputs[] = {
        {"a full disk", [] { return open("/dev/full", O_WRONLY); },
         "varlune-solve: the answers cannot be written: No space left on device\n"},
        {"a closed pipe",
         [] {
             int ends[2];
             if (pipe(ends) != 0) return -1;
             close(ends[0]);
             return ends[1];
         },
         "varlune-solve: the answers cannot be written: Broken pipe\n"},
    };
    for (const Output& output : outputs) {
        SCOPED_TRACE(output.name);
        int questions[2];
        ASSERT_EQ(pipe(questions), 0);
        ASSERT_EQ(write(questions[1], "4455\n", 5), 5);
        close(questions[1]);
        const int answers = output.open();
        ASSERT_GE(answers, 0);
        const Ended ended = run_on(questions[0], answers);
        close(questions[0]);
        close(answers);
        EXPECT_EQ(ended.said, output.said);
        EXPECT_EQ(ended.status, 1);
    }
}

TEST(Help, SaysHowToUseItAndExits) {
    Tool tool({"--help"});
    const auto [text, status] = tool.finish();
    EXPECT_EQ(status, 0);
    for (const char* word : {"--board WxH", "--weak", "--best", "--level facile|moyen|difficile", "--budget MS", "--seed N", "error", "9x7"})
        EXPECT_NE(text.find(word), std::string::npos) << word;
}

TEST(Levels, EachIsListedInTheUsageAndPlays) {
    Tool help({"--help"});
    const std::string text = help.finish().first;
    // The names in "--level a|b|c]", as the usage gives them.
    const auto at = text.find("--level ");
    ASSERT_NE(at, std::string::npos);
    const std::string list = text.substr(at + 8, text.find(']', at) - at - 8);
    std::set<std::string> listed;
    for (std::size_t from = 0; from <= list.size();) {
        const auto bar = std::min(list.find('|', from), list.size());
        listed.insert(list.substr(from, bar - from));
        from = bar + 1;
    }
    std::set<std::string> named;
    for (const engine::LevelRules& rules : engine::levels) {
        named.insert(std::string(rules.name));
        // Every level takes a win in one: the fourth piece up the fourth column.
        Tool tool({"--best", "--level", std::string(rules.name)});
        EXPECT_EQ(answer_to("454545", tool.ask("454545")), "4") << rules.name;
    }
    EXPECT_EQ(listed, named);
}

}  // namespace

// ---- Solving within a budget: a line it cannot solve in time is answered "unknown" once the
// budget is spent, with the bounds on its score proven by then, and the tool goes on with the next
// line.

namespace {

// An answer "unknown", then optionally ">=L" and "<=H", then the positions searched and the
// microseconds, read back.
struct Unknown {
    std::optional<int> at_least, at_most;
    unsigned long nodes = 0, micros = 0;
};

// The words of the answer after its line, one space between each.
std::vector<std::string> words_after(const std::string& line, const std::string& answer) {
    std::vector<std::string> words;
    if (answer.compare(0, line.size() + 1, line + " ") != 0) return words;
    for (std::size_t from = line.size() + 1; from <= answer.size();) {
        const auto space = std::min(answer.find(' ', from), answer.size());
        words.push_back(answer.substr(from, space - from));
        from = space + 1;
    }
    return words;
}

template <typename Number>
bool number_in(const std::string& text, Number& number) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// The answer to the line as an unknown score, or nothing when it is not of that form.
std::optional<Unknown> unknown_in(const std::string& line, const std::string& answer) {
    const std::vector<std::string> words = words_after(line, answer);
    if (words.size() < 3 || words[0] != "unknown") return std::nullopt;
    Unknown unknown;
    std::size_t at = 1;
    int bound = 0;
    if (words[at].starts_with(">=")) {
        if (!number_in(words[at].substr(2), bound)) return std::nullopt;
        unknown.at_least = bound;
        ++at;
    }
    if (at < words.size() && words[at].starts_with("<=")) {
        if (!number_in(words[at].substr(2), bound)) return std::nullopt;
        unknown.at_most = bound;
        ++at;
    }
    if (words.size() != at + 2 || !number_in(words[at], unknown.nodes) || !number_in(words[at + 1], unknown.micros))
        return std::nullopt;
    return unknown;
}

// Whether the bounds hold the score.
testing::AssertionResult holds(const Unknown& unknown, int score) {
    if ((unknown.at_least && *unknown.at_least > score) || (unknown.at_most && *unknown.at_most < score))
        return testing::AssertionFailure() << "bounds " << unknown.at_least.value_or(-99) << " to " << unknown.at_most.value_or(99)
                                           << " miss the score " << score;
    return testing::AssertionSuccess();
}

struct Budgeted {
    const char* name;
    std::vector<std::string> arguments;
    std::string solved;      // a line solved well within the budget, and its score
    std::string its_score;
    std::string unsolvable;  // a line no search of today solves within the budget
    std::string next;        // asked after it, one that takes a search, and its score
    std::string next_score;
    std::optional<int> unsolvable_score = {};  // the unsolvable line's score, where known
};

// A late position of a plausible game on the game's board, 13 moves from the end, which a plain
// alpha-beta search to the end finds drawn.
const std::string drawn_late = "65388571334748872633783312885566569445577664279424";

const Budgeted budgeted[] = {
    {"exact_on_the_game_board", {"--budget", "300"}, "454545", "29", "5", drawn_late, "0"},
    {"weak_on_the_game_board", {"--weak", "--budget", "300"}, "4545456", "1", "5", drawn_late, "0"},
    // Every thread stopped at the budget, and the next line solved by all of them.
    {"exact_on_four_threads", {"--budget", "300", "--threads", "4"}, "454545", "29", "5", drawn_late, "0"},
    // After the empty board (which the first player wins with its last piece), a position of the
    // public sets.
    {"exact_on_the_classic_board", {"--budget", "300", "--board", "7x6"},
     "2252576253462244111563365343671351441", "-1", "", "5554224333234511764415115", "4", 1},
};

void PrintTo(const Budgeted& budget, std::ostream* out) { *out << budget.name; }

class BudgetTest : public testing::TestWithParam<Budgeted> {};

TEST_P(BudgetTest, AnUnsolvedLineIsUnknownAndTheNextIsSolved) {
    const Budgeted& c = GetParam();
    Tool tool(c.arguments);
    EXPECT_EQ(answer_to(c.solved, tool.ask(c.solved)), c.its_score);
    // The line, "unknown", the bounds proven by then if any (true ones), the positions searched
    // and the microseconds: at least the budget's (how far beyond it is the benchmarks' to say).
    const std::string answer = tool.ask(c.unsolvable);
    ASSERT_EQ(answer_to(c.unsolvable, answer), "unknown") << answer;
    const auto unknown = unknown_in(c.unsolvable, answer);
    ASSERT_TRUE(unknown) << answer;
    if (c.unsolvable_score) {
        EXPECT_TRUE(holds(*unknown, *c.unsolvable_score)) << answer;
    }
    if (std::ranges::find(c.arguments, "--weak") != c.arguments.end()) {  // bounds on a score, not on a sign
        EXPECT_TRUE(!unknown->at_least && !unknown->at_most) << answer;
    }
    EXPECT_GT(unknown->nodes, 0u);
    EXPECT_GE(unknown->micros, 300000u);
    EXPECT_EQ(answer_to(c.next, tool.ask(c.next)), c.next_score);
    EXPECT_EQ(tool.finish(), std::make_pair(std::string(), 0));
}

INSTANTIATE_TEST_SUITE_P(Solving, BudgetTest, testing::ValuesIn(budgeted),
                         [](const auto& instance) { return std::string(instance.param.name); });

// Positions after 18 pieces of plausible games on the game's board, each with its exact score from
// a solve without a budget, of 20 to 30 seconds: within half a second, the narrowing proves bounds
// on the score in its first few hundredths, and is still far from the score itself.
struct Bounded {
    const char* line;
    int score;
};

const Bounded bounded[] = {
    {"457584585655777733", 1},
    {"568233443455556228", 6},
    {"656453266134764467", 8},
    {"763163479752232486", -7},
};

TEST(SolvingBudget, TheBoundsGivenHoldTheScore) {
    Tool tool({"--budget", "500"});
    int bounds = 0, solved = 0;
    for (const Bounded& c : bounded) {
        const std::string answer = tool.ask(c.line);
        const auto unknown = unknown_in(c.line, answer);
        // Solved within the budget after all (a faster engine, a faster machine), the score is exact.
        if (!unknown) {
            EXPECT_EQ(answer_to(c.line, answer), std::to_string(c.score)) << answer;
            ++solved;
            continue;
        }
        EXPECT_TRUE(holds(*unknown, c.score)) << answer;
        bounds += unknown->at_least.has_value() + unknown->at_most.has_value();
    }
    // Here the first bounds come within a twentieth of a second, on three lines of the four: a
    // machine too slow to give any within half a second would solve none, and one fast enough to
    // solve them all would have no bound to give.
    EXPECT_GT(bounds + solved, 0) << "no bound given";
    EXPECT_EQ(tool.finish(), std::make_pair(std::string(), 0));
}

TEST(SolvingBudget, RefusesWhatIsNoBudget) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--budget", "soon"}, {"--budget", "0"}, {"--weak", "--budget", "-5"}, {"--budget"}}) {
        Tool tool(arguments);
        EXPECT_EQ(tool.finish(), std::make_pair(std::string(), 2)) << arguments.back();
    }
}

TEST(SolvingBudget, TheHelpSaysWhatItDoes) {
    Tool tool({"--help"});
    const auto [text, status] = tool.finish();
    EXPECT_EQ(status, 0);
    for (const char* words : {"varlune-solve [--board WxH] [--weak] [--budget MS] [--threads N]", "\"unknown\"", "\">=L\" (the score is at least L)",
                              "\"<=H\" (at most H)", "none with --weak", "goes on with the next line",
                              "Without --budget, solving has no time limit", "before the first line is read",
                              "all of its memory taken", "With --threads N, exact solving runs on N threads"})
        EXPECT_NE(text.find(words), std::string::npos) << words;
}

}  // namespace
