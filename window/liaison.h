// The link of a game between two machines, from either end: the host listens and accepts one
// opponent, the guest connects; the code is proven both ways by a challenge (protocole.h), then
// the game's messages go both ways, with a keep-alive, until either leaves or the link fails. What
// the game says (moves, requests, answers) is its owner's to check; the link checks the lines.
//
// Faults, each ending the link with its reason in French for a box (Fin, texte): a line too long,
// an unknown message or one out of place, a wrong code, another version, no line for 15 seconds.
// A host answers a wrong code only after a delay, refusing any other connection meanwhile, so a
// code cannot be guessed by trying, and refuses any connection once it has its opponent.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/network.h"
#include "window/protocole.h"

class Liaison final : private toolkit::LinkEvents, private toolkit::ListenerEvents {
public:
    // Why the link ended.
    enum class Fin {
        depart,       // the other player left
        fermee,       // the other machine closed the connection
        muette,       // nothing came for muette_apres
        trop_longue,  // a line longer than the protocol allows
        inconnu,      // a line that is no message of the protocol
        hors_propos,  // a message out of place (a second greeting, a move before the proof)
        refusee,      // the owner refused what came (refuser(), its reason given)
        code,         // the code does not match
        hote_sans_code,  // the host did not prove it knows the code
        version,      // the other speaks another version
        occupee,      // the host plays with another already
        injoignable,  // the connection could not be made
        delai,        // the other did not answer the greeting in time
        reseau,       // any other fault of the network
    };

    class Evenements {
    public:
        virtual ~Evenements() = default;
        // Both have proven the code: the game begins, against that address.
        virtual void ouverte(const std::string& adversaire) = 0;
        // A message of the game: coup, demande or reponse.
        virtual void recu(const protocole::Message& message) = 0;
        // The link is over (nothing follows): why, and the words for it.
        virtual void finie(Fin fin, const std::string& texte) = 0;
    };

    // How long the link waits before it gives up: a line on a live link, the greeting's answer,
    // and the host's answer to a wrong code; and the keep-alive's period.
    static constexpr std::chrono::milliseconds muette_apres{15000}, poignee_en{10000}, code_refuse_apres{3000},
        veille_tous_les{5000};

    // The code is the six digits both players type. Events go to the owner, who must outlive this.
    Liaison(toolkit::Network& reseau, std::string code, Evenements& evenements);
    ~Liaison() override;
    Liaison(const Liaison&) = delete;
    Liaison& operator=(const Liaison&) = delete;

    // Listens on these addresses (all of the machine's when none) and port (0: any free one) for
    // one opponent; false, with the reason, when it cannot.
    bool heberger(const std::vector<std::string>& adresses, int port, std::string& erreur);
    // Connects to the host.
    void rejoindre(const std::string& hote, int port);

    // The port and addresses listened on, while hosting.
    int port() const;
    std::vector<std::string> adresses() const;
    // Whether the game's messages go both ways now.
    bool ouverte() const { return etat_ == Etat::ouverte; }

    // Sends a message of the game (coup, demande, reponse), once open; nothing otherwise.
    void envoyer(const protocole::Message& message);
    // Says the player leaves and closes the link; no event follows.
    void quitter();
    // Ends the link for what its owner found wrong in a message, with these words: finie(refusee).
    void refuser(const std::string& texte);

    // The words for an end.
    static std::string texte(Fin fin);

private:
    enum class Etat { rien, attend, poignee, code_faux, ouverte, finie };

    void incoming(std::unique_ptr<toolkit::Link> link) override;
    void connected() override;
    void received(std::string_view line) override;
    void ended(toolkit::LinkEnd why) override;

    void recevoir_en_hote(const protocole::Message& message);
    void recevoir_en_invite(const protocole::Message& message);
    void ecrire(const protocole::Message& message);
    // Ends the link, its listener and its timers, telling no one.
    void fermer();
    // Ends the link (the listener too), telling the owner why.
    void finir(Fin fin, const std::string& texte);
    // As the host: drops the opponent that was being greeted, to wait for another.
    void attendre();
    std::string preuve(const char* qui, const std::string& defi);

    toolkit::Network& reseau_;
    std::string code_;
    Evenements& evenements_;
    Etat etat_ = Etat::rien;
    bool hote_ = false;
    std::unique_ptr<toolkit::Listener> ecoute_;
    std::unique_ptr<toolkit::Link> lien_;
    std::string defi_;  // the challenge this end sent
    std::unique_ptr<toolkit::Timer> delai_, veille_, muette_;
};
