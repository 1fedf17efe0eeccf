/*
 * Counts wins of blue, wins of red and draws for each kind of opponent, and keeps the counts in a
 * small text file. A count is added in a fixed order: take the lock, read the file again, add one,
 * write everything back, so that one run builds on what another has written. A file that cannot be
 * read is set aside and the counts start from zero. Without a data folder the counts live in
 * memory only.
 */
#include "keeping/statistiques.h"

#include "keeping/adversaires.h"

#include <charconv>
#include <limits>
#include <string_view>
#include <system_error>
#include <vector>

#include "keeping/disque.h"

namespace {

constexpr std::string_view entete = "varlune-statistiques 1";
// A record the program writes is under 200 bytes.
constexpr std::size_t taille_maximale = 4096;
// The largest count, such that the games played (three counts added) never overflow.
constexpr std::int64_t plus_grand = std::numeric_limits<std::int64_t>::max() / 4;

std::size_t rang(std::optional<engine::Level> adversaire) { return rang_d_adversaire(adversaire); }

std::string_view sans_blancs(std::string_view texte) {
    while (!texte.empty() && (texte.front() == ' ' || texte.front() == '\t')) texte.remove_prefix(1);
    while (!texte.empty() && (texte.back() == ' ' || texte.back() == '\t' || texte.back() == '\r')) texte.remove_suffix(1);
    return texte;
}

// The counts the text holds, or why it holds none.
std::optional<std::string> lire_comptes(std::string_view texte, std::array<Statistiques::Compte, Statistiques::nombre_de_comptes>& comptes) {
    std::vector<std::string_view> lignes;
    while (!texte.empty()) {
        const std::size_t fin = texte.find('\n');
        const std::string_view ligne = sans_blancs(texte.substr(0, fin));
        if (!ligne.empty() && ligne.front() != '#') lignes.push_back(ligne);
        texte.remove_prefix(fin == std::string_view::npos ? texte.size() : fin + 1);
    }
    // Blank lines and comments are already dropped, so the header must come first and « fin » last
    // of what remains. A lone header is its own last line and is reported as cut short.
    if (lignes.empty() || lignes.front() != entete) return "sa première ligne n'est pas « varlune-statistiques 1 »";
    if (lignes.back() != "fin") return "il est tronqué";
    std::array<bool, Statistiques::nombre_de_comptes> lus{};
    for (std::size_t n = 1; n + 1 < lignes.size(); ++n) {
        const std::string_view ligne = lignes[n];
        const std::size_t deux_points = ligne.find(':');
        std::size_t quel = 0;
        while (quel < Statistiques::nombre_de_comptes && Statistiques::nom_de_compte(quel) != ligne.substr(0, deux_points)) ++quel;
        if (deux_points == std::string_view::npos || quel == Statistiques::nombre_de_comptes || lus[quel])
            return "la ligne « " + std::string(ligne.substr(0, 40)) + " » n'est pas celle d'un adversaire";
        lus[quel] = true;
        std::string_view nombres = ligne.substr(deux_points + 1);
        // Each turn eats one number from the left: « 3 1 0 » gives 3 and leaves « 1 0 ». With
        // fewer than three, from_chars is given an empty text and fails.
        for (std::int64_t* nombre : {&comptes[quel].bleu, &comptes[quel].rouge, &comptes[quel].nuls}) {
            nombres = sans_blancs(nombres);
            const auto [fin, erreur] = std::from_chars(nombres.data(), nombres.data() + nombres.size(), *nombre);
            // A number must end at a blank or at the end of the line, so « 3x » is refused. The
            // end is tested first, since *fin may not be read there.
            if (erreur != std::errc() || *nombre < 0 || *nombre > plus_grand || (fin != nombres.data() + nombres.size() && *fin != ' ' && *fin != '\t'))
                return "les nombres de « " + std::string(Statistiques::nom_de_compte(quel)) + " » sont illisibles";
            nombres.remove_prefix(static_cast<std::size_t>(fin - nombres.data()));
        }
        if (!sans_blancs(nombres).empty()) return "les nombres de « " + std::string(Statistiques::nom_de_compte(quel)) + " » sont illisibles";
    }
    return std::nullopt;
}

}  // namespace

