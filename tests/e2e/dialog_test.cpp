// The toolkit's file dialog and table page on a real display, driven with real keys through
// xdotool as a user drives them: a name typed in the dialog comes back as the path chosen, with
// the extension given to a name typed without one; Escape cancels; the table page's action and its
// close button answer as they say. And a signal tells the program it ends, even with a page open.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "tests/e2e/desktop.h"
#include "tests/e2e/temp_folder.h"

namespace {

// The probe, started on the test display with the folder its dialogs start in, its output to a file.
class Probe {
public:
    explicit Probe(const std::string& folder) : out_(own_.path + "/out") {
        e2e::Screen& screen = e2e::Screen::get();
        pid_ = fork();
        if (pid_ == 0) {
            setenv("XDG_CONFIG_HOME", own_.path.c_str(), 1);
            setenv("XDG_RUNTIME_DIR", own_.path.c_str(), 1);
            const int out = ::open(out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(out, STDOUT_FILENO);
            execl(VARLUNE_DIALOG_PROBE, VARLUNE_DIALOG_PROBE, folder.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        if (!e2e::eventually([&] { return screen.windows("Sonde").size() == 1; }))
            ADD_FAILURE() << "the probe's window did not appear";
        else
            window_ = screen.windows("Sonde").front();
        // Its window can be there before its event loop runs, and before it catches the signals.
        if (answer() != "prête") ADD_FAILURE() << "the probe did not say it was ready";
    }
    ~Probe() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }

    // Sends keys to the probe's window, then waits for a window of that title to be shown; returns it.
    unsigned long open(const std::string& keys, const std::string& title) {
        e2e::shell("xdotool windowfocus --sync " + std::to_string(window_) + " key " + keys);
        unsigned long shown = 0;
        e2e::eventually([&] {
            const auto found = e2e::Screen::get().windows(title);
            if (found.empty()) return false;
            shown = found.front();
            return true;
        });
        return shown;
    }
    // Types into that window (focused first), then presses those keys.
    void type(unsigned long window, const std::string& text, const std::string& keys) {
        const std::string id = std::to_string(window);
        if (!text.empty()) e2e::shell("xdotool windowfocus --sync " + id + " type --delay 20 '" + text + "'");
        e2e::shell("xdotool windowfocus --sync " + id + " key --delay 50 " + keys);
    }
    void sendSignal(int number) { kill(pid_, number); }
    // How it ended: its status, or 128 + the signal that ended it; nothing while it runs.
    std::optional<int> awaitExit() {
        std::optional<int> status;
        e2e::eventually([&] {
            int raw = 0;
            if (waitpid(pid_, &raw, WNOHANG) != pid_) return false;
            status = WIFSIGNALED(raw) ? 128 + WTERMSIG(raw) : WEXITSTATUS(raw) + (WIFEXITED(raw) ? 0 : 1000);
            pid_ = -1;
            return true;
        });
        return status;
    }
    // The next line the probe prints, waited for.
    std::string answer() {
        std::string line;
        e2e::eventually([&] {
            const std::string all = contents(out_);
            std::size_t start = 0;
            for (int n = 0; n < lines_read_; ++n) start = all.find('\n', start) + 1;
            const std::size_t end = all.find('\n', start);
            if (end == std::string::npos) return false;
            line = all.substr(start, end - start);
            return true;
        });
        ++lines_read_;
        return line;
    }

private:
    TempFolder own_;
    std::string out_;
    pid_t pid_ = 0;
    unsigned long window_ = 0;
    int lines_read_ = 0;
};

TEST(RealFileDialog, OpensTheFileWhoseNameIsTyped) {
    const TempFolder folder;
    std::ofstream(folder.path + "/ma partie.varlune") << "varlune-partie 1\n";
    Probe probe(folder.path);
    const unsigned long dialog = probe.open("ctrl+o", "Ouvrir une partie");
    ASSERT_NE(dialog, 0u) << "Ctrl+O showed no dialog";
    probe.type(dialog, "ma partie.varlune", "Return");
    EXPECT_EQ(probe.answer(), folder.path + "/ma partie.varlune");
}

TEST(RealFileDialog, SavesUnderTheNameTypedWithTheExtensionAdded) {
    const TempFolder folder;
    Probe probe(folder.path);
    const unsigned long dialog = probe.open("ctrl+s", "Enregistrer la partie");
    ASSERT_NE(dialog, 0u) << "Ctrl+S showed no dialog";
    probe.type(dialog, "", "ctrl+a");
    probe.type(dialog, "essai", "Return");
    EXPECT_EQ(probe.answer(), folder.path + "/essai.varlune");
}

TEST(RealFileDialog, EscapeCancels) {
    const TempFolder folder;
    Probe probe(folder.path);
    for (const char* keys : {"ctrl+o", "ctrl+s"}) {
        SCOPED_TRACE(keys);
        const unsigned long dialog = probe.open(keys, std::string(keys) == "ctrl+o" ? "Ouvrir une partie" : "Enregistrer la partie");
        ASSERT_NE(dialog, 0u);
        probe.type(dialog, "", "Escape");
        EXPECT_EQ(probe.answer(), "annulé");
    }
}

TEST(RealTablePage, ItsActionAndItsCloseButtonAnswerAsTheySay) {
    const TempFolder folder;
    Probe probe(folder.path);
    unsigned long page = probe.open("ctrl+t", "Statistiques");
    ASSERT_NE(page, 0u) << "Ctrl+T showed no table";
    probe.type(page, "", "alt+e");
    EXPECT_EQ(probe.answer(), "0");
    page = probe.open("ctrl+t", "Statistiques");
    ASSERT_NE(page, 0u);
    probe.type(page, "", "Return");  // Fermer, the default button
    EXPECT_EQ(probe.answer(), "-1");
    page = probe.open("ctrl+t", "Statistiques");
    ASSERT_NE(page, 0u);
    probe.type(page, "", "Escape");
    EXPECT_EQ(probe.answer(), "-1");
}

TEST(RealEnd, ASignalTellsTheProgramItEndsThenEndsIt) {
    for (bool page_open : {false, true}) {
        SCOPED_TRACE(page_open ? "with a page open" : "with no page open");
        const TempFolder folder;
        Probe probe(folder.path);
        if (page_open) {
            ASSERT_NE(probe.open("ctrl+t", "Statistiques"), 0u);
        }
        probe.sendSignal(SIGTERM);
        EXPECT_EQ(probe.answer(), "fin");
        EXPECT_EQ(probe.awaitExit(), 128 + SIGTERM);
    }
}

}  // namespace
