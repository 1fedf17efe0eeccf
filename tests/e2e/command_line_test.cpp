// The program's command line, on the real executable: the help and the version need no display,
// one argument (the game file to open) is taken and a second refused, a wrong option is refused
// with the usage, and a display that cannot be opened ends the program with one line and status 1,
// not a core dump.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/temp_folder.h"
#include "tests/e2e/wayland.h"

namespace {

struct Ran {
    int status;  // the exit status, or 128 + the signal that ended it
    std::string out, err;
};

// An environment variable for the program: set to value, or unset when value is null.
struct Variable {
    const char* name;
    const char* value;
};

// Runs the game with those arguments and environment changes; kills it after 10 seconds.
Ran run(const std::vector<std::string>& arguments, const std::vector<Variable>& environment) {
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0) throw std::runtime_error("no pipe");
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        for (int fd : {out[0], out[1], err[0], err[1]}) close(fd);
        for (const Variable& variable : environment)
            variable.value ? setenv(variable.name, variable.value, 1) : unsetenv(variable.name);
        std::vector<char*> argv{const_cast<char*>(VARLUNE_EXECUTABLE)};
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(VARLUNE_EXECUTABLE, argv.data());
        _exit(127);
    }
    close(out[1]);
    close(err[1]);
    Ran result{-1, {}, {}};
    pollfd fds[] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int open = 2;
    while (open > 0 && std::chrono::steady_clock::now() < end) {
        if (poll(fds, 2, 100) <= 0) continue;
        for (int i = 0; i < 2; ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP))) continue;
            char chunk[4096];
            const ssize_t got = read(fds[i].fd, chunk, sizeof chunk);
            if (got > 0) {
                (i == 0 ? result.out : result.err).append(chunk, static_cast<std::size_t>(got));
            } else {
                fds[i].fd = -1;
                --open;
            }
        }
    }
    if (open > 0) kill(child, SIGKILL);
    int raw = 0;
    waitpid(child, &raw, 0);
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    close(out[0]);
    close(err[0]);
    return result;
}

const std::string usage =
    "Utilisation : varlune [OPTION]... [PARTIE]\n"
    "Varlune, un jeu de quatre en ligne, à deux ou contre l'ordinateur.\n"
    "\n"
    "  PARTIE  la partie à ouvrir (un fichier .varlune), ou avec --heberger le PORT\n"
    "\n"
    "  -h, --help     affiche cette aide et s'arrête\n"
    "  -v, --version  affiche la version et s'arrête\n"
    "      --heberger                héberge une partie en réseau, sur PORT ou un port libre\n"
    "      --adresse ADRESSE         avec --heberger, n'écoute que là\n"
    "      --rejoindre HOTE[:PORT]   rejoint la partie hébergée par HOTE (port 4729 par défaut)\n"
    "      --code CODE               avec --rejoindre, le code de la partie\n"
    "\n"
    "Les options de Qt sont acceptées aussi, dont -platform NOM et -display AFFICHAGE.\n";

// The line that a game between two machines asked for wrongly gets.
const std::string network_usage =
    "varlune: --heberger [PORT] [--adresse ADRESSE], ou --rejoindre HOTE[:PORT] --code CODE (six chiffres) ; "
    "--help en dit plus\n";

// No display of any kind, unless a case gives one.
const std::vector<Variable> no_display{{"DISPLAY", nullptr}, {"WAYLAND_DISPLAY", nullptr}, {"QT_QPA_PLATFORM", nullptr}};

struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<Variable> environment;
    int status;
    std::string out, err;
};

