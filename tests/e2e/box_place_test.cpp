// The four boxes of the real program under a real window manager (openbox), at 1x and 2x: each
// stands, frame and all, beside the board, covering none of its cells, on the screen.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "tests/e2e/desktop.h"
#include "tests/e2e/temp_folder.h"

namespace {

using namespace std::chrono_literals;
using e2e::Geometry;
using e2e::Program;
using e2e::Screen;

// Openbox on the tests' display, from its start until the test ends.
class Openbox {
public:
    // The display first: at 2x on a screen of 1920 by 1080 pixels, 960 by 540 pixels.
    explicit Openbox(int scale) {
        if (scale > 1) setenv("VARLUNE_TEST_SCREEN", "1920x1080", 1);
        Screen::get();
        pid_ = fork();
        if (pid_ == 0) {
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
            execlp("openbox", "openbox", static_cast<char*>(nullptr));
            _exit(127);
        }
        // Managing the display once it has put up its check window.
        running_ = e2e::eventually([] {
            const auto root = e2e::shell("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null");
            return root && root->find("window id #") != std::string::npos;
        });
    }
    ~Openbox() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    bool running() const { return running_; }

private:
    pid_t pid_ = 0;
    bool running_ = false;
};

// The character of a cell in Program::board's text.
std::size_t at(int index) { return static_cast<std::size_t>((6 - (index - 1) / 9) * 10 + (index - 1) % 9); }

bool overlap(const Geometry& a, const Geometry& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// A draw but for its last piece: the columns of 62 moves from the empty board, blue's in cell 63
// (column 9) next filling it without a line of four.
constexpr const char* all_but_one = "14112114112232262233433633445448556558556676697787797788989989";

struct BoxesUnderOpenbox : testing::TestWithParam<int> {
    Openbox openbox{GetParam()};
    TempFolder files;

    // The box of that title, once it shows; fails the test when its frame covers a cell or leaves
    // the screen.
    unsigned long expectBeside(Program& game, const std::string& title) {
        const unsigned long box = game.awaitBox(title);
        if (!box) {
            ADD_FAILURE() << "no box " << title;
            return 0;
        }
        // Framed by the window manager, and placed: the program places the box again once it
        // knows the frame, so the frame is looked at until it stands where it should (or the
        // patience runs out, and the checks below say what is wrong with where it stayed).
        const int width = GetParam() > 1 ? 1920 : 1024, height = GetParam() > 1 ? 1080 : 768;
        const double side = 33 * game.zoom();
        // What is wrong with a frame standing there: nothing (an empty text), or what.
        const auto wrong = [&](const Geometry& frame) -> std::string {
            if (frame.x < 0 || frame.y < 0 || frame.x + frame.width > width || frame.y + frame.height > height)
                return "leaves the screen";
            for (int index = 1; index <= 63; ++index) {
                const auto [x, y] = game.centre(index);
                const Geometry cell{game.where().x + x - static_cast<int>(side / 2), game.where().y + y - static_cast<int>(side / 2),
                                    static_cast<int>(side), static_cast<int>(side)};
                if (overlap(frame, cell))
                    return "at " + std::to_string(frame.x) + "," + std::to_string(frame.y) + " " + std::to_string(frame.width) + "x" +
                           std::to_string(frame.height) + " covers cell " + std::to_string(index) + " at " + std::to_string(cell.x) +
                           "," + std::to_string(cell.y);
            }
            return {};
        };
        Geometry frame{};
        e2e::eventually([&] {
            frame = Screen::get().framed(box);
            return frame.width > Screen::get().geometry(box).width && wrong(frame).empty();
        });
        if (const char* folder = std::getenv("VARLUNE_SCREENSHOTS"))
            Screen::get().save(std::string(folder) + "/" + std::to_string(GetParam()) + "x-" +
                               std::to_string(game.where().width) + "-" + title.substr(0, 5) + ".ppm");
        EXPECT_GT(frame.width, Screen::get().geometry(box).width) << title << ": no window manager's frame";
        EXPECT_EQ(wrong(frame), "") << title;
        return box;
    }
};

TEST_P(BoxesUnderOpenbox, StandBesideTheBoard) {
    ASSERT_TRUE(openbox.running()) << "openbox did not start";
    const std::string file = files.path + "/presque-nul.varlune";
    std::ofstream(file) << "varlune-partie 1\nadversaire: deux joueurs\nouvre: bleu\ntrait: bleu\nscore-bleu: 0\n"
                           "score-rouge: 0\ncoups: "
                        << all_but_one << "\nretablir:\nfin\n";
    e2e::Launch launch{{file}, {{"QT_SCALE_FACTOR", std::to_string(GetParam())}}, {}, true};
    Program game{VARLUNE_EXECUTABLE, {}, launch};
    // The board laid out from the file, blue's last piece to come in cell 63.
    ASSERT_TRUE(e2e::eventually([&] { return game.board().find('.') == 8; }, 10s)) << game.board();

    game.click(63);
    ASSERT_TRUE(game.answer(expectBeside(game, "C'est quoi ce boulot???")));
    // Red opens the next game: a piece in the air first, then column 1.
    game.click(10);
    ASSERT_TRUE(game.answer(expectBeside(game, "Eh oh")));
    game.click(1);
    ASSERT_TRUE(e2e::eventually([&] { return game.board()[at(1)] == 'R'; }));
    game.keys("ctrl+n");
    ASSERT_TRUE(game.answer(expectBeside(game, "Question:"), "Escape"));
    // Blue along the bottom row, red up column 1 to four.
    bool red = false;
    for (int index : {2, 10, 3, 19, 4}) {
        game.click(index);
        red = !red;
        ASSERT_TRUE(e2e::eventually([&] { return game.board()[at(index)] == (red ? 'B' : 'R'); })) << game.board();
    }
    game.click(28);
    ASSERT_TRUE(game.answer(expectBeside(game, "Hourra")));
}

// The window nearly as large as the screen, and as small as it goes against the screen's right
// edge: the boxes beside the board still, over the labels or left of the window.
TEST_P(BoxesUnderOpenbox, StandBesideTheBoardOfALargeAndASmallWindow) {
    ASSERT_TRUE(openbox.running()) << "openbox did not start";
    const int scale = GetParam(), width = scale > 1 ? 1920 : 1024, height = scale > 1 ? 1080 : 768;
    struct Size {
        const char* name;
        int x, width, height;  // where the window goes across, and its size
    };
    const Size sizes[] = {{"large", 0, width - 10, height - 40}, {"small", width - 380 * scale, 370 * scale, 260 * scale}};
    for (const Size& size : sizes) {
        SCOPED_TRACE(size.name);
        Program game{VARLUNE_EXECUTABLE, {}, {{}, {{"QT_SCALE_FACTOR", std::to_string(scale)}}, {}, false}};
        ASSERT_TRUE(e2e::shell("xdotool windowmove " + std::to_string(game.window()) + " " + std::to_string(size.x) + " 0"));
        ASSERT_TRUE(game.resize(size.width, size.height)) << "the window did not take its size";
        ASSERT_TRUE(e2e::eventually([&] { return game.board().find('?') == std::string::npos; })) << game.board();
        game.click(10);
        ASSERT_TRUE(game.answer(expectBeside(game, "Eh oh")));
        game.click(1);
        ASSERT_TRUE(e2e::eventually([&] { return game.board()[at(1)] == 'B'; }));
        game.keys("ctrl+n");
        ASSERT_TRUE(game.answer(expectBeside(game, "Question:"), "Escape"));
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, BoxesUnderOpenbox, testing::Values(1, 2),
                         [](const testing::TestParamInfo<int>& scale) { return std::to_string(scale.param) + "x"; });

}  // namespace
