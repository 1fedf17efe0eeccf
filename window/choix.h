// What the Adversaire menu chooses, kept in the settings from one run to the next, each choice
// bearing its item's check mark: the opponent (two people, or the computer at a level), who opens
// a new game against the computer, and the person's colour against it.
#pragma once

#include <optional>

#include "engine/engine.h"
#include "toolkit/toolkit.h"
#include "window/camps.h"
#include "window/disposition.h"

class Choix {
public:
    // Reads the choices kept by the last run (the defaults for any missing or unknown: two people,
    // no opener chosen, the person blue) and checks their items. The window must outlive this.
    Choix(toolkit::Form& form, const Menus& menus);

    // Who plays against the person: nobody (two people share the board), or the computer at that
    // level. Setting it checks its item and keeps it.
    std::optional<engine::Level> adversaire() const { return adversaire_; }
    void adversaire(std::optional<engine::Level> niveau);
    // Who opens a new game against the computer: the computer when true, the person when false;
    // nothing until it is chosen (neither item bears the check mark then).
    std::optional<bool> ordinateur_ouvre() const { return ordinateur_ouvre_; }
    void ordinateur_ouvre(bool ordinateur);
    // Whether the person plays red against the computer ("Vous jouez rouge"), blue by default,
    // when neither item bears the check mark.
    bool vous_rouge() const { return vous_rouge_; }
    void vous_rouge(bool rouge);

    // The computer's colour against it: red unless the person plays red.
    bool ordinateur_rouge() const { return !vous_rouge_; }
    // Who plays which colour, for the history and the news.
    Camps camps() const { return adversaire_ ? Camps::contre(ordinateur_rouge()) : Camps(); }
    // The colour that opens a new game against the computer (red when true), once chosen; nothing
    // between two people or before it is chosen.
    std::optional<bool> ouvreur_rouge() const;

    // Puts the opponents' check mark on that item (the demonstration's, which is kept nowhere), or
    // back on the opponent's.
    void cocher(int item);
    void cocher_l_adversaire();

private:
    toolkit::Form& form_;
    const Menus& menus_;
    std::optional<engine::Level> adversaire_;
    std::optional<bool> ordinateur_ouvre_;
    bool vous_rouge_ = false;
};
