// The window's controls and menus, as they are laid out: the 63 cells of the board, the labels of
// the turn and of the scores, and the items of the menu bar and of the context menu, in order.
#pragma once

#include "rules/varlune.h"
#include "toolkit/toolkit.h"
#include "window/niveaux.h"

// The menu items' numbers.
struct Menus {
    int nouvelle_partie = -1, annuler = -1, retablir = -1, indice = -1, quitter = -1;
    int deux_joueurs = -1, niveaux[nombre_de_niveaux] = {};
    int regles = -1, a_propos = -1;
    int ouvrir = -1, enregistrer = -1, reprendre = -1, statistiques = -1;
    int vous_commencez = -1, ordinateur_commence = -1;
    int demonstration = -1;
    int en_reseau = -1;
    int vous_bleu = -1, vous_rouge = -1;
};

// Styles the (empty) window and makes every cell and label, in their starting state; hands back
// the labels the rules write to.
varlune::Labels disposer(toolkit::Form& form);
// Adds every menu item: "Partie", "Adversaire" and "Aide", the context menu's with them.
Menus garnir(toolkit::Form& form);
