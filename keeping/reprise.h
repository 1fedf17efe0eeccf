// The interrupted game: the game in progress when the program ended, kept in the user's data folder
// to be taken up at a later start. One file, "partie-interrompue.varlune", in the game file's format.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "keeping/disque.h"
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

    // Forgets the game kept, if any.
    void oublier();

    // Takes the game kept, in one step, so that no other run can take it too: it is read from a
    // name of this call's own, which it first takes, and is then no longer kept. Nothing when there
    // is none (another run took it first), or it cannot be read (set aside, with its line).
    std::optional<fichier::Partie> reclamer();

    // Makes this run the one that keeps the interrupted game of that folder, for as long as the
    // lock lives: another run holding it, nothing, with why in raison. The lock is taken in the
    // user's runtime folder ($XDG_RUNTIME_DIR, an absolute path to a folder), else in the data
    // folder itself.
    static std::optional<disque::Verrou> garder_le_dossier(const std::filesystem::path& dossier, std::string& raison);

private:
    // The game in that file, set aside with its line when it cannot be read.
    std::optional<fichier::Partie> lire(const std::filesystem::path& chemin);

    std::filesystem::path chemin_;
    Journal journal_;
};
