#include "window/garde.h"

#include <filesystem>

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
    reprise_.emplace(dossier_, journal_);
    interrompue_ = reprise_->lire();
}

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
        form_.MsgBox("Impossible d'ouvrir « " + chemin + " » : " + lu.raison + ".", toolkit::box::exclamation, titre_ouvrir);
        return std::nullopt;
    }
    dernier_ = chemin;
    return std::move(lu.partie);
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
    if (const auto raison = fichier::enregistrer(std::filesystem::path(*chemin), *partie)) {
        form_.MsgBox("Impossible d'enregistrer la partie dans « " + *chemin + " » : " + *raison + ".",
                     toolkit::box::exclamation, titre_enregistrer);
        return std::nullopt;
    }
    dernier_ = *chemin;
    return chemin;
}

std::optional<fichier::Partie> Garde::reprendre() {
    std::optional<fichier::Partie> partie = std::move(interrompue_);
    interrompue_.reset();
    if (partie && reprise_) reprise_->oublier();
    return partie;
}

void Garde::garder(const std::optional<fichier::Partie>& partie) {
    if (!partie || !partie::en_cours(*partie) || !reprise_) return;
    reprise_->garder(*partie);
}

void Garde::compter(std::optional<engine::Level> adversaire, const Issue& issue) {
    using Resultat = Statistiques::Resultat;
    if (issue.fin == Issue::Fin::victoire)
        statistiques().compter(adversaire, issue.rouge ? Resultat::victoire_rouge : Resultat::victoire_bleue);
    if (issue.fin == Issue::Fin::nul) statistiques().compter(adversaire, Resultat::nul);
}

void Garde::montrer_statistiques() {
    for (;;) {
        toolkit::Table table{titre_statistiques,
                             "Les parties gagnées ou nulles contre chaque adversaire, comptées d'un lancement à l'autre.",
                             {"Adversaire", "Parties", "Victoires du bleu", "Victoires du rouge", "Matchs nuls"},
                             {}};
        const auto ligne = [&](std::optional<engine::Level> adversaire, std::string nom) {
            const Statistiques::Compte& compte = statistiques().compte(adversaire);
            table.rows.push_back({std::move(nom), std::to_string(compte.parties()), std::to_string(compte.bleu),
                                  std::to_string(compte.rouge), std::to_string(compte.nuls)});
        };
        ligne(std::nullopt, "Deux joueurs");
        for (const auto& niveau : engine::levels) ligne(niveau.level, sans_esperluette(legende(niveau.level)));
        if (form_.showTable(table, {"&Effacer les statistiques…"}) != 0) return;
        if (form_.MsgBox("Effacer les statistiques de toutes les parties ?", toolkit::box::yes_no + toolkit::box::question,
                         titre_statistiques) == toolkit::box::yes)
            statistiques().effacer();
    }
}
