// Discovery through the Avahi daemon, the desktop's own DNS-SD: Avahi's client library runs its
// own thread (a threaded poll), whose findings are handed to the event loop's thread.
#include <avahi-client/client.h>
#include <avahi-client/lookup.h>
#include <avahi-client/publish.h>
#include <avahi-common/error.h>
#include <avahi-common/malloc.h>
#include <avahi-common/thread-watch.h>

#include <QHostInfo>
#include <QMetaObject>
#include <QObject>
#include <map>
#include <string>

#include "toolkit/qt/network.h"

namespace toolkit::qt {

namespace {

constexpr const char* service_type = "_varlune._tcp";

// The client and its thread; nothing runs when no daemon answers. Its callbacks run on Avahi's
// thread, under its lock.
class Avahi : public toolkit::Running {
public:
    Avahi() {
        poll_ = avahi_threaded_poll_new();
        if (!poll_) return;
        int error = 0;
        client_ = avahi_client_new(avahi_threaded_poll_get(poll_), AvahiClientFlags(0), &Avahi::etat, this, &error);
    }
    ~Avahi() override {
        arreter();
        // What the subclasses made goes with the client.
        if (client_) avahi_client_free(client_);
        if (poll_) avahi_threaded_poll_free(poll_);
        delete contexte_;
    }

protected:
    // Starts the thread, once the subclass has made what it needs under the lock.
    void demarrer() {
        construit_ = true;
        if (client_ && avahi_client_get_state(client_) == AVAHI_CLIENT_S_RUNNING) pret(client_);
        if (client_ && avahi_threaded_poll_start(poll_) < 0) {
            avahi_client_free(client_);
            client_ = nullptr;
        }
    }
    // Stops the thread: each subclass does so first as it goes, since its callbacks use its members.
    void arreter() {
        if (poll_ && !arrete_) avahi_threaded_poll_stop(poll_);
        arrete_ = true;
    }
    virtual void pret(AvahiClient* client) = 0;
    AvahiClient* client_ = nullptr;
    AvahiThreadedPoll* poll_ = nullptr;
    QObject* contexte_ = new QObject;  // the event loop's side, which findings are posted to

private:
    // Until the subclass is made (avahi_client_new may call it at once), demarrer() does this.
    static void etat(AvahiClient* client, AvahiClientState state, void* self) {
        auto* moi = static_cast<Avahi*>(self);
        if (state == AVAHI_CLIENT_S_RUNNING && moi->construit_) moi->pret(client);
    }
    bool construit_ = false, arrete_ = false;
};

class Publication final : public Avahi {
public:
    Publication(std::string_view name, int port)
        : nom_(std::string(name) + " sur " + QHostInfo::localHostName().left(40).toStdString()), port_(port) {
        demarrer();
    }
    ~Publication() override { arreter(); }

private:
    void pret(AvahiClient* client) override {
        if (groupe_) return;
        groupe_ = avahi_entry_group_new(client, nullptr, nullptr);
        if (!groupe_) return;
        if (avahi_entry_group_add_service(groupe_, AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC, AvahiPublishFlags(0),
                                          nom_.c_str(), service_type, nullptr, nullptr,
                                          static_cast<uint16_t>(port_), nullptr) < 0 ||
            avahi_entry_group_commit(groupe_) < 0)
            avahi_entry_group_reset(groupe_);
    }

    std::string nom_;
    int port_;
    AvahiEntryGroup* groupe_ = nullptr;
};

class Recherche final : public Avahi {
public:
    explicit Recherche(std::function<void(const std::vector<HostedGame>&)> task) : task_(std::move(task)) {
        demarrer();
    }
    ~Recherche() override { arreter(); }

private:
    void pret(AvahiClient* client) override {
        if (browser_) return;
        browser_ = avahi_service_browser_new(client, AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC, service_type, nullptr,
                                             AvahiLookupFlags(0), &Recherche::vu, this);
    }

    static void vu(AvahiServiceBrowser*, AvahiIfIndex interface, AvahiProtocol protocol, AvahiBrowserEvent event,
                   const char* name, const char* type, const char* domain, AvahiLookupResultFlags, void* self) {
        auto* moi = static_cast<Recherche*>(self);
        if (event == AVAHI_BROWSER_NEW) {
            avahi_service_resolver_new(moi->client_, interface, protocol, name, type, domain, AVAHI_PROTO_UNSPEC,
                                       AvahiLookupFlags(0), &Recherche::resolu, self);
        } else if (event == AVAHI_BROWSER_REMOVE) {
            moi->trouves_.erase(name);
            moi->dire();
        }
    }

    static void resolu(AvahiServiceResolver* resolver, AvahiIfIndex, AvahiProtocol, AvahiResolverEvent event,
                       const char* name, const char*, const char*, const char*, const AvahiAddress* address,
                       uint16_t port, AvahiStringList*, AvahiLookupResultFlags, void* self) {
        auto* moi = static_cast<Recherche*>(self);
        if (event == AVAHI_RESOLVER_FOUND && address) {
            char texte[AVAHI_ADDRESS_STR_MAX];
            avahi_address_snprint(texte, sizeof texte, address);
            const std::string adresse = texte;
            // A link-local IPv6 address needs its interface, which a typed address has not.
            if (adresse.rfind("fe80:", 0) != 0) {
                moi->trouves_[name] = HostedGame{name, adresse, port};
                moi->dire();
            }
        }
        avahi_service_resolver_free(resolver);
    }

    // Hands the whole list to the event loop's thread.
    void dire() {
        std::vector<HostedGame> liste;
        for (const auto& [nom, jeu] : trouves_) liste.push_back(jeu);
        QMetaObject::invokeMethod(contexte_, [task = task_, liste] { task(liste); }, Qt::QueuedConnection);
    }

    std::function<void(const std::vector<HostedGame>&)> task_;
    AvahiServiceBrowser* browser_ = nullptr;
    std::map<std::string, HostedGame> trouves_;
};

}  // namespace

std::unique_ptr<toolkit::Running> publishGame(std::string_view name, int port) {
    return std::make_unique<Publication>(name, port);
}

std::unique_ptr<toolkit::Running> browseGames(std::function<void(const std::vector<HostedGame>&)> task) {
    return std::make_unique<Recherche>(std::move(task));
}

}  // namespace toolkit::qt
