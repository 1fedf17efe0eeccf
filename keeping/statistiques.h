// The record of results: for each opponent (two people, and the computer at each level), the games
// that ended in blue's victory, in red's and in a draw, kept in the user's data folder from one run
// to the next, in a file "statistiques" of its own:
//
//     varlune-statistiques 1
//     # adversaire: victoires du bleu, victoires du rouge, matchs nuls
//     deux joueurs: 5 6 1
//     facile: 3 0 0
//     moyen: 1 1 0
//     difficile: 0 2 1
//     en réseau: 2 1 0
//     fin
//
// Games between two machines count apart, under "en réseau" (a record without that line counts
// none there yet).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "keeping/disque.h"
#include "keeping/journal.h"
#include "keeping/adversaires.h"

class Statistiques {
public:
    // How a game ended.
    enum class Resultat { victoire_bleue, victoire_rouge, nul };

    // The counts against one opponent.
    struct Compte {
        std::int64_t bleu = 0, rouge = 0, nuls = 0;  // blue's victories, red's, the draws
        std::int64_t parties() const { return bleu + rouge + nuls; }
        friend bool operator==(const Compte&, const Compte&) = default;
    };

    // The record kept in that folder, read now: all counts zero when there is none. One that cannot
    // be read is set aside (renamed to its name with ".illisible") with one line in the journal
    // (standard error), and the counts start from zero. An empty folder (no data folder to be had)
    // keeps the counts for this run only.
    explicit Statistiques(std::filesystem::path dossier, Journal journal = {});

    // The counts against that opponent (none: two people).
    const Compte& compte(std::optional<engine::Level> adversaire) const;
    // The counts of the games between two machines.
    const Compte& compte_en_reseau() const { return comptes_[rang_en_reseau]; }

    // Counts a game that ended so against that opponent, on top of what the record holds now (so
    // that another run of the program counting meanwhile is not undone), and keeps the record at
    // once; one line in the journal when it cannot be written. Another run counting at the same
    // moment waits for this one: the record is locked from its reading to its writing. Tells
    // whether the record is kept (true without a folder: it never is).
    bool compter(std::optional<engine::Level> adversaire, Resultat resultat);
    // The same for a game between two machines.
    bool compter_en_reseau(Resultat resultat);

    // Sets every count back to zero, in the record kept too.
    void effacer();

    // The file the record is kept in; empty without a folder.
    const std::filesystem::path& chemin() const { return chemin_; }

    // The counts kept: one for each opponent, then one for the games between two machines, and
    // their names in the record.
    static constexpr std::size_t nombre_de_comptes = nombre_d_adversaires + 1;
    static constexpr std::size_t rang_en_reseau = nombre_d_adversaires;
    static constexpr std::string_view nom_de_compte(std::size_t rang) {
        return rang == rang_en_reseau ? std::string_view("en réseau") : nom_d_adversaire(rang);
    }

private:
    bool compter_au_rang(std::size_t rang, Resultat resultat);
    // Reads the record into comptes_; zero when there is none or it cannot be read (set aside).
    void relire();
    bool garder();
    // The lock on the record, which the other runs counting take too (nothing without a folder, or
    // when it cannot be taken, with one line in the journal).
    std::optional<disque::Verrou> verrouiller();

    std::filesystem::path chemin_;
    Journal journal_;
    std::array<Compte, nombre_de_comptes> comptes_{};  // two people, each level, between two machines
};
