#include "toolkit/qt/qt_options.h"

#include <QApplication>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

namespace toolkit::qt {

namespace {

// Put after the arguments: when Qt takes it too, the option before it wanted a value.
constexpr std::string_view past_the_end = "\x01varlune-past-the-end";

// The command line of the application made in the process asking Qt, which Qt changes as it
// takes its own, and where that process writes what is left.
int asked_argc = 0;
char** asked_argv = nullptr;
int answer_to = -1;

// Writes the arguments Qt left, after a letter: 'W' once the whole application is made, 'P' when
// the platform could not start (no display): then its plugin has taken its own options (and the
// options of the platform's choice), but Qt has not yet read the others.
[[noreturn]] void tell(char how) {
    std::string left(1, how);
    for (int i = 1; i < asked_argc; ++i) (left += asked_argv[i]) += '\0';
    for (std::size_t written = 0; written < left.size();) {
        const ssize_t n = write(answer_to, left.data() + written, left.size() - written);
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    _exit(0);  // nothing of Qt's is to be torn down: the process ends here
}

void on_message(QtMsgType type, const QMessageLogContext&, const QString&) {
    if (type == QtFatalMsg) tell('P');
}

// What Qt leaves of those arguments, asked in a process of its own: on the platform the program
// would start on, or on the offscreen one. nullopt when it could not be asked.
std::optional<std::string> ask(std::vector<std::string> arguments, bool offscreen) {
    int ends[2];
    if (pipe(ends) != 0) return std::nullopt;
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        answer_to = ends[1];
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDERR_FILENO);  // Qt's warnings here are not the program's
        dup2(null, STDOUT_FILENO);
        unsetenv("QT_DEBUG_PLUGINS");
        if (offscreen) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        std::string name = "varlune";
        std::vector<char*> argv{name.data()};
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        asked_argc = static_cast<int>(argv.size()) - 1;
        asked_argv = argv.data();
        qInstallMessageHandler(&on_message);
        const QApplication application(asked_argc, asked_argv);
        tell('W');
    }
    close(ends[1]);
    if (child < 0) {
        close(ends[0]);
        return std::nullopt;
    }
    std::string said;
    char buffer[4096];
    for (ssize_t n; (n = read(ends[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<std::size_t>(n));
    close(ends[0]);
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || said.empty())
        return std::nullopt;
    return said;
}

std::vector<std::string> split(std::string_view said) {
    std::vector<std::string> words;
    for (std::size_t from = 0, end; (end = said.find('\0', from)) != std::string_view::npos; from = end + 1)
        words.emplace_back(said.substr(from, end - from));
    return words;
}

}  // namespace

std::optional<TakenByQt> askQt(const std::vector<std::string>& arguments) {
    std::vector<std::string> asked = arguments;
    asked.emplace_back(past_the_end);
    // The platform's options are its plugin's to take; where it cannot start, the rest are asked of
    // Qt on the offscreen platform.
    const std::optional<std::string> first = ask(asked, false);
    if (!first) return std::nullopt;
    std::vector<std::string> left = split(std::string_view(*first).substr(1));
    if ((*first)[0] == 'P') {
        const std::optional<std::string> rest = ask(left, true);
        if (!rest || (*rest)[0] != 'W') return std::nullopt;
        left = split(std::string_view(*rest).substr(1));
    }
    // What Qt left is what it did not take, in their order.
    TakenByQt result;
    std::size_t next = 0;
    for (const std::string& argument : asked) {
        const bool kept = next < left.size() && left[next] == argument;
        if (kept) ++next;
        result.taken.push_back(!kept);
    }
    if (next != left.size()) return std::nullopt;  // not what Qt does: better not to judge
    result.lacks_value = result.taken.back();
    result.taken.pop_back();
    return result;
}

}  // namespace toolkit::qt
