// The person at the mouse and keys, as a player: its answer is the cell clicked on the board (or
// the cell the play keys play), once it has been asked.
#pragma once

#include "window/joueur.h"

class Personne final : public Joueur {
public:
    // Always answers: the next click on the board, however long it takes.
    bool demander(const Plateau&, bool, Reponse reponse) override {
        reponse_ = std::move(reponse);
        return true;
    }
    void arreter() override { reponse_ = nullptr; }
    bool au_plateau() const override { return true; }
    // Answers the demand with that cell, once: a click after it, before the next demand, is dropped.
    void cliquer(int index) override {
        if (!reponse_) return;
        const Reponse reponse = std::move(reponse_);
        reponse_ = nullptr;
        reponse(index);
    }

private:
    Reponse reponse_;
};
