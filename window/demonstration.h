// The demonstration: the computer plays both colours, blue at difficile and red at moyen, one piece
// at a time at a pace a person can follow, game after game. Each piece carries the last piece's
// mark and is told to a screen reader in one sentence with whose turn it is; at a result the
// winning line carries its marks for a few seconds with the result in the status bar, no box to
// answer, and then a new game begins, opened by the player who did not make the last move. It
// counts no result and keeps no game: the scores, the history and the record of results are not
// touched.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "rules/varlune.h"
#include "toolkit/toolkit.h"
#include "window/joueur.h"
#include "window/marques.h"
#include "window/ordinateur.h"

// The least time between a player being asked and its piece going down, and how long a result
// stays on the board before the next game.
inline constexpr std::chrono::milliseconds pas_de_la_demonstration{600};
inline constexpr std::chrono::milliseconds pause_de_la_demonstration{3000};
// The levels of blue and of red.
inline constexpr engine::Level niveau_du_bleu = engine::Level::difficile;
inline constexpr engine::Level niveau_du_rouge = engine::Level::moyen;

// A computer player of the demonstration: the computer at a level whose answer comes no sooner
// than pas_de_la_demonstration after it was asked, on the window's clock (Form::postAfter).
class Demonstrateur final : public Joueur {
public:
    // The window and the engine must outlive this player.
    Demonstrateur(toolkit::Form& form, Moteur& moteur, engine::Level niveau)
        : form_(form), ordinateur_(moteur, niveau) {}
    ~Demonstrateur() override { arreter(); }

    // The computer's answer, once both its search is over and the pace has passed.
    bool demander(const Plateau& plateau, bool rouge, Reponse reponse) override;
    void arreter() override;

private:
    void peut_etre();

    toolkit::Form& form_;
    Ordinateur ordinateur_;
    Reponse reponse_;
    std::optional<int> trouvee_;  // the cell found, while the pace has not passed
    bool temps_passe_ = false;
    std::uint64_t numero_ = 0;  // of the last demand; an older demand's pace is not waited for
    // What the pace's task reaches this player through, while it is there.
    std::shared_ptr<Demonstrateur*> moi_ = std::make_shared<Demonstrateur*>(this);
};

// The demonstration's games on the window's board and its turn label.
class Demonstration {
public:
    // What starts the next game once a result has been shown: given its news.
    using Relance = std::function<void(const std::string& nouvelle)>;

    // The window, the game and its labels, and the marks must outlive this object.
    Demonstration(toolkit::Form& form, varlune& jeu, const varlune::Labels& etiquettes, Marques& marques,
                  Relance relance)
        : form_(form), jeu_(jeu), etiquettes_(etiquettes), marques_(marques), relance_(std::move(relance)) {}

    // Starts it on an empty board, blue to move; returns its news.
    std::string commencer();
    // Plays that cell for the player to move (a cell a piece may go in, as the players answer),
    // without the rules' boxes: paints it and passes the turn. At a line of four the line's cells
    // carry the winning mark; at a full board, the draw. Either way the result stays on the board
    // for pause_de_la_demonstration, then the board is emptied and relance gets the new game's
    // news. Returns the news of the move.
    std::string jouer(int index);
    // Stops it at once: no new game comes, the board is emptied and its marks taken off.
    void finir();

    bool en_cours() const { return en_cours_; }
    // Whether a result is on the board, waiting for the next game: no player is to be asked.
    bool en_pause() const { return en_cours_ && pause_; }
    // What the status bar says meanwhile: "Démonstration : bleu (difficile) contre rouge (moyen)",
    // or the result shown, "Démonstration : bleu gagne.", "Démonstration : match nul.".
    std::string statut() const;

private:
    void vider();
    void nouvelle_partie();

    toolkit::Form& form_;
    varlune& jeu_;
    const varlune::Labels& etiquettes_;
    Marques& marques_;
    Relance relance_;
    bool en_cours_ = false;
    bool pause_ = false;
    std::string resultat_;      // the result shown, during the pause
    std::uint64_t numero_ = 0;  // of the pause under way; a pause of an ended demonstration is dropped
    std::shared_ptr<Demonstration*> moi_ = std::make_shared<Demonstration*>(this);
};

// Gives the turn and the turn label to that player.
void donner_la_main(varlune& jeu, const varlune::Labels& etiquettes, bool rouge);
