/*
 * Plays a network in memory, where the test drives the far end and the clock. A HeadlessLink is
 * the program's end of a connection and a Peer the test's; they point at each other until the link
 * ends or is destroyed. What a Peer says passes through the link's deliver() to the handlers, and
 * what the program sends gathers in sent_ until heard() takes it. Listeners, timers, published
 * games and browsers work on the Network through references and undo their registration when
 * destroyed, so they must go before it does.
 */
#include "toolkit/headless/network.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <utility>

namespace toolkit::headless {

// The program's end of a link. Events that come before its handlers wait for them.
class HeadlessLink final : public toolkit::Link {
public:
    // events is null for an incoming link, whose events then queue in waiting_ until attach().
    HeadlessLink(Peer& peer, LinkEvents* events) : peer_(&peer), events_(events) { peer.link_ = this; }
    ~HeadlessLink() override {
        if (peer_) peer_->link_ = nullptr;
        *alive_ = false;
    }

    void attach(LinkEvents& events) override {
        events_ = &events;
        // A copy of the shared flag outlives the link, so the loop can tell after each event
        // whether this object still exists before touching its members.
        const std::shared_ptr<bool> alive = alive_;
        while (events_ && !waiting_.empty()) {
            // Moved out and popped before it runs, since the event may call close(), which clears
            // the queue.
            auto event = std::move(waiting_.front());
            waiting_.pop_front();
            event();  // may close or destroy this link
            if (!*alive) return;
        }
    }
    void send(std::string_view line) override {
        if (line.size() > longest() || line.find('\n') != std::string_view::npos)
            throw std::invalid_argument("network: line too long or holding a line feed");
        // Once either end has closed, a line is dropped silently.
        if (peer_ && !peer_->closed_) peer_->sent_.emplace_back(line);
    }
    void close() override {
        // The peer keeps its pointer to the link; it is closed_ that stops deliver() from passing
        // on more events.
        if (peer_) peer_->closed_ = true;
        events_ = nullptr;
        waiting_.clear();
    }
    std::string peer() const override { return peer_ ? peer_->address_ : std::string(); }

    // An event for the handlers, or to wait for them.
    void deliver(std::function<void(LinkEvents&)> event) {
        if (!peer_ || peer_->closed_) return;
        if (events_) return event(*events_);
        // The handlers are looked up when the event runs, so it reaches whichever were attached by
        // then.
        waiting_.push_back([this, event] { event(*events_); });
    }
    // The link is over: the peer's end forgets it, and the handlers hear nothing more after this.
    void end(LinkEnd why) {
        Peer* peer = peer_;
        // Goes through deliver(), so on a link without handlers the end waits behind the lines
        // said before it, and the two ends stay joined until it is heard.
        deliver([this, why, peer](LinkEvents& events) {
            peer->link_ = nullptr;
            peer_ = nullptr;
            // All pointers are cleared before ended() is called, because that handler may destroy
            // the link. Its destructor then finds no peer to detach, and attach() stops its loop.
            events_ = nullptr;
            events.ended(why);
        });
    }
    std::size_t longest() const { return peer_ ? peer_->longest_ : 0; }

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    Peer* peer_;
    LinkEvents* events_;
    std::deque<std::function<void()>> waiting_;
};

void Peer::say(std::string_view line) {
    if (!open()) return;
    // The far end breaking the line rules ends the link, where the program's own send() throws
    // instead.
    if (line.size() > longest_ || line.find('\n') != std::string_view::npos) return link_->end(LinkEnd::too_long);
    // The text is copied because the event may wait long after the caller's view is gone.
    link_->deliver([text = std::string(line)](LinkEvents& events) { events.received(text); });
}

void Peer::hangUp() {
    if (open()) link_->end(LinkEnd::closed);
}

std::vector<std::string> Peer::heard() {
    std::vector<std::string> lines(sent_.begin(), sent_.end());
    // Each line is handed over once; the next call returns only what was sent since.
    sent_.clear();
    return lines;
}

class HeadlessListener final : public toolkit::Listener {
public:
    HeadlessListener(Network& network, std::vector<std::string> addresses, int port, std::size_t longest,
                     ListenerEvents& events)
        : network_(network), addresses_(std::move(addresses)), port_(port), longest_(longest), events_(events) {
        network_.listener_ = this;
    }
    ~HeadlessListener() override { network_.listener_ = nullptr; }
    int port() const override { return port_; }
    std::vector<std::string> addresses() const override { return addresses_; }

