/*
 * Ties the data folder, the file dialogs and the record of results to the window's game. charger()
 * comes first: it settles dossier_ and, if it gets the folder's lock, creates reprise_, without
 * which reprendre() and suivre() neither read nor write an interrupted game. Failures of the data
 * folder are left in a_dire_ until suivre() hands them to the caller, while those of a file the
 * player chose are told at once in a box. The statistics need only dossier_, not the lock.
 */
#include "window/garde.h"

#include <filesystem>
#include <utility>

#include "keeping/disque.h"
#include "keeping/texte.h"
#include "window/niveaux.h"
#include "window/partie.h"

namespace {

constexpr const char* titre_ouvrir = "Ouvrir une partie";
constexpr const char* titre_enregistrer = "Enregistrer la partie";
constexpr const char* titre_statistiques = "Statistiques";
constexpr const char* sorte = "Parties de Varlune";
constexpr const char* nom_propose = "partie.varlune";

// A caption of the menu without its mnemonic's &.
std::string sans_esperluette(std::string_view legende) {
    std::string texte;
    for (char c : legende)
        if (c != '&') texte += c;
    return texte;
}

}  // namespace

void Garde::charger() {
    dossier_ = std::filesystem::path(form_.dataFolder());
    if (dossier_.empty()) return;  // the window has none to offer, and has said why
    if (const auto raison = disque::faire_dossier(dossier_)) {
        signaler("varlune: le dossier de données " + dossier_.string() + " ne peut être fait (" + *raison +
                     ") : ni la partie ni les statistiques ne seront gardées",
                 "Le dossier de données ne peut être fait : rien ne sera gardé.");
        // From here on it is as if there were no folder: statistiques() will be given an empty
        // path.
        dossier_.clear();
        return;
    }
    std::string raison;
    // The lock is kept in a member, so that it is held as long as this object and not just during
    // the load.
    proprietaire_ = PartieInterrompue::garder_le_dossier(dossier_, raison);
    if (!proprietaire_) {
        signaler("varlune: la partie interrompue de " + dossier_.string() +
                     (raison == disque::Verrou::deja_pris ? std::string(" est gardée par une autre fenêtre de Varlune")
                                                          : " ne peut être verrouillée (" + raison + ")") +
                     " : celle-ci n'en reprend ni n'en garde aucune",
                 "Une autre fenêtre de Varlune garde la partie interrompue : celle-ci ne garde pas la sienne.");
        // dossier_ stays set: this window keeps no interrupted game, but still counts its results
        // in that folder.
        return;
    }
    reprise_.emplace(dossier_, journal_);
    // Only tells whether there is a game to offer; reprendre() is what takes it, through
    // reclamer().
    interrompue_ = reprise_->lire().has_value();
}

void Garde::signaler(const std::string& ligne, std::string statut) {
    journal_.noter(ligne);
    // There is room for one message: a second failure before the next suivre() replaces the first,
    // though the journal has both.
    a_dire_ = std::move(statut);
}

// The folder is passed on once, at the first call, so charger() must have settled dossier_ before
// then.
Statistiques& Garde::statistiques() {
    // Read when first counted or shown, not at start: a game that ends nothing never needs it.
    if (!statistiques_) statistiques_.emplace(dossier_, journal_);
    return *statistiques_;
}

std::optional<fichier::Partie> Garde::ouvrir() {
    const std::string dossier =
        dernier_.empty() ? std::string() : std::filesystem::path(dernier_).parent_path().string();
    const std::optional<std::string> chemin =
        form_.chooseFile({toolkit::FileChoice::Purpose::open, titre_ouvrir, sorte, fichier::extension, dossier});
    if (!chemin) return std::nullopt;
    return ouvrir(*chemin);
}

std::optional<fichier::Partie> Garde::ouvrir(const std::string& chemin) {
    fichier::Lu lu = fichier::ouvrir(std::filesystem::path(chemin));
    if (!lu.partie) {
        form_.MsgBox("Impossible d'ouvrir « " + texte::isole(chemin) + " » : " + texte::visible(lu.raison) + ".",
                     toolkit::box::exclamation, titre_ouvrir);
        return std::nullopt;
    }
    // Set only once the file has been read, so a failed opening leaves the previous path for the
    // dialogs to start from.
    dernier_ = chemin;
    // lu.partie is a member of a local, which a plain return would copy; hence the explicit move.
    return std::move(lu.partie);
}

bool Garde::remplacer(const std::string& chemin) {
    return form_.MsgBox("Ouvrir « " + texte::isole(chemin) + " » à la place de la partie en cours ?",
                        toolkit::box::yes_no + toolkit::box::question, titre_ouvrir) == toolkit::box::yes;
}

