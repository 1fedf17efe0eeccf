/*
 * Carries lines of text over TCP through Qt's event loop, and supplies timers, a keyed hash and
 * random digits beside it. Network makes the links: connect() attaches the handlers itself, while
 * listen() hands each incoming link over without any, and it waits for attach(). A Link gathers
 * bytes in tampon_, cuts them at line feeds and passes the lines to its LinkEvents, then tells the
 * end once. As a handler may destroy the link it is called from, code that goes on after a handler
 * first checks a shared flag.
 */
#include "toolkit/qt/network.h"

#include <QByteArray>
#include <QHostAddress>
#include <QMessageAuthenticationCode>
#include <QNetworkInterface>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <memory>
#include <optional>
#include <stdexcept>

namespace toolkit::qt {

namespace {

// A socket carrying lines. The socket is deleted by the event loop once it has done, so that a
// handler may destroy its link from within the socket's own signal.
class Link final : public toolkit::Link {
public:
    // These handlers hold the link's own address but live on the socket, which may outlast the
    // link: the destructor has to disconnect them.
    Link(QTcpSocket* socket, std::size_t longest) : socket_(socket), longest_(longest) {
        QObject::connect(socket_, &QTcpSocket::readyRead, socket_, [this] { lire(); });
        QObject::connect(socket_, &QTcpSocket::connected, socket_, [this] {
            if (events_) events_->connected();
            else connecte_ = true;
        });
        QObject::connect(socket_, &QTcpSocket::disconnected, socket_, [this] {
            // The flag is copied because lire() may run a handler that destroys the link, and the
            // member with it; the copy can still be read afterwards.
            const std::shared_ptr<bool> vivant = vivant_;
            lire();
            if (*vivant) finir(LinkEnd::closed);
        });
        QObject::connect(socket_, &QTcpSocket::errorOccurred, socket_,
                         [this](QAbstractSocket::SocketError error) { finir(fin(error)); });
    }

    ~Link() override {
        *vivant_ = false;
        QObject::disconnect(socket_, nullptr, nullptr, nullptr);
        if (ferme_) {
            // Goes once what was sent has been written, or within a few seconds at most.
            QObject::connect(socket_, &QTcpSocket::disconnected, socket_, &QObject::deleteLater);
            QTimer::singleShot(5000, socket_, &QObject::deleteLater);
            // An unconnected socket emits no further disconnected signal, so it is let go here
            // instead of waiting for the timer.
            if (socket_->state() == QAbstractSocket::UnconnectedState) socket_->deleteLater();
        } else {
            // Without a close() before, what is still unsent is dropped.
            socket_->abort();
            socket_->deleteLater();
        }
    }

    void attach(LinkEvents& events) override {
        events_ = &events;
        // What came before, in its order; the link may go meanwhile, as a handler may destroy it.
        const std::shared_ptr<bool> vivant = vivant_;
        if (connecte_) events.connected();
        // The flag is tested first: once it is false, events_ itself is gone. Lines that came
        // early were left in the socket, as lire() reads nothing until there are handlers.
        if (*vivant && events_) lire();
        if (*vivant && events_ && attendu_) finir(*attendu_);
    }

    void send(std::string_view line) override {
        // The length is checked without the line feed added below, as lire() counts it on the
        // other side. A bad line throws even on a closed link.
        if (line.size() > longest_ || line.find('\n') != std::string_view::npos)
            throw std::invalid_argument("network: line too long or holding a line feed");
        if (ferme_) return;
        QByteArray bytes(line.data(), static_cast<qsizetype>(line.size()));
        bytes.append('\n');
        socket_->write(bytes);
    }

    void close() override {
        if (ferme_) return;
        ferme_ = true;
        // Without handlers no line or end is told any more: a link closed from this side gets no
        // ended(). disconnectFromHost() still writes what is pending first.
        events_ = nullptr;
        socket_->disconnectFromHost();
    }

    std::string peer() const override { return adresse(socket_->peerAddress()); }

