// What a game between two machines needs of the toolkit: listening for a connection, connecting
// to another machine, lines of text in and out, timers, the keyed hash and the random challenges
// that prove a code without sending it, and finding the games hosted on the local network. A
// backend (toolkit/qt on Qt Network and Avahi, toolkit/headless from a test's script) carries
// them out.
//
// Every event here comes on the event loop's thread, one at a time, as a posted task runs
// (toolkit.h, Form::post): whenever the loop runs, so also while a box is open. An exception
// escaping one ends the program as one escaping a posted task does. An object's events stop as it
// is destroyed, and a handler may destroy the object whose event it handles.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace toolkit {

// Why a link ended.
enum class LinkEnd {
    closed,       // the other side closed it
    unreachable,  // the connection could not be made: no such host, refused, no route
    too_long,     // the other side sent a line longer than the link's longest
    failed,       // any other fault of the network
};

class LinkEvents {
public:
    virtual ~LinkEvents() = default;
    // A connection made by Network::connect is open; lines may be sent from now on (before, they
    // wait for it).
    virtual void connected() {}
    // A whole line came, without its line feed; at most the link's longest.
    virtual void received(std::string_view line) = 0;
    // The link is over; no event follows. The lines that came before it was over came first.
    virtual void ended(LinkEnd why) = 0;
};

// One connection to another machine, carrying lines of text both ways.
class Link {
public:
    // Closes the connection at once, dropping what was not sent yet; no event follows.
    virtual ~Link() = default;
    // Sends its events to these handlers from now on; those that came before wait for it.
    virtual void attach(LinkEvents& events) = 0;
    // Sends the line, with a line feed after it. Throws std::invalid_argument for a line that holds
    // a line feed or is longer than the link's longest.
    virtual void send(std::string_view line) = 0;
    // Closes the connection once what was sent has gone; no event follows.
    virtual void close() = 0;
    // The other side's address, as the host shows it: "192.0.2.7", "::1".
    virtual std::string peer() const = 0;
};

class ListenerEvents {
public:
    virtual ~ListenerEvents() = default;
    // Another machine connected; its link waits for handlers (Link::attach).
    virtual void incoming(std::unique_ptr<Link> link) = 0;
};

// Listening on a port, until destroyed.
class Listener {
public:
    virtual ~Listener() = default;
    // The port listened on, the same on every address.
    virtual int port() const = 0;
    // The addresses listened on, as text.
    virtual std::vector<std::string> addresses() const = 0;
};

// A one-shot timer, which calls its task once the time given has passed, unless stopped first.
class Timer {
public:
    virtual ~Timer() = default;
    // Starts it, or starts it again from now when it was running.
    virtual void start(std::chrono::milliseconds after) = 0;
    virtual void stop() = 0;
};

// A game hosted on the local network, as discovery found it.
struct HostedGame {
    std::string name;     // the host's name for it: "Varlune sur pc-de-lea"
    std::string address;  // as a link connects to it
    int port;
    friend bool operator==(const HostedGame&, const HostedGame&) = default;
};

// Something that goes on until destroyed: a game published, a search for games.
class Running {
public:
    virtual ~Running() = default;
};

class Network {
public:
    virtual ~Network() = default;

    // Listens on these addresses (literal IPv4 or IPv6 addresses; all of the machine's when none
    // is given) on that port, 0 for any free one, the same on all of them; the links it makes
    // carry lines of at most longest bytes. Nothing, with the reason in error, when it cannot.
    virtual std::unique_ptr<Listener> listen(const std::vector<std::string>& addresses, int port,
                                             std::size_t longest, ListenerEvents& events,
                                             std::string& error) = 0;
    // Connects to the host (a literal address or a name) on that port, telling the handlers
    // connected() or ended(unreachable) when it knows.
    virtual std::unique_ptr<Link> connect(std::string_view host, int port, std::size_t longest,
                                          LinkEvents& events) = 0;
    // A timer calling the task.
    virtual std::unique_ptr<Timer> timer(std::function<void()> task) = 0;
    // The machine's addresses a host shows the other player, the loopback ones last.
    virtual std::vector<std::string> addresses() = 0;

    // HMAC-SHA256 of the message under the key, in lower-case hexadecimal (64 digits).
    virtual std::string keyedHash(std::string_view key, std::string_view message) = 0;
    // That many bytes from the system's source of random numbers, in lower-case hexadecimal.
    virtual std::string randomHex(std::size_t bytes) = 0;

    // Publishes a game hosted on that port on the local network (DNS-SD, "_varlune._tcp"), under
    // that name and the machine's ("Varlune sur pc-de-lea"), until destroyed; where the desktop's
    // discovery does not run, nothing is published.
    virtual std::unique_ptr<Running> publish(std::string_view name, int port) = 0;
    // Looks for the games hosted on the local network, calling the task with the whole list each
    // time it changes, until destroyed; where the desktop's discovery does not run, never.
    virtual std::unique_ptr<Running> browse(std::function<void(const std::vector<HostedGame>&)> task) = 0;
};

}  // namespace toolkit
