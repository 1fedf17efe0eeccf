#include "tests/e2e/orca.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "tests/e2e/assistive.h"
#include "tests/e2e/desktop.h"

namespace e2e {

using namespace std::chrono_literals;

namespace {

// Starts a program of ours: its output goes to that file, and it ends with the test program.
pid_t start(const std::vector<std::string>& command, const std::string& output,
            const std::vector<std::pair<std::string, std::string>>& environment) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int in = open("/dev/null", O_RDONLY);
    if (out < 0 || in < 0) _exit(126);
    dup2(in, 0);
    dup2(out, 1);
    dup2(out, 2);
    for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
}

// Asks a program of ours to end, and makes sure it has.
void stop(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    const bool ended = eventually([&] { return waitpid(pid, nullptr, WNOHANG) == pid; }, 3s);
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

// A log line's "HH:MM:SS.ffffff" stamp in seconds since midnight, or -1.
double stamp(const std::string& line) {
    int hours, minutes;
    double seconds;
    if (line.size() < 15 || std::sscanf(line.c_str(), "%2d:%2d:%lf", &hours, &minutes, &seconds) != 3) return -1;
    return hours * 3600.0 + minutes * 60.0 + seconds;
}

// Orca logs each utterance as  SPEECH OUTPUT: 'words'  followed by the voice it is spoken in: a
// key's echo or a spelled character as  'words' {...}, words it was given as  'words'{...},
// 'words'[{...}] or  'words' voice=...{...}. The words may hold quotes themselves. It logs each
// piece of a say-all as  SAY ALL: [role | name] 'words' (start-end, current: offset).
constexpr const char* marker = "SPEECH OUTPUT: '";
constexpr const char* say_all_marker = "SAY ALL: [";
struct Ending {
    const char* after;
    Said::Kind kind;
};
constexpr Ending endings[] = {{"' {'", Said::echo}, {"'{'", Said::words}, {"'[{", Said::words}, {"' voice=", Said::words}};

// Where the words of an utterance end in its text, and what kind it is; npos while the utterance
// goes on in the next line.
std::size_t ending(const std::string& text, Said::Kind& kind) {
    if (kind == Said::say_all) {
        // ' (start-end, current: offset) at the end of the line
        const std::size_t at = text.rfind("' (");
        int start, end, current, read = 0;
        if (at == std::string::npos ||
            std::sscanf(text.c_str() + at, "' (%d-%d, current: %d)%n", &start, &end, &current, &read) != 3 ||
            at + static_cast<std::size_t>(read) != text.size())
            return std::string::npos;
        return at;
    }
    std::size_t found = std::string::npos;
    for (const Ending& e : endings) {
        const std::size_t at = text.find(e.after);
        if (at < found) found = at, kind = e.kind;
    }
    return found;
}

}  // namespace

std::string Said::clock() const {
    const int whole = static_cast<int>(at);
    char shown[32];
    std::snprintf(shown, sizeof shown, "%02d:%02d:%06.3f", whole / 3600, whole / 60 % 60, at - whole / 60 * 60);
    return shown;
}

Orca::Orca() {
    Assistive::get();  // the display and the session bus, with its accessibility bus
    folder_ = std::make_unique<TempFolder>();
    const std::string root = folder_->path;
    for (const char* sub : {"/run", "/home", "/preferences", "/speech"}) std::filesystem::create_directory(root + sub);
    chmod((root + "/run").c_str(), 0700);
    const std::string socket = root + "/run/speechd.sock";
    {
        std::ofstream conf(root + "/speech/speechd.conf");
        // The dummy output needs a sound output to start, which libao's null driver gives.
        conf << "LogLevel 3\nLogDir \"" << root << "/speech\"\nAudioOutputMethod \"libao\"\n"
             << "AddModule \"dummy\" \"sd_dummy\" \"\"\nDefaultModule dummy\n";
        std::ofstream(root + "/home/.libao") << "default_driver=null\n";
    }
    // It stops by itself once it has had no client for 30 s, should this program end unexpectedly.
    speech_ = start({"speech-dispatcher", "--run-single", "--timeout", "30", "--config-dir", root + "/speech",
                     "--communication-method", "unix_socket", "--socket-path", socket},
                    root + "/speech/output", {{"HOME", root + "/home"}});
    if (!eventually([&] { return std::filesystem::exists(socket); }, 5s))
        throw std::runtime_error("speech-dispatcher did not start");

    log_ = root + "/orca.log";
    const std::vector<std::pair<std::string, std::string>> environment = {
        {"HOME", root + "/home"},
        {"XDG_CONFIG_HOME", root + "/home/config"},
        {"XDG_DATA_HOME", root + "/home/data"},
        {"XDG_CACHE_HOME", root + "/home/cache"},
        {"XDG_RUNTIME_DIR", root + "/run"},
        {"SPEECHD_ADDRESS", "unix_socket:" + socket},
        // Orca's own words in English, whatever the machine's language: the program's are its own.
        {"LC_ALL", "C.UTF-8"},
        {"LANGUAGE", "C"},
    };
    orca_ = start({"/usr/bin/python3", VARLUNE_ORCA_LAUNCHER, log_, root + "/preferences"}, root + "/orca.output", environment);
    if (await(0, [](const Said&) { return true; }, 10s) < 0)
        throw std::runtime_error("Orca said nothing as it started; its log is " + log_);
}

Orca::~Orca() {
    stop(orca_);
    stop(speech_);
}

void Orca::read() {
    std::ifstream file(log_, std::ios::binary);
    if (!file) return;
    file.seekg(offset_);
    std::string gained((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    offset_ += static_cast<long>(gained.size());
    partial_ += gained;
    std::size_t start = 0;
    for (std::size_t end; (end = partial_.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = partial_.substr(start, end - start);
        // Orca continues an utterance holding a line break on the next line, indented by 18.
        if (open_) {
            open_->text += "\n" + (line.size() >= 18 ? line.substr(18) : line);
        } else if (const std::size_t at = line.find(marker); at != std::string::npos && stamp(line) >= 0) {
            open_ = Said{stamp(line), line.substr(at + std::string(marker).size())};
        } else if (const std::size_t piece = line.find(say_all_marker); piece != std::string::npos && stamp(line) >= 0) {
            const std::size_t words = line.find("] '", piece);
            if (words == std::string::npos) continue;
            open_ = Said{stamp(line), line.substr(words + 3), Said::say_all};
        } else {
            continue;
        }
        const std::size_t words = ending(open_->text, open_->kind);
        if (words == std::string::npos) continue;  // the words go on in the next line
        open_->text.resize(words);
        said_.push_back(std::move(*open_));
        open_.reset();
    }
    partial_.erase(0, start);
}

const std::vector<Said>& Orca::said() {
    read();
    return said_;
}

int Orca::await(std::size_t from, const std::function<bool(const Said&)>& test, std::chrono::milliseconds patience) {
    int found = -1;
    eventually(
        [&] {
            read();
            for (std::size_t i = from; i < said_.size(); ++i)
                if (test(said_[i])) return found = static_cast<int>(i), true;
            return false;
        },
        patience);
    return found;
}

int Orca::awaitWords(std::size_t from, const std::string& words, std::chrono::milliseconds patience) {
    return await(from, [&](const Said& said) { return said.text.find(words) != std::string::npos; }, patience);
}

std::string Orca::transcript(std::size_t from) {
    read();
    std::ostringstream out;
    for (std::size_t i = from; i < said_.size(); ++i)
        out << said_[i].clock() << (said_[i].kind == Said::echo ? "  (echo) " : said_[i].kind == Said::say_all ? "  (say-all) " : "  ")
            << said_[i].text << '\n';
    return out.str();
}

}  // namespace e2e