    static std::string adresse(const QHostAddress& address) {
        bool ipv4 = false;
        const quint32 v4 = address.toIPv4Address(&ipv4);
        // An IPv6 address that only maps an IPv4 one is written in its IPv4 form, as a socket
        // listening on both kinds may report it.
        return (ipv4 ? QHostAddress(v4) : address).toString().toStdString();
    }

private:
    static LinkEnd fin(QAbstractSocket::SocketError error) {
        switch (error) {
            case QAbstractSocket::RemoteHostClosedError: return LinkEnd::closed;
            case QAbstractSocket::ConnectionRefusedError:
            case QAbstractSocket::HostNotFoundError:
            case QAbstractSocket::NetworkError:
            case QAbstractSocket::SocketTimeoutError: return LinkEnd::unreachable;
            default: return LinkEnd::failed;
        }
    }

    // Hands each whole line that came to the handlers, while they stay; a line longer than the
    // longest ends the link.
    void lire() {
        // With a longest of 5, "abc\nde" gives the line "abc" and keeps "de" for the next read;
        // five bytes before the feed pass, six end the link.
        if (!events_ || fini_) return;
        const std::shared_ptr<bool> vivant = vivant_;
        if (socket_->isOpen()) tampon_.append(socket_->readAll());
        for (;;) {
            const qsizetype fin = tampon_.indexOf('\n');
            if (fin < 0) break;
            if (static_cast<std::size_t>(fin) > longest_) return finir(LinkEnd::too_long);
            const std::string ligne(tampon_.constData(), static_cast<std::size_t>(fin));
            // Taken out before the handler runs, since the link may be gone when it returns.
            tampon_.remove(0, fin + 1);
            events_->received(ligne);
            if (!*vivant || !events_ || fini_) return;  // the handler closed or destroyed it
        }
        // Even without a line feed yet, a remainder this long ends the link, so an endless line
        // does not pile up in memory.
        if (static_cast<std::size_t>(tampon_.size()) > longest_) finir(LinkEnd::too_long);
    }

    void finir(LinkEnd why) {
        if (fini_ || ferme_) return;
        if (!events_) {
            attendu_ = why;  // told once handlers are attached
            return;
        }
        // Both are set before abort(), which may emit disconnected at once and come back here. The
        // handler is called last, as it may destroy the link.
        fini_ = true;
        LinkEvents* events = events_;
        events_ = nullptr;
        socket_->abort();
        events->ended(why);
    }

    QTcpSocket* socket_;
    std::size_t longest_;
    LinkEvents* events_ = nullptr;
    QByteArray tampon_;
    bool connecte_ = false, ferme_ = false, fini_ = false;
    std::optional<LinkEnd> attendu_;  // the end that came before the handlers
    std::shared_ptr<bool> vivant_ = std::make_shared<bool>(true);  // false once destroyed
};

class Listener final : public toolkit::Listener {
public:
    Listener(std::vector<QTcpServer*> servers, int port) : servers_(std::move(servers)), port_(port) {}
    // Deleted later rather than at once, as the listener may be destroyed from incoming(), inside
    // the server's own signal.
    ~Listener() override {
        for (QTcpServer* server : servers_) {
            server->close();
            server->deleteLater();
        }
    }
    int port() const override { return port_; }
    std::vector<std::string> addresses() const override {
        std::vector<std::string> faites;
        for (QTcpServer* server : servers_) faites.push_back(qt::Link::adresse(server->serverAddress()));
        return faites;
    }

private:
    std::vector<QTcpServer*> servers_;
    int port_;
};

// Runs its task once for each start(); starting again while it waits begins the delay anew. The
// QTimer is deleted later, so the task may destroy its own timer.
class Timer final : public toolkit::Timer {
public:
    explicit Timer(std::function<void()> task) {
        timer_->setSingleShot(true);
        QObject::connect(timer_, &QTimer::timeout, timer_, std::move(task));
    }
    ~Timer() override {
        timer_->stop();
        timer_->deleteLater();
    }
    void start(std::chrono::milliseconds after) override { timer_->start(after); }
    void stop() override { timer_->stop(); }

private:
    QTimer* timer_ = new QTimer;
};

class Network final : public toolkit::Network {
public:
    std::unique_ptr<toolkit::Listener> listen(const std::vector<std::string>& addresses, int port,
                                              std::size_t longest, ListenerEvents& events,
                                              std::string& error) override {
        // All the addresses are listened on or none: the first failure deletes the servers already
        // made, fills error and gives null.
        std::vector<std::string> ecoutees = addresses.empty() ? this->addresses() : addresses;
        // Port 0: the first address chooses a free port, which the others then take too.
        std::vector<QTcpServer*> servers;
        auto abandon = [&](const QTcpServer& server, const std::string& address) {
            // The message is taken before the deletions, since the failing server is in the list
            // too.
            error = address + " : " + server.errorString().toStdString();
            for (QTcpServer* made : servers) delete made;
            return nullptr;
        };
        for (const std::string& address : ecoutees) {
            QHostAddress host;
            if (!host.setAddress(QString::fromStdString(address))) {
                error = address + " : adresse invalide";
                for (QTcpServer* made : servers) delete made;
                return nullptr;
            }
            auto* server = new QTcpServer;
            servers.push_back(server);
            if (!server->listen(host, static_cast<quint16>(port))) return abandon(*server, address);
            port = server->serverPort();
            // events is held by reference and must outlive the listener. One signal may stand for
            // several connections, hence the loop.
            QObject::connect(server, &QTcpServer::newConnection, server, [server, longest, &events] {
                while (QTcpSocket* socket = server->nextPendingConnection())
                    events.incoming(std::make_unique<qt::Link>(socket, longest));
            });
        }
        return std::make_unique<Listener>(std::move(servers), port);
    }

