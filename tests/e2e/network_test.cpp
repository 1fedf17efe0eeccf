// A game between two machines as two players play it: two real programs on the test display, the
// host and the guest, over the loopback (and never any other address), driven with real clicks and
// keys and watched through their windows' pixels; a peer killed, a wrong code, a hostile client,
// and a link that delays and then drops every byte, through a proxy of the test's own.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/board.h"
#include "tests/e2e/desktop.h"
#include "tests/e2e/temp_folder.h"

using namespace std::chrono_literals;

namespace {

constexpr const char* titre = "Jouer en réseau";
// The title of either window once the game is on: each sees the other on the loopback.
const std::string en_reseau = "Varlune — En réseau avec 127.0.0.1";

// The board as the screen shows it, from a board written as text.
std::string shown(const Board& board) { return text_of(board); }

// A socket of the test's own, connected to that port of the IPv4 loopback; -1 when it cannot be.
int connect_to(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        if (fd >= 0) close(fd);
        return -1;
    }
    return fd;
}

// What the other end sent until it closed, at most a few kilobytes; nothing when it had not closed
// within the bound.
std::optional<std::string> read_until_closed(int fd, std::chrono::milliseconds bound = 10s) {
    std::string got;
    const auto until = std::chrono::steady_clock::now() + bound;
    while (std::chrono::steady_clock::now() < until && got.size() < 65536) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        char buffer[4096];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) return got;
        got.append(buffer, static_cast<std::size_t>(n));
    }
    return std::nullopt;
}

// The first line the other end sent, or what it sent until it closed (within ten seconds).
std::string read_line(int fd) {
    std::string got;
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < until && got.find('\n') == std::string::npos) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        char buffer[256];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        got.append(buffer, static_cast<std::size_t>(n));
    }
    return got;
}

// A proxy on the loopback between the guest and the host: each chunk forwarded after a delay, and,
// once told to drop, nothing forwarded any more (the connections kept open), as a cable pulled.
class Proxy {
public:
    Proxy(int to, std::chrono::milliseconds delay) : to_(to), delay_(delay) {
        listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener_, 4);
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { run(); });
    }
    ~Proxy() {
        stop_ = true;
        thread_.join();
        close(listener_);
    }
    int port() const { return port_; }
    void drop() { dropping_ = true; }
    int forwarded() const { return forwarded_; }

private:
    struct Held {
        std::chrono::steady_clock::time_point due;
        int to;
        std::string bytes;
    };
    void run() {
        int a = -1, b = -1;
        std::vector<Held> held;
        while (!stop_) {
            if (a < 0) {
                pollfd p{listener_, POLLIN, 0};
                if (poll(&p, 1, 50) > 0) {
                    a = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
                    b = connect_to(to_);
                }
                continue;
            }
            pollfd p[2] = {{a, POLLIN, 0}, {b, POLLIN, 0}};
            poll(p, 2, 20);
            for (int i = 0; i < 2; ++i) {
                if (!(p[i].revents & (POLLIN | POLLHUP))) continue;
                char buffer[4096];
                const ssize_t n = read(p[i].fd, buffer, sizeof buffer);
                if (n <= 0) continue;
                if (!dropping_) held.push_back({std::chrono::steady_clock::now() + delay_, i == 0 ? b : a,
                                                std::string(buffer, static_cast<std::size_t>(n))});
            }
            const auto now = std::chrono::steady_clock::now();
            for (auto it = held.begin(); it != held.end();) {
                if (it->due > now) {
                    ++it;
                    continue;
                }
                if (!dropping_) {
                    [[maybe_unused]] const ssize_t sent = write(it->to, it->bytes.data(), it->bytes.size());
                    ++forwarded_;
                }
                it = held.erase(it);
            }
        }
        if (a >= 0) close(a);
        if (b >= 0) close(b);
    }

    int to_, port_ = 0, listener_ = -1;
    std::chrono::milliseconds delay_;
    std::atomic<bool> stop_{false}, dropping_{false};
    std::atomic<int> forwarded_{0};
    std::thread thread_;
};

