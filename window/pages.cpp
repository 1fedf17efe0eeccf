/*
 * Holds the text of the help pages as constants built at compile time, with no code to run. The
 * header must stay included here: its extern declarations give these constants external linkage,
 * which a const at namespace scope would otherwise lack.
 */
#include "window/pages.h"

// Adjacent literals are joined with nothing between them, so a sentence that runs on to the next
// piece needs its space before the closing quote, while "\n" ends a line and "\n\n" a paragraph.
// The page only views this text, which lives as long as the program.
const Page page_des_regles{
    "Règles du jeu",
    "Chacun à son tour, le joueur bleu puis le joueur rouge pose un pion de sa couleur dans une case "
    "de la grille : sur la rangée du bas ou sur un pion déjà posé, jamais dans le vide.\n\n"
    "Le premier qui aligne quatre pions, en ligne, en colonne ou en diagonale, gagne : la grille prend "
    "sa couleur et son score augmente d'un point. Une grille remplie sans alignement fait match nul. "
    "La partie suivante commence par le joueur qui n'a pas joué le dernier coup.\n\n"
    "Sur la grille, le pointeur de la souris est une croix là où un pion peut aller, et un rond barré "
    "ailleurs. Un anneau blanc marque le dernier pion joué ; quand une partie est gagnée, des anneaux "
    "dorés marquent la ligne gagnante tant que le message de victoire est affiché.\n\n"
    "La barre d'état, sous la grille, dit contre qui l'on joue, quand l'ordinateur réfléchit, "
    "et ce qu'a fait chaque action.\n\n"
    "Au clavier :\n"
    "Gauche et Droite, Début et Fin : choisir la colonne (un cadre montre la case où ira le pion) ;\n"
    "Bas, Entrée ou Espace : jouer dans cette colonne ;\n"
    "Ctrl+N ou F2 : nouvelle partie ; Ctrl+0 : la fenêtre à sa taille d'origine ;\n"
    "Ctrl+O : ouvrir une partie enregistrée ; Ctrl+S : enregistrer la partie dans un fichier ;\n"
    "Ctrl+Z : annuler le coup ; Ctrl+Maj+Z : le rétablir ; Ctrl+I : un indice (le cadre va sur la "
    "colonne conseillée) ;\n"
    "F1 : ces règles ; Ctrl+Q : quitter ;\n"
    "P : lire la grille (deux fois : case par case) ; C : la colonne du cadre, case par case ;\n"
    "R : répéter la dernière nouvelle et les scores.\n\n"
    "Dans le menu Adversaire, on joue à deux ou contre l'ordinateur, qui a les pions rouges, et l'on "
    "choisit qui commence une nouvelle partie contre lui : vous ou l'ordinateur.\n\n"
    "Une partie en cours quand le jeu se ferme est gardée : « Reprendre la partie interrompue », dans "
    "le menu Partie, la remet sur la grille au lancement suivant. « Statistiques » y compte, contre "
    "chaque adversaire, les victoires de chacun et les matchs nuls.",
};

// VARLUNE_VERSION has to be a string literal, not a number or a variable, since it is joined to
// its neighbours during compilation.
const Page page_a_propos{
    "À propos de Varlune",
    "Varlune " VARLUNE_VERSION "\n\n"
    "Un jeu de quatre en ligne, à deux sur le même ordinateur ou seul contre lui.\n\n"
    "Logiciel libre sous licence MIT.\n"
    "© 2026 Les auteurs de Varlune",
};
