/*
 * Keeps one unfinished game between runs, in a file of the data folder whose path is empty when
 * there is no folder; reading, keeping, taking and forgetting then do nothing. The text format is
 * left to fichier, and moving files to disque. garder_le_dossier stands apart: its lock is held by
 * the caller, and the other methods do not check for it.
 */
#include "keeping/reprise.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <system_error>

#include "keeping/disque.h"

PartieInterrompue::PartieInterrompue(std::filesystem::path dossier, Journal journal)
    : chemin_(dossier.empty() ? std::filesystem::path() : dossier / "partie-interrompue.varlune"), journal_(journal) {}

std::optional<fichier::Partie> PartieInterrompue::lire() { return lire(chemin_); }

std::optional<fichier::Partie> PartieInterrompue::lire(const std::filesystem::path& chemin) {
    if (chemin.empty()) return std::nullopt;
    std::error_code erreur;
    // Looks at the entry itself rather than through a link, so a link to nothing counts as present
    // and goes on to be opened.
    if (!std::filesystem::exists(std::filesystem::symlink_status(chemin, erreur))) return std::nullopt;
    fichier::Lu lu = fichier::ouvrir(chemin);
    if (lu.partie) return std::move(lu.partie);
    // Set aside under the kept game's own name, whatever name it was read from.
    std::optional<std::filesystem::path> ailleurs = chemin_;
    *ailleurs += ".illisible";
    if (disque::renommer(chemin, *ailleurs)) ailleurs.reset();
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
    if (!chemin_.empty()) disque::enlever(chemin_);
}

std::optional<fichier::Partie> PartieInterrompue::reclamer() {
    if (chemin_.empty()) return std::nullopt;
    // A name no other call takes: another run renaming the file too finds it gone.
    std::random_device hasard;
    std::filesystem::path pris = chemin_;
    pris += ".prise-" + std::to_string(hasard()) + std::to_string(hasard());
    // The rename is what decides: of two runs, the second finds no file under the kept name and
    // gets nothing. Reading first would let both take the same game.
    if (disque::renommer(chemin_, pris)) return std::nullopt;
    std::optional<fichier::Partie> partie = lire(pris);
    disque::enlever(pris);
    return partie;
}

std::optional<disque::Verrou> PartieInterrompue::garder_le_dossier(const std::filesystem::path& dossier, std::string& raison) {
    // One lock a data folder, named after its path (FNV-1a), in the runtime folder when there is one.
    std::uint64_t empreinte = 0xcbf29ce484222325;
    // Without the cast, a byte above 0x7F would be negative where char is signed and would flip
    // the high bits too.
    for (const char octet : dossier.string()) empreinte = (empreinte ^ static_cast<unsigned char>(octet)) * 0x100000001b3;
    // 26 characters of prefix, 16 hexadecimal digits, 7 of suffix and the closing NUL make 50,
    // within the 64.
    char nom[64];
    std::snprintf(nom, sizeof nom, "io.github.varlune.Varlune-%016llx.verrou", static_cast<unsigned long long>(empreinte));
    const char* const execution = std::getenv("XDG_RUNTIME_DIR");
    std::error_code erreur;
    const bool ailleurs = execution && std::filesystem::path(execution).is_absolute() &&
                          std::filesystem::is_directory(execution, erreur);
    return disque::Verrou::prendre(ailleurs ? std::filesystem::path(execution) / nom : dossier / ".verrou", false, raison);
}
