// The interrupted game: the game in progress when the program ended, kept in the user's data folder
// to be taken up at a later start. One file, "partie-interrompue.varlune", in the game file's format.
#pragma once

#include <filesystem>
#include <optional>

#include "keeping/fichier.h"
#include "keeping/journal.h"

class PartieInterrompue {
public:
    // The game kept in that folder. An empty folder (no data folder to be had) keeps nothing: there
    // is never a game to take up, and keeping one does nothing. The user is told of what goes
    // wrong in the journal (standard error), one line each time.
    explicit PartieInterrompue(std::filesystem::path dossier, Journal journal = {});

    // The file the game is kept in; empty without a folder.
    const std::filesystem::path& chemin() const { return chemin_; }

    // The game kept, when there is one. A kept game that cannot be read is set aside (renamed to
    // its name with ".illisible", replacing one set aside before) with one line in the journal
    // naming it and the reason, and then there is none.
    std::optional<fichier::Partie> lire();

    // Keeps that game (needs one to keep, see fichier::defaut), replacing the one kept, whole or
    // not at all; when it cannot be written, says so in one line of the journal and leaves the one
    // kept before as it was. Tells whether it is kept.
    bool garder(const fichier::Partie& partie);

    // Forgets the game kept, if any: once it has been taken up, it is on the board.
    void oublier();

private:
    std::filesystem::path chemin_;
    Journal journal_;
};