class TwoMachines : public testing::Test {
protected:
    // Starts the host, on the loopback alone, and reads its port and code from its line.
    void heberger() {
        e2e::Launch launch;
        launch.arguments = {"--heberger", "--adresse", "127.0.0.1"};
        launch.output = folder.path + "/hote.txt";
        host = std::make_unique<e2e::Program>(VARLUNE_EXECUTABLE, std::string(), launch);
        ASSERT_TRUE(e2e::eventually([&] {
            std::ifstream in(launch.output);
            std::string word;
            return static_cast<bool>(in >> word >> port >> word >> code) && code.size() == 6;
        })) << "the host printed no port and code";
        ASSERT_TRUE(host->moveTo(0, 0));
    }
    // Starts a guest joining that port with that code, beside the host.
    std::unique_ptr<e2e::Program> rejoindre(int to, const std::string& with) {
        e2e::Launch launch;
        launch.arguments = {"--rejoindre", "127.0.0.1:" + std::to_string(to), "--code", with};
        launch.title = en_reseau;  // it may have joined already
        auto program = std::make_unique<e2e::Program>(VARLUNE_EXECUTABLE, std::string(), launch);
        EXPECT_TRUE(program->moveTo(520, 300));
        return program;
    }
    // Hosts, joins with the code, and waits until the game is on.
    void commencer() {
        heberger();
        guest = rejoindre(port, code);
        en_jeu();
    }
    // The host's first move, on the bottom row's cell of that index (1 to 9): whether both screens
    // show it.
    bool premier_coup(int index) {
        host->click(index);
        std::string bas(9, '.');
        bas[static_cast<std::size_t>(index - 1)] = 'B';
        return both_show({".........", ".........", ".........", ".........", ".........", ".........", bas});
    }
    // Waits until the game is on, both windows naming their opponent.
    void en_jeu() {
        ASSERT_TRUE(host->titled(en_reseau)) << "the host's window names no opponent";
        ASSERT_TRUE(guest->titled(en_reseau)) << "the guest's window names no opponent";
    }
    // Whether both screens show that board.
    bool both_show(const Board& board) {
        return e2e::eventually([&] { return host->board() == shown(board) && guest->board() == shown(board); });
    }
    // Saves the screen, both windows on it, when VARLUNE_E2E_SHOTS names a folder.
    void shoot(const std::string& name) {
        if (const char* shots = std::getenv("VARLUNE_E2E_SHOTS")) e2e::Screen::get().save(std::string(shots) + "/" + name + ".ppm");
    }

    TempFolder folder;
    std::unique_ptr<e2e::Program> host, guest;
    int port = 0;
    std::string code;
};

TEST_F(TwoMachines, AWholeGameToAVictoryOnBothScreens) {
    commencer();
    // A click out of turn on the guest's screen plays nothing; the host's move then shows on both.
    guest->click(2);
    host->click(1);
    ASSERT_TRUE(both_show({".........", ".........", ".........", ".........", ".........", ".........",
                           "B........"}));
    // Blue down column 1, red down column 2, blue's fourth piece wins.
    for (int coup = 0; coup < 3; ++coup) {
        guest->click(2 + 9 * coup);
        host->click(10 + 9 * coup);
        if (coup == 1) {
            ASSERT_TRUE(both_show({".........", ".........", ".........", ".........", "B........", "BR.......",
                                   "BR......."}));
            shoot("en-jeu");
        }
    }
    const unsigned long host_box = host->awaitBox("Hourra"), guest_box = guest->awaitBox("Hourra");
    ASSERT_NE(host_box, 0u);
    ASSERT_NE(guest_box, 0u);
    shoot("victoire");
    EXPECT_TRUE(host->answer(host_box));
    EXPECT_TRUE(guest->answer(guest_box));
    ASSERT_TRUE(both_show(empty_board));
    // Red opens the next game: the guest's move shows on the host's screen.
    guest->click(9);
    EXPECT_TRUE(both_show({".........", ".........", ".........", ".........", ".........", ".........",
                           "........R"}));
}

TEST_F(TwoMachines, ANewGameAskedAndAcceptedAndATakeBackRefused) {
    commencer();
    ASSERT_TRUE(premier_coup(5));
    // Taking back blue's move: the guest says No, the host is told.
    ASSERT_TRUE(host->focus());
    host->keys("ctrl+z");
    unsigned long asked = guest->awaitBox(titre);
    ASSERT_NE(asked, 0u);
    EXPECT_TRUE(guest->answer(asked, "alt+n"));
    const unsigned long refused = host->awaitBox(titre);
    ASSERT_NE(refused, 0u);
    EXPECT_TRUE(host->answer(refused));
    EXPECT_TRUE(both_show({".........", ".........", ".........", ".........", ".........", ".........",
                           "....B...."}));
    // A new game: the guest says Yes, both boards empty.
    ASSERT_TRUE(host->focus());
    host->keys("ctrl+n");
    asked = guest->awaitBox(titre);
    ASSERT_NE(asked, 0u);
    EXPECT_TRUE(guest->answer(asked, "alt+o"));
    EXPECT_TRUE(both_show(empty_board));
}

