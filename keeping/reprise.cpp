#include "keeping/reprise.h"

#include <system_error>

#include "keeping/disque.h"

PartieInterrompue::PartieInterrompue(std::filesystem::path dossier, Journal journal)
    : chemin_(dossier.empty() ? std::filesystem::path() : dossier / "partie-interrompue.varlune"), journal_(journal) {}

std::optional<fichier::Partie> PartieInterrompue::lire() {
    if (chemin_.empty()) return std::nullopt;
    std::error_code erreur;
    if (!std::filesystem::exists(std::filesystem::symlink_status(chemin_, erreur))) return std::nullopt;
    fichier::Lu lu = fichier::ouvrir(chemin_);
    if (lu.partie) return std::move(lu.partie);
    const auto ailleurs = disque::mettre_de_cote(chemin_, ".illisible");
    journal_.noter("varlune: la partie interrompue " + chemin_.string() + " est illisible (" + lu.raison + ") : " +
                   (ailleurs ? "elle est mise de côté dans " + ailleurs->string() : std::string("elle est laissée là")));
    return std::nullopt;
}

bool PartieInterrompue::garder(const fichier::Partie& partie) {
    if (chemin_.empty()) return false;
    const auto raison = fichier::enregistrer(chemin_, partie);
    if (!raison) return true;
    journal_.noter("varlune: impossible de garder la partie interrompue dans " + chemin_.string() + " : " + *raison);
    return false;
}

void PartieInterrompue::oublier() {
    if (chemin_.empty()) return;
    std::error_code erreur;
    std::filesystem::remove(chemin_, erreur);
}