TEST(CommandLine, EachCaseEndsAsItShould) {
    const TempFolder runtime;
    const Case cases[] = {
        {"help", {"--help"}, {}, 0, usage, ""},
        {"short help", {"-h"}, {}, 0, usage, ""},
        {"version", {"--version"}, {}, 0, "varlune " VARLUNE_VERSION "\n", ""},
        {"short version", {"-v"}, {}, 0, "varlune " VARLUNE_VERSION "\n", ""},
        {"Qt's options let through", {"-platform", "offscreen", "-style", "Fusion", "--version"}, {}, 0,
         "varlune " VARLUNE_VERSION "\n", ""},
        // As Qt takes them, none listed by the program: Qt's own, its widgets', its X11 plugin's.
        {"Qt's options as Qt takes them", {"-testability", "-qdevel", "-reverse", "--style=Fusion", "-display", ":1", "--version"},
         {}, 0, "varlune " VARLUNE_VERSION "\n", ""},
        {"unknown long option", {"--bogus"}, {}, 2, "", "varlune: option inconnue : --bogus\n" + usage},
        {"unknown short option", {"-x"}, {}, 2, "", "varlune: option inconnue : -x\n" + usage},
        // One argument is the game file to open, which goes on to open the display first.
        {"one argument", {"partie.varlune"}, {}, 1, "",
         "varlune: impossible d'ouvrir l'affichage : aucune session graphique n'est indiquée (DISPLAY et "
         "WAYLAND_DISPLAY sont vides)\n"},
        {"hosting on no port", {"--heberger", "port"}, {}, 2, "", network_usage},
        {"hosting on a port out of range", {"--heberger", "65536"}, {}, 2, "", network_usage},
        {"hosting and joining", {"--heberger", "--rejoindre", "127.0.0.1"}, {}, 2, "", network_usage},
        {"joining without the code", {"--rejoindre", "127.0.0.1"}, {}, 2, "", network_usage},
        {"joining with a code of five digits", {"--rejoindre", "127.0.0.1", "--code", "12345"}, {}, 2, "", network_usage},
        {"joining no host", {"--rejoindre", "127.0.0.1:x", "--code", "123456"}, {}, 2, "", network_usage},
        {"a code without joining", {"--code", "123456"}, {}, 2, "", network_usage},
        {"an address without hosting", {"--adresse", "127.0.0.1"}, {}, 2, "", network_usage},
        {"joining goes on to open the display", {"--rejoindre", "[::1]:4000", "--code", "123456"}, {}, 1, "",
         "varlune: impossible d'ouvrir l'affichage : aucune session graphique n'est indiquée (DISPLAY et "
         "WAYLAND_DISPLAY sont vides)\n"},
        {"a second argument", {"partie.varlune", "autre"}, {}, 2, "", "varlune: argument inattendu : autre\n" + usage},
        {"Qt's option without its value", {"-platform"}, {}, 2, "",
         "varlune: il manque une valeur après -platform\n" + usage},
        {"no display at all", {}, {}, 1, "",
         "varlune: impossible d'ouvrir l'affichage : aucune session graphique n'est indiquée (DISPLAY et "
         "WAYLAND_DISPLAY sont vides)\n"},
        {"an X display nobody serves", {}, {{"DISPLAY", ":199"}, {"QT_QPA_PLATFORM", "xcb"}}, 1, "",
         "varlune: impossible d'ouvrir l'affichage « :199 » : il faut une session graphique, X11 ou Wayland, "
         "qui réponde\n"},
        {"-display named", {"-display", ":198"}, {{"QT_QPA_PLATFORM", "xcb"}}, 1, "",
         "varlune: impossible d'ouvrir l'affichage « :198 » : il faut une session graphique, X11 ou Wayland, "
         "qui réponde\n"},
        {"a Wayland display nobody serves", {},
         {{"WAYLAND_DISPLAY", "varlune-nobody"}, {"DISPLAY", ":197"}, {"QT_QPA_PLATFORM", "wayland"},
          {"XDG_RUNTIME_DIR", runtime.path.c_str()}},
         1, "",
         "varlune: impossible d'ouvrir l'affichage « varlune-nobody » : il faut une session graphique, X11 ou "
         "Wayland, qui réponde\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Variable> environment = no_display;
        environment.insert(environment.end(), c.environment.begin(), c.environment.end());
        const Ran ran = run(c.arguments, environment);
        EXPECT_EQ(ran.status, c.status);
        EXPECT_EQ(ran.out, c.out);
        EXPECT_EQ(ran.err, c.err);
    }
}

// A platform plugin Qt does not have is named, with the ones it has, whether the command line or
// the environment asks for it, and whatever the display.
TEST(CommandLine, AMissingPlatformPluginIsNamedNotTheDisplay) {
    const std::vector<std::vector<Variable>> displays = {no_display, {{"DISPLAY", ":199"}, {"WAYLAND_DISPLAY", nullptr}}};
    for (const auto& display : displays) {
        for (bool from_environment : {false, true}) {
            SCOPED_TRACE(from_environment ? "QT_QPA_PLATFORM" : "-platform");
            std::vector<Variable> environment = display;
            environment.push_back({"QT_QPA_PLATFORM", from_environment ? "nonesuch" : nullptr});
            const Ran ran = run(from_environment ? std::vector<std::string>{} : std::vector<std::string>{"-platform", "nonesuch"},
                                environment);
            EXPECT_EQ(ran.status, 1);
            EXPECT_EQ(ran.out, "");
            const std::string start = "varlune: Qt n'a pas de module de plateforme « nonesuch » (ceux qu'il a : ";
            EXPECT_EQ(ran.err.substr(0, start.size()), start) << ran.err;
            EXPECT_EQ(ran.err.substr(ran.err.size() - 2), ")\n") << ran.err;
            EXPECT_EQ(std::count(ran.err.begin(), ran.err.end(), '\n'), 1) << ran.err;
            for (const char* plugin : {"offscreen", "xcb"})
                EXPECT_NE(ran.err.find(plugin, start.size()), std::string::npos) << ran.err;
        }
    }
}

// On a Wayland display (weston's headless one, of the test's own) the game starts and runs, as on X.
TEST(CommandLine, GameStartsOnAWaylandDisplay) {
    if (!e2e::have_weston()) GTEST_SKIP() << "no weston to test Wayland with";
    const e2e::Weston weston(1024, 768);
    ASSERT_TRUE(weston.ready()) << "weston did not start";
    const TempFolder home;
    e2e::WaylandGame game(VARLUNE_EXECUTABLE, weston,
                          {{"XDG_CONFIG_HOME", home.path + "/config"}, {"XDG_DATA_HOME", home.path + "/data"}});
    const bool drawn = game.awaitDrawn();
    // Asked to end once its window is drawn, it ends as on any desktop: by the signal, once it has
    // kept what it keeps (a program that had crashed would end otherwise, or have ended already).
    const int raw = game.end();
    EXPECT_TRUE(drawn) << "the game drew no window; it wrote:\n" << game.said().substr(0, 4000);
    EXPECT_TRUE(WIFSIGNALED(raw) && WTERMSIG(raw) == SIGTERM)
        << "the game ended with status " << (WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw));
}

}  // namespace