    Network& network_;
    std::vector<std::string> addresses_;
    int port_;
    std::size_t longest_;
    ListenerEvents& events_;
};

class HeadlessTimer final : public toolkit::Timer {
public:
    HeadlessTimer(Network& network, Network::TimerState& state) : network_(network), state_(state) {}
    ~HeadlessTimer() override {
        // The state belongs to the network and stays in its list, so it is emptied here: with no
        // due time advance() passes it over, and dropping the task frees what it captured.
        state_.task = nullptr;
        state_.due.reset();
    }
    void start(std::chrono::milliseconds after) override {
        // Starting a running timer replaces its due time. The growing order number decides between
        // timers due at the same moment: the one started first runs first.
        state_.due = network_.now_ + after;
        state_.order = ++network_.started_;
    }
    void stop() override { state_.due.reset(); }

private:
    Network& network_;
    Network::TimerState& state_;
};

std::unique_ptr<toolkit::Listener> Network::listen(const std::vector<std::string>& addresses, int port,
                                                   std::size_t longest, ListenerEvents& events, std::string& error) {
    // Listening twice is a mistake in the caller and throws, while a taken port is an ordinary
    // failure, reported through error and a null result.
    if (listener_) throw std::logic_error("headless network: listening twice");
    if (std::find(taken_.begin(), taken_.end(), port) != taken_.end()) {
        error = "adresse déjà utilisée";
        return nullptr;
    }
    // No addresses means the network's own, and port 0 becomes 49152, so port() reports a definite
    // number.
    return std::make_unique<HeadlessListener>(*this, addresses.empty() ? addresses_ : addresses,
                                              port == 0 ? 49152 : port, longest, events);
}

std::unique_ptr<toolkit::Link> Network::connect(std::string_view host, int port, std::size_t longest,
                                                LinkEvents& events) {
    dialled_.push_back(std::string(host) + " " + std::to_string(port));
    Peer& peer = newPeer(std::string(host), longest);
    // The link hears nothing until answer() or unreachable() settles this attempt. Only the latest
    // attempt can be settled, as a new one replaces it here.
    dialling_ = &peer;
    return std::make_unique<HeadlessLink>(peer, &events);
}

std::unique_ptr<toolkit::Timer> Network::timer(std::function<void()> task) {
    // Each state is allocated on its own, so the reference the timer keeps stays valid while
    // timers_ grows.
    timers_.push_back(std::make_unique<TimerState>());
    timers_.back()->task = std::move(task);
    return std::make_unique<HeadlessTimer>(*this, *timers_.back());
}

std::string Network::keyedHash(std::string_view key, std::string_view message) {
    std::string hex;
    // Four passes that differ only in their seed give 16 digits each, 64 in all. The same key and
    // message give the same text on every run.
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        std::uint64_t hash = 14695981039346656037ull ^ seed;
        auto mix = [&](std::string_view bytes) {
            for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
            hash = (hash ^ 0xff) * 1099511628211ull;  // the end of a part, so that parts do not run together
        };
        mix(key);
        mix(message);
        char digits[17];
        std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
        hex += digits;
    }
    return hex;
}

std::string Network::randomHex(std::size_t bytes) {
    ++random_;
    // The counter is written in hex from the right, padded with zeros: at 17, two bytes give
    // "0011". Digits that do not fit are dropped, so one byte gives "01" at 1 and again at 257.
    std::string hex(bytes * 2, '0');
    std::uint64_t value = random_;
    for (std::size_t i = hex.size(); i-- > 0 && value;) {
        hex[i] = "0123456789abcdef"[value & 15];
        value >>= 4;
    }
    return hex;
}