TEST_F(TwoMachines, AWrongCodeIsToldAndTheHostWaitsOn) {
    heberger();
    const std::string wrong = code == "000000" ? "000001" : "000000";
    {
        guest = rejoindre(port, wrong);
        const unsigned long told = guest->awaitBox(titre);
        EXPECT_NE(told, 0u);
        guest.reset();
    }
    guest = rejoindre(port, code);
    en_jeu();
    EXPECT_TRUE(premier_coup(3));
}

TEST_F(TwoMachines, APeerKilledMidGameIsToldAndTheGameGoesOnHere) {
    commencer();
    ASSERT_TRUE(premier_coup(4));
    guest->sendSignal(SIGKILL);
    const unsigned long told = host->awaitBox(titre);
    ASSERT_NE(told, 0u);
    EXPECT_TRUE(host->answer(told));
    // Two people at the host's machine: red's move is the host's to click.
    host->click(13);
    EXPECT_TRUE(e2e::eventually([&] {
        return host->board() == shown({".........", ".........", ".........", ".........", ".........",
                                       "...R.....", "...B....."});
    }));
}

TEST_F(TwoMachines, AHostileClientLeavesTheHostWaitingForItsOpponent) {
    heberger();
    // Random bytes, without a line feed: the host ends that link.
    {
        const int fd = connect_to(port);
        ASSERT_GE(fd, 0);
        std::mt19937 random(28);
        std::string noise(4096, '\0');
        for (char& c : noise) {
            c = static_cast<char>(random() % 256);
            if (c == '\n') c = ' ';
        }
        [[maybe_unused]] const ssize_t sent = write(fd, noise.data(), noise.size());
        EXPECT_TRUE(read_until_closed(fd)) << "the host kept a link sending noise";
        close(fd);
    }
    // A huge line: the host ends that link too, without reading it all.
    {
        const int fd = connect_to(port);
        ASSERT_GE(fd, 0);
        const std::string huge(1 << 20, 'a');
        fcntl(fd, F_SETFL, O_NONBLOCK);
        [[maybe_unused]] const ssize_t sent = write(fd, huge.data(), huge.size());
        EXPECT_TRUE(read_until_closed(fd)) << "the host kept a link sending a huge line";
        close(fd);
    }
    // A thousand connections at once: one is greeted, every other refused at once.
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = std::min<rlim_t>(files.rlim_max, 4096);
    setrlimit(RLIMIT_NOFILE, &files);
    std::vector<int> many;
    for (int n = 0; n < 1000; ++n) {
        const int fd = connect_to(port);
        if (fd >= 0) many.push_back(fd);
    }
    EXPECT_EQ(many.size(), 1000u);
    // Each is greeted or refused; one greeted at a time, so that the others are refused while it is
    // (and one more may be greeted once the host has given up on one after its ten seconds).
    int greeted = 0, refused = 0;
    for (int fd : many) {
        const std::string got = read_line(fd);
        if (got.rfind("varlune 1 defi ", 0) == 0) ++greeted;
        if (got == "refus occupe\n") ++refused;
    }
    for (int fd : many) close(fd);
    EXPECT_GE(greeted, 1);
    EXPECT_EQ(greeted + refused, 1000);
    // The host still runs, and its opponent joins.
    EXPECT_FALSE(host->awaitExit(0ms));
    guest = rejoindre(port, code);
    en_jeu();
    EXPECT_TRUE(premier_coup(6));
}

TEST_F(TwoMachines, ALinkThatDelaysThenDropsEverything) {
    heberger();
    Proxy proxy(port, 300ms);
    guest = rejoindre(proxy.port(), code);
    en_jeu();
    // Each move shows on the other screen, later.
    ASSERT_TRUE(premier_coup(1));
    guest->click(2);
    ASSERT_TRUE(both_show({".........", ".........", ".........", ".........", ".........", ".........",
                           "BR......."}));
    // The cable pulled: nothing more goes either way, and each end takes the other for gone.
    proxy.drop();
    ASSERT_TRUE(host->boxAppears(titre, 25s));
    ASSERT_TRUE(guest->boxAppears(titre, 5s));
    shoot("liaison-coupee");
}

}  // namespace