    std::unique_ptr<toolkit::Link> connect(std::string_view host, int port, std::size_t longest,
                                           LinkEvents& events) override {
        auto* socket = new QTcpSocket;
        auto link = std::make_unique<qt::Link>(socket, longest);
        // Attached before connecting, so that no signal comes without handlers. The link is
        // returned while the connection is still being made.
        link->attach(events);
        socket->connectToHost(QString::fromUtf8(host.data(), static_cast<qsizetype>(host.size())),
                              static_cast<quint16>(port));
        return link;
    }

    std::unique_ptr<toolkit::Timer> timer(std::function<void()> task) override {
        return std::make_unique<Timer>(std::move(task));
    }

    std::vector<std::string> addresses() override {
        std::vector<std::string> faites, boucle;
        for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
            // An IPv6 address with a scope holds only on one interface, so it is left out.
            // Loopback addresses go last.
            if (address.protocol() == QAbstractSocket::IPv6Protocol && !address.scopeId().isEmpty()) continue;
            (address.isLoopback() ? boucle : faites).push_back(address.toString().toStdString());
        }
        faites.insert(faites.end(), boucle.begin(), boucle.end());
        return faites;
    }

    std::string keyedHash(std::string_view key, std::string_view message) override {
        const QByteArray cle(key.data(), static_cast<qsizetype>(key.size()));
        const QByteArray texte(message.data(), static_cast<qsizetype>(message.size()));
        // Qt takes the message first and the key second. The 32 bytes of the hash become 64
        // hexadecimal digits.
        return QMessageAuthenticationCode::hash(texte, cle, QCryptographicHash::Sha256).toHex().toStdString();
    }

    std::string randomHex(std::size_t bytes) override {
        QByteArray octets(static_cast<qsizetype>(bytes), '\0');
        // Drawn from the system's generator, one value from 0 to 255 a byte; 16 bytes give 32
        // digits.
        for (char& octet : octets) octet = static_cast<char>(QRandomGenerator::system()->bounded(256));
        return octets.toHex().toStdString();
    }

    std::unique_ptr<Running> publish(std::string_view name, int port) override { return publishGame(name, port); }
    std::unique_ptr<Running> browse(std::function<void(const std::vector<HostedGame>&)> task) override {
        return browseGames(std::move(task));
    }
};

}  // namespace

std::unique_ptr<toolkit::Network> makeNetwork() { return std::make_unique<Network>(); }

}  // namespace toolkit::qt
