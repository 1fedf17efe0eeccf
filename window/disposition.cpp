/*
 * Builds the window in two parts: disposer() sets its style, the grid's cells and the labels
 * beside it, and garnir() fills the menus. Each returns what other code needs to reach them
 * afterwards: three of the labels, and the item numbers that Form1::Menu_Click compares and Choix
 * checks.
 */
#include "window/disposition.h"

using namespace regles;

namespace {
constexpr toolkit::Colour fond = 0x0080C0FF;  // the window's background
}

varlune::Labels disposer(toolkit::Form& form) {
    form.style({"Varlune", 6780, 3720, fond, 0x000000FF, {"Comic Sans MS", 8.25, 400}});

    // Numbering from 1 leaves 0 free to mean no cell, as Curseur uses it. The cells start in vide,
    // the colour that counts as empty.
    for (int index = 1; index <= cases; ++index)
        form.addCell(index, {gauche(index), haut(index), taille_case, taille_case}, vide);

    const toolkit::Font titre{"Comic Sans MS", 14.25, 700};
    toolkit::Label& Label3 = form.addLabel("Label3", {4680, 720, 1935, 735}, fond, bleu,
                                           {"Comic Sans MS", 12, 700}, main_bleu);
    form.addLabel("Label2", {4680, 2160, 1935, 495}, 0x000080FF, fond, titre, "Scores");
    // The two boxes together span the title's width: 4680 to 5655 and 5640 to 6615, overlapping by
    // 15, as they do with the title above them (2655 against 2640).
    toolkit::Label& text1 = form.addLabel("text1", {4680, 2640, 975, 495}, bleu,
                                          toolkit::system_highlight_text, titre, "");
    toolkit::Label& Text2 = form.addLabel("Text2", {5640, 2640, 975, 495}, rouge,
                                          toolkit::system_highlight_text, titre, "");
    return {Label3, text1, Text2};
}

// Choix keeps a reference to the Menus it is given, so the returned object must outlive it.
Menus garnir(toolkit::Form& form) {
    Menus menus;
    menus.nouvelle_partie = form.addMenuItem({"&Partie", "&Nouvelle partie", {"Ctrl+N", "F2"}, true});
    menus.ouvrir = form.addMenuItem({"&Partie", "&Ouvrir une partie…", {"Ctrl+O"}});
    menus.enregistrer = form.addMenuItem({"&Partie", "&Enregistrer la partie…", {"Ctrl+S"}});
    menus.reprendre = form.addMenuItem({"&Partie", "Re&prendre la partie interrompue", {}});
    menus.en_reseau = form.addMenuItem({"&Partie", "&Jouer en réseau…", {}});
    form.addMenuSeparator("&Partie");
    menus.annuler = form.addMenuItem({"&Partie", "&Annuler le coup", {"Ctrl+Z"}, true});
    menus.retablir = form.addMenuItem({"&Partie", "&Rétablir", {"Ctrl+Shift+Z"}, true});
    menus.indice = form.addMenuItem({"&Partie", "&Indice", {"Ctrl+I"}, true});
    form.addMenuSeparator("&Partie");
    menus.statistiques = form.addMenuItem({"&Partie", "&Statistiques", {}});
    form.addMenuSeparator("&Partie");
    menus.quitter = form.addMenuItem({"&Partie", "&Quitter", {"Ctrl+Q"}});
    menus.deux_joueurs = form.addMenuItem({"A&dversaire", legende_deux_joueurs, {}, true, "adversaire"});
    form.addMenuSeparator("A&dversaire");
    // The index n ties three orders together: legendes[n] here, engine::levels[n] in Menu_Click,
    // and the level's own value in Choix::cocher_l_adversaire(). Changing one alone would start or
    // check the wrong level.
    for (std::size_t n = 0; n < nombre_de_niveaux; ++n)
        menus.niveaux[n] = form.addMenuItem({"A&dversaire", legendes[n], {}, true, "adversaire"});
    menus.demonstration = form.addMenuItem({"A&dversaire", "Démons&tration", {}, true, "adversaire"});
    form.addMenuSeparator("A&dversaire");
    // No item is checked here; the constructor of Choix does it from the settings, so it must come
    // after this.
    menus.vous_bleu = form.addMenuItem({"A&dversaire", "Vous jouez &bleu", {}, false, "couleur"});
    menus.vous_rouge = form.addMenuItem({"A&dversaire", "Vous jouez &rouge", {}, false, "couleur"});
    form.addMenuSeparator("A&dversaire");
    menus.vous_commencez = form.addMenuItem({"A&dversaire", "&Vous commencez", {}, false, "ouvreur"});
    menus.ordinateur_commence = form.addMenuItem({"A&dversaire", "L'&ordinateur commence", {}, false, "ouvreur"});
    menus.regles = form.addMenuItem({"&Aide", "&Règles du jeu", {"F1"}});
    menus.a_propos = form.addMenuItem({"&Aide", "À &propos de Varlune", {}});
    return menus;
}
