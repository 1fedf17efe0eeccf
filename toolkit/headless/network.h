// An in-memory network for tests: the test plays the other machine, line by line, and moves a
// clock of its own on, which runs the timers that fall due. Everything happens on the test's
// thread, within the test's calls: a line said reaches the program's handlers before say returns.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/network.h"

namespace toolkit::headless {

class Network;

// The other machine's end of one link, as the test plays it.
class Peer {
public:
    // The program receives the line (without its line feed); a line longer than the link's
    // longest ends the link instead, as too_long. Nothing once the link is over.
    void say(std::string_view line);
    // The other machine closes the link: the program is told closed.
    void hangUp();
    // The lines the program sent on this link since the last call, in order.
    std::vector<std::string> heard();
    // Whether the program still has this link open: not closed nor destroyed by it, nor ended.
    bool open() const { return link_ != nullptr && !closed_; }
    // Whether the program closed it itself (close()), rather than destroying it or seeing it end.
    bool closedByProgram() const { return closed_; }
    const std::string& address() const { return address_; }

private:
    friend class Network;
    friend class HeadlessLink;
    std::string address_;
    std::size_t longest_ = 0;
    class HeadlessLink* link_ = nullptr;
    std::deque<std::string> sent_;
    bool closed_ = false;
};

class Network final : public toolkit::Network {
public:
    // ---- What the program calls (toolkit/network.h)
    std::unique_ptr<toolkit::Listener> listen(const std::vector<std::string>& addresses, int port,
                                              std::size_t longest, ListenerEvents& events,
                                              std::string& error) override;
    std::unique_ptr<toolkit::Link> connect(std::string_view host, int port, std::size_t longest,
                                           LinkEvents& events) override;
    std::unique_ptr<toolkit::Timer> timer(std::function<void()> task) override;
    std::vector<std::string> addresses() override { return addresses_; }
    // A stand-in for HMAC-SHA256, of its shape (64 hexadecimal digits) and depending on every byte
    // of both key and message; no protection. Tests of the real hash run on the Qt backend.
    std::string keyedHash(std::string_view key, std::string_view message) override;
    // Bytes of a counter, the same in every run: 00..01, 00..02, and so on.
    std::string randomHex(std::size_t bytes) override;
    std::unique_ptr<Running> publish(std::string_view name, int port) override;
    std::unique_ptr<Running> browse(std::function<void(const std::vector<HostedGame>&)> task) override;

    // ---- What the test does
    // The machine's addresses, which a listener with none given listens on: at first
    // "192.0.2.7" (an address for documentation) and "127.0.0.1".
    void machineAddresses(std::vector<std::string> addresses) { addresses_ = std::move(addresses); }
    // Whether something listens, on which port and which addresses.
    bool listening() const { return listener_ != nullptr; }
    int port() const;
    std::vector<std::string> listenedOn() const;
    // The ports that cannot be listened on (taken by another program).
    void portTaken(int port) { taken_.push_back(port); }
    // Another machine, of that address, connects to the listener; throws when nothing listens.
    Peer& dial(std::string address = "127.0.0.1");
    // The connections the program asked for (Network::connect), as "host port", in order.
    const std::vector<std::string>& dialled() const { return dialled_; }
    // The program's latest connection is made (connected()), or is not (ended(unreachable)).
    Peer& answer(std::string address = "127.0.0.1");
    void unreachable();
    // Moves the clock on, running each timer as it falls due, in the order they fall.
    void advance(std::chrono::milliseconds by);
    std::chrono::milliseconds now() const { return now_; }
    // The games published (as "name port") while they still are, and the games discovery finds.
    std::vector<std::string> published() const;
    void found(const std::vector<HostedGame>& games);
    int browsing() const { return static_cast<int>(browsers_.size()); }

private:
    friend class HeadlessListener;
    friend class HeadlessTimer;
    friend class Published;
    friend class Browsing;
    struct TimerState {
        std::function<void()> task;
        std::optional<std::chrono::milliseconds> due;
        std::uint64_t order = 0;
    };
    Peer& newPeer(std::string address, std::size_t longest);

    std::vector<std::string> addresses_{"192.0.2.7", "127.0.0.1"};
    class HeadlessListener* listener_ = nullptr;
    std::vector<int> taken_;
    std::deque<std::unique_ptr<Peer>> peers_;
    std::vector<std::string> dialled_;
    Peer* dialling_ = nullptr;
    std::deque<std::unique_ptr<TimerState>> timers_;
    std::uint64_t started_ = 0;
    std::chrono::milliseconds now_{0};
    std::uint64_t random_ = 0;
    std::vector<std::pair<std::string, int>*> published_;
    std::vector<std::function<void(const std::vector<HostedGame>&)>*> browsers_;
};

}  // namespace toolkit::headless
