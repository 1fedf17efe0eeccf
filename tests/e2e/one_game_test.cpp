// One game per user, and the game kept whatever ends the program, on the real program: a second
// start hands its file to the running game over the session bus and ends with 0; without a bus,
// two runs at once keep one game, the first's; the display's death loses no move; and a file's
// name shown in a box is plain text, whatever markup it holds.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/board.h"
#include "tests/e2e/assistive.h"
#include "tests/e2e/desktop.h"
#include "tests/e2e/three_moves.h"
#include "tests/e2e/temp_folder.h"

namespace {

using namespace std::chrono_literals;
using e2e::three_moves;
using e2e::three_moves_file;
using e2e::Program;
using Environment = std::vector<std::pair<std::string, std::optional<std::string>>>;

const std::string kept_name = "/data/io.github.varlune.Varlune/partie-interrompue.varlune";

// Starts the program with those arguments and that environment (on top of the test's), its
// standard error to that file; returns its process.
pid_t start(const std::vector<std::string>& arguments, const Environment& environment, const std::string& errors) {
    const pid_t pid = fork();
    if (pid == 0) {
        for (const auto& [name, value] : environment) value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
        const int to = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (to >= 0) dup2(to, STDERR_FILENO);
        std::vector<char*> argv{const_cast<char*>(VARLUNE_EXECUTABLE)};
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(VARLUNE_EXECUTABLE, argv.data());
        _exit(127);
    }
    return pid;
}

// Waits for the process to end, within the bound; its exit status, -1 after a signal, or nothing
// when it still runs (it is then killed).
std::optional<int> ended(pid_t pid, std::chrono::milliseconds patience = 20s) {
    int status = 0;
    const bool gone = e2e::eventually([&] { return waitpid(pid, &status, WNOHANG) == pid; }, patience);
    if (!gone) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return std::nullopt;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// ---- One game per user, over the session bus.

TEST(OneGame, ASecondStartHandsItsFileToTheRunningGameAndEnds) {
    e2e::Assistive::get();  // a session bus of the test's own
    const TempFolder settings, files, errors;
    const std::string file = files.path + "/trois coups.varlune";
    std::ofstream(file) << three_moves_file;
    Program game(VARLUNE_EXECUTABLE, settings.path);
    const TempFolder runtime;
    const Environment same{
        {"XDG_CONFIG_HOME", settings.path}, {"XDG_DATA_HOME", settings.path + "/data"}, {"XDG_RUNTIME_DIR", runtime.path}};

    // On an empty board, the file opens at once.
    EXPECT_EQ(ended(start({file}, same, errors.path + "/second")), 0);
    EXPECT_TRUE(e2e::eventually([&] { return game.board() == three_moves; })) << game.board();
    EXPECT_EQ(contents(errors.path + "/second"), "");
    EXPECT_EQ(e2e::Screen::get().windows("Varlune").size(), 1u) << "a second window";

    // With a game in progress, the running game asks first: No keeps it, Yes opens the file.
    game.click(7);
    ASSERT_TRUE(e2e::eventually([&] { return game.board()[text_index(7)] == 'R'; })) << game.board();
    const std::string played = game.board();
    for (const char* answer : {"Escape", "Return"}) {  // Non, then Oui (the default button)
        SCOPED_TRACE(answer);
        EXPECT_EQ(ended(start({file}, same, errors.path + "/third")), 0);
        const unsigned long box = game.awaitBox("Ouvrir une partie");
        ASSERT_NE(box, 0u) << "no question before the game in progress went";
        ASSERT_TRUE(game.answer(box, answer));
        if (answer[0] == 'E') {
            EXPECT_EQ(game.board(), played);
        }
    }
    EXPECT_TRUE(e2e::eventually([&] { return game.board() == three_moves; })) << game.board();

    // A start with no file only brings the game to the front.
    EXPECT_EQ(ended(start({}, same, errors.path + "/fourth")), 0);
    EXPECT_EQ(game.board(), three_moves);
    game.keys("ctrl+q");
    EXPECT_EQ(game.awaitExit(), 0);
}

// ---- Without a bus: two runs at once on one data folder.

TEST(OneGame, WithoutABusTheSecondRunKeepsNothingOverTheFirstsGame) {
    const TempFolder settings, files, errors, runtime;
    const std::string file = files.path + "/autre.varlune";
    std::ofstream(file) << three_moves_file;
    const Environment alone{{"DBUS_SESSION_BUS_ADDRESS", std::nullopt}, {"XDG_RUNTIME_DIR", runtime.path}};
    Program first(VARLUNE_EXECUTABLE, settings.path, {{}, alone, errors.path + "/first"});
    for (int index : {1, 2}) {
        first.click(index);
        ASSERT_TRUE(e2e::eventually([&] { return first.board()[text_index(index)] != '.'; })) << first.board();
    }
    const std::string firsts = contents(settings.path + kept_name);
    ASSERT_NE(firsts.find("coups: 12\n"), std::string::npos) << firsts;
    // The second opens a game of its own, in progress, and is the last to end.
    Program second(VARLUNE_EXECUTABLE, settings.path, {{file}, alone, errors.path + "/second", true});
    EXPECT_EQ(contents(errors.path + "/second"),
              "varlune: la partie interrompue de " + settings.path +
                  "/data/io.github.varlune.Varlune est gardée par une autre fenêtre de Varlune : celle-ci n'en reprend ni "
                  "n'en garde aucune\n");
    first.sendSignal(SIGTERM);
    EXPECT_EQ(first.awaitExit(), 128 + SIGTERM);
    second.sendSignal(SIGTERM);
    EXPECT_EQ(second.awaitExit(), 128 + SIGTERM);
    EXPECT_EQ(contents(errors.path + "/first"), "");
    EXPECT_EQ(contents(settings.path + kept_name), firsts) << "the second run's game replaced the first's";
}

// ---- The display's death.

// An X server of the test's own, to kill.
struct OwnDisplay {
    pid_t server = 0;
    std::string name;
    OwnDisplay() {
        int ready[2];
        if (pipe(ready) != 0) return;
        server = fork();
        if (server == 0) {
            close(ready[0]);
            const std::string fd = std::to_string(ready[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "1024x768x24",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ready[1]);
        char number[16] = {};
        if (read(ready[0], number, sizeof number - 1) > 0) name = ":" + std::string(number, strcspn(number, "\n"));
        close(ready[0]);
    }
    // Ends the server as a crash or a logout ends it for its clients, their connections cut; by
    // SIGTERM, so that it leaves no lock or socket that another server would stumble on.
    void end() {
        if (server <= 0) return;
        kill(server, SIGTERM);
        waitpid(server, nullptr, 0);
        server = 0;
    }
    ~OwnDisplay() { end(); }
};

TEST(KeptGame, TheDisplaysDeathLosesNoMove) {
    OwnDisplay display;
    ASSERT_FALSE(display.name.empty()) << "no X server of the test's own";
    const TempFolder settings, files, errors, runtime;
    const std::string file = files.path + "/partie.varlune";
    std::ofstream(file) << three_moves_file;
    const pid_t game = start({file},
                             {{"DISPLAY", display.name},
                              {"DBUS_SESSION_BUS_ADDRESS", std::nullopt},
                              {"XDG_RUNTIME_DIR", runtime.path},
                              {"XDG_CONFIG_HOME", settings.path},
                              {"XDG_DATA_HOME", settings.path + "/data"}},
                             errors.path + "/stderr");
    // The file opened is the game in progress, kept at once.
    const bool kept = e2e::eventually([&] { return contents(settings.path + kept_name) == three_moves_file; }, 20s);
    display.end();
    const std::optional<int> status = ended(game);
    const std::string said = contents(errors.path + "/stderr");
    EXPECT_TRUE(kept) << "the game opened was not kept before the display went; it said: " << said;
    EXPECT_TRUE(status.has_value()) << "the program outlived its display; it said: " << said;
    EXPECT_EQ(contents(settings.path + kept_name), three_moves_file) << said;
}

// ---- Plain text in boxes.

// A file whose name is markup loading an image of the current folder: shown as text, the box keeps
// the size of its words.
TEST(PlainText, AFileNamedWithMarkupGetsABoxTheSizeOfItsText) {
    const TempFolder here, settings;
    ASSERT_TRUE(e2e::shell("rsvg-convert -w 800 -h 3000 -o " + here.path + "/big.png " VARLUNE_ICON_SVG));
    ASSERT_EQ(chdir(here.path.c_str()), 0);  // where the image would be loaded from
    const std::string name = "<img src=big.png><font size=7 color=red>moyen.varlune";
    std::ofstream(here.path + "/" + name) << "varlune-partie 2\nfin\n";
    Program game(VARLUNE_EXECUTABLE, settings.path, {{name}, {}, {}, true});
    const unsigned long box = game.awaitBox("Ouvrir une partie");
    ASSERT_NE(box, 0u);
    const e2e::Geometry size = e2e::Screen::get().geometry(box);
    EXPECT_LT(size.height, 400) << "the box grew to " << size.width << " x " << size.height;
    EXPECT_LT(size.width, 800) << "the box grew to " << size.width << " x " << size.height;
    EXPECT_TRUE(game.answer(box));
}

}  // namespace
