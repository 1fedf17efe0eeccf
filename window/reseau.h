// A game between two machines, as the window plays it: hosting or joining (the host plays blue and
// opens the first game), the player at the other machine (distant.h), the moves made here sent
// there, the requests for a new game and for taking a move back asked of the other player and
// answered here, and the end of the link told in a box, after which the game on the board goes on
// between two people at this machine.
//
// What comes from the other machine (its moves, its requests and answers, the link's end) is dealt
// with in the order it came, and only while the window shows no box, page or dialog of its own
// (Occupe): what comes meanwhile waits for it to close, so that no box opens over another and no
// move is played under a result's box.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/network.h"
#include "toolkit/toolkit.h"
#include "window/distant.h"
#include "window/issue.h"
#include "window/liaison.h"
#include "window/plateau.h"

class Reseau final : private Liaison::Evenements {
public:
    // What the game between two machines asks of the window.
    class Fenetre {
    public:
        virtual ~Fenetre() = default;
        // The link is open: an empty board, blue to move, both scores 0, the players placed.
        virtual void commencer_en_reseau() = 0;
        // Both players agreed: a new game, as "Nouvelle partie" upon Yes (the turn as it stands).
        virtual void recommencer() = 0;
        // Both players agreed: the last move taken back.
        virtual void reprendre_le_coup() = 0;
        // The link is over: two people at this machine from now on, the game kept on the board.
        virtual void fin_du_reseau() = 0;
        // The status bar and the greyed items, as the game between two machines now stands.
        virtual void actualiser() = 0;
        // The board now, and whether red is to move.
        virtual Plateau plateau() = 0;
        virtual bool rouge_joue() = 0;
    };

    // While one lives, the window shows a box, a page or a dialog of its own: what comes from the
    // other machine waits until the last one goes.
    class Occupe {
    public:
        explicit Occupe(Reseau& reseau);
        ~Occupe();
        Occupe(const Occupe&) = delete;
        Occupe& operator=(const Occupe&) = delete;

    private:
        Reseau& reseau_;
    };

    // The window, the network and the window's side must outlive this object.
    Reseau(toolkit::Form& form, toolkit::Network& network, Fenetre& fenetre);
    ~Reseau() override;

    // Hosts a game: listens on these addresses (all of the machine's when none) on that port (0:
    // any free one), with a new code of six digits; false, with the reason, when it cannot.
    bool heberger(int port, const std::vector<std::string>& adresses, std::string& erreur);
    // Joins the game hosted there, with that code.
    void rejoindre(const std::string& hote, int port, const std::string& code);
    // Says the player leaves, and ends the game between two machines without a box.
    void quitter();

    // Whether a host waits for its opponent, or a guest for the host's welcome.
    bool attend() const { return liaison_ && !liaison_->ouverte(); }
    // Whether the game between two machines is on.
    bool en_jeu() const { return liaison_ && liaison_->ouverte(); }
    // This machine's colour: the host plays blue, the guest red.
    bool rouge() const { return !hote_; }
    const std::string& code() const { return code_; }
    int port() const { return liaison_ ? liaison_->port() : 0; }
    std::vector<std::string> adresses() const { return liaison_ ? liaison_->adresses() : std::vector<std::string>{}; }
    // The other machine's address, once the game is on.
    const std::string& adversaire() const { return adversaire_; }

    // Looks for the games hosted on the local network from now on (nothing where the desktop's
    // discovery does not run), and those found so far.
    void chercher();
    const std::vector<toolkit::HostedGame>& trouvees() const { return trouvees_; }

    // The player at the other machine, for the window's players (kept by them; one at a time).
    std::unique_ptr<Joueur> joueur_distant();

    // A click on that cell of the board as it stands, the player of that colour to move, about to
    // go through the turn cycle: a move of this machine's player that the rules accept is sent to
    // the other machine at once, before the boxes the move may bring.
    void joue(const Plateau& avant, int index, bool rouge_joue);
    // Whether this player's request waits for the other's answer: the board takes no move meanwhile.
    bool attend_reponse() const { return demande_.has_value(); }
    // Asks the other player for a new game, or to take back the last move, this player's own;
    // the answer comes later (and a new game or the move taken back with it upon Yes).
    void demander_nouvelle();
    void demander_annulation();
    // Whether this player may ask to take the last move back: a move of its own, no request waiting.
    bool annulation_possible();

    // What the status bar says: the opponent, and whose turn it is or what is waited for.
    std::string statut(bool reflechit) const;

private:
    // An event from the other machine, waiting to be dealt with.
    struct Arrivee {
        std::optional<protocole::Message> message;  // none: the link opened or ended
        std::string texte;                          // the end's words
        bool ouverte = false;                       // the link opened
    };

    void ouverte(const std::string& adversaire) override;
    void recu(const protocole::Message& message) override;
    void finie(Liaison::Fin fin, const std::string& texte) override;

    // Deals with what came, in order, unless the window is busy.
    void traiter();
    void traiter(const Arrivee& arrivee);
    void repondre_a(const protocole::Message& demande);
    void prendre_la_reponse(const protocole::Message& reponse);
    int pieces();

    toolkit::Form& form_;
    toolkit::Network& network_;
    Fenetre& fenetre_;
    std::unique_ptr<Liaison> liaison_;
    bool hote_ = true;
    std::string code_, adversaire_;
    Distant* distant_ = nullptr;  // the player at the other machine, while the window holds it
    std::optional<protocole::Message> demande_;  // this player's request, until it is answered
    std::deque<Arrivee> arrivees_;
    std::unique_ptr<toolkit::Running> publication_, recherche_;  // while hosting; once looked for
    std::vector<toolkit::HostedGame> trouvees_;
    int occupe_ = 0;
    bool traitement_ = false;  // dealing with what came, which may open boxes
    std::shared_ptr<bool> vivant_ = std::make_shared<bool>(true);  // for the tasks it posts
};