class Published final : public Running {
public:
    Published(Network& network, std::string name, int port) : network_(network), entry_(std::move(name), port) {
        // Registered by the address of its own entry, so two games of the same name and port are
        // told apart when one is withdrawn.
        network_.published_.push_back(&entry_);
    }
    ~Published() override { std::erase(network_.published_, &entry_); }

private:
    Network& network_;
    std::pair<std::string, int> entry_;
};

class Browsing final : public Running {
public:
    Browsing(Network& network, std::function<void(const std::vector<HostedGame>&)> task)
        : network_(network), task_(std::move(task)) {
        network_.browsers_.push_back(&task_);
    }
    ~Browsing() override { std::erase(network_.browsers_, &task_); }

private:
    Network& network_;
    std::function<void(const std::vector<HostedGame>&)> task_;
};

std::unique_ptr<Running> Network::publish(std::string_view name, int port) {
    return std::make_unique<Published>(*this, std::string(name), port);
}

std::unique_ptr<Running> Network::browse(std::function<void(const std::vector<HostedGame>&)> task) {
    return std::make_unique<Browsing>(*this, std::move(task));
}

int Network::port() const {
    if (!listener_) throw std::logic_error("headless network: nothing listens");
    return listener_->port_;
}

std::vector<std::string> Network::listenedOn() const { return listener_ ? listener_->addresses_ : std::vector<std::string>{}; }

Peer& Network::newPeer(std::string address, std::size_t longest) {
    peers_.push_back(std::make_unique<Peer>());
    peers_.back()->address_ = std::move(address);
    peers_.back()->longest_ = longest;
    return *peers_.back();
}

Peer& Network::dial(std::string address) {
    if (!listener_) throw std::logic_error("headless network: nothing listens");
    Peer& peer = newPeer(std::move(address), listener_->longest_);
    // The handler receives the link with no events attached. The peer belongs to the network, so
    // the reference returned holds even if the handler drops the link at once.
    listener_->events_.incoming(std::make_unique<HeadlessLink>(peer, nullptr));
    return peer;
}

Peer& Network::answer(std::string address) {
    // link_ is null when the program destroyed its link while still dialling.
    if (!dialling_ || !dialling_->link_) throw std::logic_error("headless network: no connection asked for");
    // Cleared before the event is delivered, so a new connect() from inside connected() is not
    // wiped out.
    Peer& peer = *std::exchange(dialling_, nullptr);
    peer.address_ = std::move(address);
    peer.link_->deliver([](LinkEvents& events) { events.connected(); });
    return peer;
}

void Network::unreachable() {
    if (!dialling_ || !dialling_->link_) throw std::logic_error("headless network: no connection asked for");
    std::exchange(dialling_, nullptr)->link_->end(LinkEnd::unreachable);
}

void Network::advance(std::chrono::milliseconds by) {
    const auto until = now_ + by;
    for (;;) {
        // The earliest due timer is sought afresh each round, because a task may start, stop or
        // create timers. From 0, a timer that restarts itself for 10 runs at 10 and 20 during
        // advance(25), and is left due at 30.
        TimerState* next = nullptr;
        for (auto& timer : timers_)
            if (timer->due && *timer->due <= until &&
                (!next || *timer->due < *next->due || (*timer->due == *next->due && timer->order < next->order)))
                next = timer.get();
        if (!next) break;
        now_ = *next->due;
        // Reset before the task runs; done afterwards, it would undo a restart made by the task.
        next->due.reset();
        const auto task = next->task;  // the task may destroy its timer
        task();
    }
    now_ = until;
}

std::vector<std::string> Network::published() const {
    std::vector<std::string> games;
    for (const auto* entry : published_) games.push_back(entry->first + " " + std::to_string(entry->second));
    return games;
}

void Network::found(const std::vector<HostedGame>& games) {
    // Walks a copy, since a task may start another browse and so change the list; the newcomer
    // hears from the next call on.
    for (auto* task : std::vector(browsers_)) (*task)(games);
}

}  // namespace toolkit::headless
