// What the window keeps of the game, on disk and through the desktop's dialogs: the game file,
// opened and saved through the file dialog (a file that cannot be, told in a box naming it and the
// reason); the game in progress when the program ended, kept in the user's data folder to be taken
// up at a later start; and the record of results, counted as games end and shown on a page of its
// own. It knows the toolkit and the game file, not the board: the window gives it the games.
#pragma once

#include <optional>
#include <string>

#include "engine/engine.h"
#include "keeping/disque.h"
#include "keeping/fichier.h"
#include "keeping/journal.h"
#include "keeping/reprise.h"
#include "keeping/statistiques.h"
#include "toolkit/toolkit.h"
#include "window/issue.h"

class Garde {
public:
    // Reads nothing yet. The window must outlive this object; what goes wrong with the files of the
    // data folder is told in the journal, one line each time.
    explicit Garde(toolkit::Form& form, Journal journal = {}) : form_(form), journal_(journal) {}

    // Reads what the user's data folder keeps (toolkit::Form::dataFolder, made when it is not
    // there), once, as the window loads: the interrupted game (one that cannot be read is set
    // aside, with one line in the journal) and the record of results. Only one run at a time keeps
    // the interrupted game of a data folder (see PartieInterrompue::garder_le_dossier): another
    // one takes up none and keeps none, and says so. Without a data folder nothing is kept from one
    // run to the next, and the record counts for this run alone. Each failure is told in the
    // journal and, once, by suivre().
    void charger();
    // Asks for a game file through the file dialog ("Ouvrir une partie"), and reads it: the game in
    // it, or nothing when the dialog is cancelled or the file cannot be taken up, which a box
    // then tells ("Impossible d'ouvrir « FICHIER » : RAISON.").
    std::optional<fichier::Partie> ouvrir();
    // Reads that file, as above, without the dialog.
    std::optional<fichier::Partie> ouvrir(const std::string& chemin);
    // Asks whether to open that file in place of the game in progress; tells whether to.
    bool remplacer(const std::string& chemin);
    // Asks for a name through the file dialog ("Enregistrer la partie…"), and writes the game under
    // it, whole or not at all, the file there before left as it was when it cannot be written, which
    // a box then tells ("Impossible d'enregistrer la partie dans « FICHIER » : RAISON."). Nothing
    // when the dialog is cancelled. No game (the board is not the one its moves make) is told in a
    // box once a name is chosen.
    // Tells the path written, nothing when none was.
    std::optional<std::string> enregistrer(const std::optional<fichier::Partie>& partie);
    // The game file last opened or saved; empty before any.
    const std::string& dernier() const { return dernier_; }

    // Whether an interrupted game is kept, to be taken up: until this run keeps its own in its place.
    bool interrompue() const { return interrompue_; }
    // The interrupted game, taken from the data folder in one step (see PartieInterrompue::reclamer),
    // now that it is to be on the board; nothing when none is kept any longer.
    std::optional<fichier::Partie> reprendre();
    // After each change of the game on the window (a move, a take-back, a replay, a game opened or
    // taken up, a new game), and as the program ends: keeps the game in progress (partie::en_cours)
    // in the data folder, in place of the one kept, whole or not at all, so that an end the program
    // does not see coming (the display's, a kill, a power cut) loses at most the change being
    // written. When the game is no longer in progress, the game this run kept is forgotten; one
    // kept by an earlier run is left as it was. Writes nothing when the game is the one kept.
    // Returns what the status bar should say of a failure of the data folder, once (empty when
    // there is none new); the journal says it too.
    std::string suivre(const std::optional<fichier::Partie>& partie);
    // As suivre(), as the program ends: shows nothing, and keeps nothing more after it (a box open
    // as the program ended keeps the game as it was before the move that showed it).
    void garder(const std::optional<fichier::Partie>& partie);

    // Counts what a click did, against that opponent: a victory (the clicker's) or a draw, once
    // each; any other click counts nothing.
    // A game between two machines counts under "En réseau", whatever the opponent chosen here.
    void compter(std::optional<engine::Level> adversaire, const Issue& issue, bool en_reseau = false);
    // Shows the record of results on a page of its own, one row an opponent, with a button that
    // clears it after a question; the page shows again after the question, until it is closed.
    void montrer_statistiques();

private:
    Statistiques& statistiques();

    // Notes the failure in the journal, and keeps it for the status bar.
    void signaler(const std::string& ligne, std::string statut);

    toolkit::Form& form_;
    Journal journal_;
    std::optional<PartieInterrompue> reprise_;  // only while this run keeps the interrupted game
    std::optional<disque::Verrou> proprietaire_;  // what makes it so
    bool interrompue_ = false;  // an earlier run's game is kept, to be taken up
    std::optional<fichier::Partie> gardee_;  // the game this run kept last, if any
    std::string a_dire_;  // the last failure, for the status bar
    bool fini_ = false;   // the program ends: nothing more is kept
    std::filesystem::path dossier_;  // the data folder, once loaded (none before)
    std::optional<Statistiques> statistiques_;
    std::string dernier_;  // the game file last opened or saved
};
