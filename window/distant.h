// The player at the other machine, as a player of this window: asked for its move, it answers with
// the cell of the move that machine sent (coming before or after it was asked), once it has checked
// it: the next move of this game, in a column with room, and leaving the board the other machine
// says it has. A move that fails the check is refused with the reason (refuser), for the link to
// end; none is played then.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "toolkit/toolkit.h"
#include "window/joueur.h"
#include "window/protocole.h"

class Distant final : public Joueur {
public:
    // Answers through tasks posted to that window; refuser is told of a move that fails its check.
    // The pointer given holds this player while it lives (and null once it has gone).
    Distant(toolkit::Form& form, std::function<void(const std::string&)> refuser, Distant*& ici);
    ~Distant() override;
    Distant(const Distant&) = delete;
    Distant& operator=(const Distant&) = delete;

    // Always answers, once the other machine sends its move (played at once when it has come).
    bool demander(const Plateau& plateau, bool rouge, Reponse reponse) override;
    void arreter() override;

    // A move the other machine sent, answered if this player has been asked, else kept for when it
    // is.
    void recevoir(const protocole::Message& coup);
    // Forgets the moves kept: a new game, or a move taken back, makes them stale.
    void oublier() { recus_.clear(); }

    // The board's check after that move (protocole.h): what a move sent carries.
    static std::string controle(const Plateau& plateau);

private:
    // Answers with the first move kept, checked, when asked; posted, never from within a call.
    void repondre();

    toolkit::Form& form_;
    std::function<void(const std::string&)> refuser_;
    Distant*& ici_;
    std::deque<protocole::Message> recus_;
    Plateau plateau_{};
    bool rouge_ = false;
    Reponse reponse_;
    std::shared_ptr<bool> vivant_ = std::make_shared<bool>(true);  // for the tasks it posts
};