Statistiques::Statistiques(std::filesystem::path dossier, Journal journal)
    : chemin_(dossier.empty() ? std::filesystem::path() : dossier / "statistiques"), journal_(journal) {
    relire();
}

const Statistiques::Compte& Statistiques::compte(std::optional<engine::Level> adversaire) const {
    return comptes_[rang(adversaire)];
}

void Statistiques::relire() {
    // The counts in memory are then the only ones and must be left alone: compter_au_rang calls
    // this before each addition.
    if (chemin_.empty()) return;
    std::error_code erreur;
    if (!std::filesystem::exists(std::filesystem::symlink_status(chemin_, erreur))) {
        comptes_ = {};
        return;
    }
    const disque::Contenu contenu = disque::lire(chemin_, taille_maximale);
    // Read into a separate array, because lire_comptes may have filled some counts before it meets
    // a bad line.
    std::array<Compte, nombre_de_comptes> lus{};
    std::optional<std::string> raison = contenu.octets ? lire_comptes(*contenu.octets, lus) : contenu.raison;
    if (!raison) {
        comptes_ = lus;
        return;
    }
    comptes_ = {};
    const auto ailleurs = disque::mettre_de_cote(chemin_, ".illisible");
    journal_.noter("varlune: les statistiques " + chemin_.string() + " sont illisibles (" + *raison + ") : " +
                   (ailleurs ? "elles sont mises de côté dans " + ailleurs->string() + " et reprennent à zéro"
                             : std::string("elles reprennent à zéro")));
}

bool Statistiques::garder() {
    if (chemin_.empty()) return true;  // counted for this run only, as it was told
    std::string texte = std::string(entete) + "\n# adversaire: victoires du bleu, victoires du rouge, matchs nuls\n";
    for (std::size_t quel = 0; quel < nombre_de_comptes; ++quel)
        texte += std::string(nom_de_compte(quel)) + ": " + std::to_string(comptes_[quel].bleu) + " " +
                 std::to_string(comptes_[quel].rouge) + " " + std::to_string(comptes_[quel].nuls) + "\n";
    texte += "fin\n";
    const auto raison = disque::ecrire(chemin_, texte);
    if (raison) journal_.noter("varlune: impossible de garder les statistiques dans " + chemin_.string() + " : " + *raison);
    return !raison;
}

std::optional<disque::Verrou> Statistiques::verrouiller() {
    if (chemin_.empty()) return std::nullopt;
    std::string raison;
    // The lock has a file of its own beside the counts, as relire may move theirs aside while the
    // lock is held.
    std::optional<disque::Verrou> verrou = disque::Verrou::prendre(chemin_.parent_path() / ".statistiques.verrou", true, raison);
    if (!verrou)
        journal_.noter("varlune: les statistiques " + chemin_.string() + " ne peuvent être verrouillées (" + raison +
                       ") : elles sont comptées sans verrou");
    return verrou;
}

bool Statistiques::compter(std::optional<engine::Level> adversaire, Resultat resultat) {
    return compter_au_rang(rang(adversaire), resultat);
}

bool Statistiques::compter_en_reseau(Resultat resultat) { return compter_au_rang(rang_en_reseau, resultat); }

// Goes ahead even when no lock was had. The reread matters: with 5 in the file, two runs that each
// add one to what they remember would both write 6; reading again under the lock gives 6, then 7.
// The lock lasts until the return, after the counts are written.
bool Statistiques::compter_au_rang(std::size_t quel, Resultat resultat) {
    const std::optional<disque::Verrou> verrou = verrouiller();
    relire();
    Compte& compte = comptes_[quel];
    std::int64_t& nombre = resultat == Resultat::victoire_bleue   ? compte.bleu
                           : resultat == Resultat::victoire_rouge ? compte.rouge
                                                                  : compte.nuls;
    if (nombre < plus_grand) ++nombre;
    return garder();
}

// Writes zeros instead of removing the file. Nothing is read first, as the old counts are not
// wanted, and a failed write is told in the journal by garder.
void Statistiques::effacer() {
    const std::optional<disque::Verrou> verrou = verrouiller();
    comptes_ = {};
    (void)garder();
}