std::optional<std::string> Garde::enregistrer(const std::optional<fichier::Partie>& partie) {
    const std::optional<std::string> chemin = form_.chooseFile(
        {toolkit::FileChoice::Purpose::save, titre_enregistrer, sorte, fichier::extension, dernier_.empty() ? nom_propose : dernier_});
    if (!chemin) return std::nullopt;
    if (!partie) {
        form_.MsgBox("Impossible d'enregistrer la partie : la grille n'est pas celle de ses coups.",
                     toolkit::box::exclamation, titre_enregistrer);
        return std::nullopt;
    }
    // The value returned is the reason for a failure; an empty one means the game was written.
    if (const auto raison = fichier::enregistrer(std::filesystem::path(*chemin), *partie)) {
        form_.MsgBox("Impossible d'enregistrer la partie dans « " + texte::isole(*chemin) + " » : " + texte::visible(*raison) + ".",
                     toolkit::box::exclamation, titre_enregistrer);
        return std::nullopt;
    }
    dernier_ = *chemin;
    return chemin;
}

std::optional<fichier::Partie> Garde::reprendre() {
    if (!interrompue_ || !reprise_) return std::nullopt;
    // Cleared before the claim, so the game is offered once, whatever reclamer() gives back.
    interrompue_ = false;
    return reprise_->reclamer();
}

void Garde::garder(const std::optional<fichier::Partie>& partie) {
    (void)suivre(partie);
    // Set after the call, because suivre() does nothing once fini_ is true and the last state
    // would not be kept.
    fini_ = true;
}

// Sorts the game into three cases: in progress, it is written if it changed; over, the copy this
// run kept is removed; absent, the kept copy is left alone.
std::string Garde::suivre(const std::optional<fichier::Partie>& partie) {
    if (fini_) return {};
    if (reprise_ && partie && partie::en_cours(*partie)) {
        // An empty gardee_ differs from any game, so the first game in progress is written, even
        // one just taken up with reprendre().
        if (partie != gardee_) {
            if (reprise_->garder(*partie)) {
                // Recorded only after a successful write: after a failure the game still differs
                // from gardee_, and the next call tries again even if no move was made.
                gardee_ = partie;
                interrompue_ = false;  // replaced by this run's game
            } else {
                a_dire_ = "La partie ne peut être gardée dans le dossier de données.";
            }
        }
    } else if (reprise_ && partie && gardee_) {
        // Reached only when gardee_ is set, which protects a game left by an earlier run that the
        // player has not taken up yet.
        reprise_->oublier();
        gardee_.reset();
    }
    // Hands the message over and empties it in one step, so it is shown once. A failure noted by
    // compter() also waits here for the next call.
    return std::exchange(a_dire_, {});
}

void Garde::compter(std::optional<engine::Level> adversaire, const Issue& issue, bool en_reseau) {
    using Resultat = Statistiques::Resultat;
    // Leaves before statistiques() is called, so an ordinary move does not load the record.
    if (issue.fin == Issue::Fin::aucune) return;
    // The draw is tested first, as rouge names a winner only when there is one.
    const Resultat resultat = issue.fin == Issue::Fin::nul ? Resultat::nul
                              : issue.rouge                ? Resultat::victoire_rouge
                                                           : Resultat::victoire_bleue;
    if (!(en_reseau ? statistiques().compter_en_reseau(resultat) : statistiques().compter(adversaire, resultat)))
        a_dire_ = "Les statistiques ne peuvent être gardées dans le dossier de données.";
}

void Garde::montrer_statistiques() {
    // The table is built anew on each pass, so the page shows the cleared counts after a yes and
    // the same ones after a no.
    for (;;) {
        toolkit::Table table{titre_statistiques,
                             "Les parties gagnées ou nulles contre chaque adversaire, comptées d'un lancement à l'autre.",
                             {"Adversaire", "Parties", "Victoires du bleu", "Victoires du rouge", "Matchs nuls"},
                             {}};
        const auto ligne = [&](const Statistiques::Compte& compte, std::string nom) {
            table.rows.push_back({std::move(nom), std::to_string(compte.parties()), std::to_string(compte.bleu),
                                  std::to_string(compte.rouge), std::to_string(compte.nuls)});
        };
        ligne(statistiques().compte(std::nullopt), "Deux joueurs");
        for (const auto& niveau : engine::levels)
            ligne(statistiques().compte(niveau.level), sans_esperluette(legende(niveau.level)));
        ligne(statistiques().compte_en_reseau(), "En réseau");
        // 0 is the clearing button, the only one given; any other answer closes the page.
        if (form_.showTable(table, {"&Effacer les statistiques…"}) != 0) return;
        if (form_.MsgBox("Effacer les statistiques de toutes les parties ?", toolkit::box::yes_no + toolkit::box::question,
                         titre_statistiques) == toolkit::box::yes)
            statistiques().effacer();
    }
}
