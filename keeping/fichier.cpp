/*
 * Turns a game into the small text kept on disk and back, and decides which games may be kept. The
 * rules sit in defaut, which replays the moves on an empty board through jouer: ecrire refuses to
 * write a game it faults, and lire runs it on what it has parsed, so both directions hold to the
 * same rules. Reading goes from coarse to fine: size and encoding, then lines, header, closing
 * line, fields, values, and last the game as a whole. The first thing wrong ends the reading with
 * a reason in French.
 */
#include "keeping/fichier.h"

#include "keeping/adversaires.h"

#include <array>
#include <charconv>
#include <stdexcept>

#include "keeping/disque.h"

namespace fichier {

namespace {

constexpr std::string_view entete = "varlune-partie";
constexpr int version = 1;
constexpr int colonnes = 9, rangees = 7;

// The fields, in the order they are written.
enum Champ { adversaire, ouvre, trait, score_bleu, score_rouge, coups, retablir, nombre_de_champs };
// Indexed by Champ, so the two lists must stay in the same order: ecrire takes a field's name from
// here, and lire turns a name found here back into its Champ.
constexpr std::array<std::string_view, nombre_de_champs> noms = {"adversaire", "ouvre",  "trait",   "score-bleu",
                                                                 "score-rouge", "coups", "retablir"};

std::string nom_adversaire(const std::optional<engine::Level>& niveau) { return std::string(nom_d_adversaire(niveau)); }

const char* couleur(bool rouge) { return rouge ? "rouge" : "bleu"; }

// Columns count from 0 in memory and from 1 in the text: 3, 3, 4, 4 becomes 4455. Right only for
// columns 0 to 8, which ecrire makes sure of by calling defaut first.
std::string colonnes_en_chiffres(const std::vector<int>& suite) {
    std::string chiffres;
    for (int colonne : suite) chiffres += static_cast<char>('1' + colonne);
    return chiffres;
}

// Whether the bytes are UTF-8 text: no NUL, no other control character than tab, CR and LF, and
// every multi-byte sequence well formed (no overlong form, no surrogate, nothing past U+10FFFF).
bool texte_utf8(std::string_view octets) {
    for (std::size_t i = 0; i < octets.size();) {
        const auto c = static_cast<unsigned char>(octets[i]);
        if (c < 0x80) {
            if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F) return false;
            ++i;
            continue;
        }
        int suite = 0;
        std::uint32_t point = 0, plus_petit = 0;
        // The lead byte gives the number of bytes to follow, its own share of the code point's
        // bits, and the smallest code point that needs that length. A continuation byte met here,
        // 0x80 to 0xBF, fits none of the three patterns and is refused.
        if ((c & 0xE0) == 0xC0) suite = 1, point = c & 0x1F, plus_petit = 0x80;
        else if ((c & 0xF0) == 0xE0) suite = 2, point = c & 0x0F, plus_petit = 0x800;
        else if ((c & 0xF8) == 0xF0) suite = 3, point = c & 0x07, plus_petit = 0x10000;
        else return false;
        // The last byte of the sequence must exist before the loop reads it: a two-byte character
        // starting at byte 4 of a 5-byte text gives 4 + 1 >= 5 and is refused.
        if (i + static_cast<std::size_t>(suite) >= octets.size()) return false;
        for (int k = 1; k <= suite; ++k) {
            const auto octet = static_cast<unsigned char>(octets[i + static_cast<std::size_t>(k)]);
            if ((octet & 0xC0) != 0x80) return false;
            point = (point << 6) | (octet & 0x3F);
        }
        // Example: C3 A9 gives 3 << 6 | 0x29 = 0xE9, above 0x80, and passes; C0 80 gives 0, which
        // one byte would hold, and is refused.
        if (point < plus_petit || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return false;
        i += static_cast<std::size_t>(suite) + 1;
    }
    return true;
}

std::string_view sans_blancs(std::string_view texte) {
    const auto blanc = [](char c) { return c == ' ' || c == '\t'; };
    while (!texte.empty() && blanc(texte.front())) texte.remove_prefix(1);
    while (!texte.empty() && blanc(texte.back())) texte.remove_suffix(1);
    return texte;
}

// The character (its UTF-8 bytes) that starts at that byte of a valid UTF-8 text.
std::string_view caractere(std::string_view texte, std::size_t at) {
    const auto c = static_cast<unsigned char>(texte[at]);
    const std::size_t longueur = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : 4;
    return texte.substr(at, longueur);
}

// A text quoted in a reason, cut short when long.
std::string cite(std::string_view texte) {
    constexpr std::size_t longueur = 40;
    if (texte.size() <= longueur) return "« " + std::string(texte) + " »";
    // The text is longer than 40 bytes here, so texte[40] exists. If a two-byte character takes
    // bytes 39 and 40, byte 40 is a continuation byte, fin steps back to 39 and the whole
    // character is left out.
    std::size_t fin = longueur;
    while (fin > 0 && (static_cast<unsigned char>(texte[fin]) & 0xC0) == 0x80) --fin;  // not inside a character
    return "« " + std::string(texte.substr(0, fin)) + "… »";
}

std::string ligne(int numero) { return "ligne " + std::to_string(numero) + " : "; }

// Plays the moves on the position; the reason the first one that cannot be played fails, if one
// does. quoi names the moves in the reason ("le coup", "le coup à rétablir").
std::optional<std::string> jouer(engine::Position& position, bool& aligne, const std::vector<int>& suite,
                                 const char* quoi) {
    // position and aligne are the caller's and keep their state after the call, so a second list
    // can be played on from where the first ended.
    for (std::size_t n = 0; n < suite.size(); ++n) {
        const int colonne = suite[n];
        const std::string coup =
            std::string(quoi) + " n° " + std::to_string(n + 1) + ", colonne " + std::to_string(colonne + 1);
        if (colonne < 0 || colonne >= colonnes) return coup + ", est hors de la grille (colonnes 1 à 9)";
        // A move that makes four in a row is accepted and only sets aligne; it is the move after
        // it that is refused here. Whether the list may end that way is left to defaut.
        if (aligne) return coup + ", vient après un alignement de quatre pions : la partie était finie";
        if (!position.can_play(colonne)) return coup + ", va dans une colonne déjà pleine";
        aligne = position.wins(colonne);
        position.play(colonne);
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> defaut(const Partie& partie) {
    if (partie.score_bleu < 0 || partie.score_rouge < 0) return "un score est négatif";
    engine::Position position(engine::Size{colonnes, rangees});
    bool aligne = false;
    if (auto raison = jouer(position, aligne, partie.coups, "le coup")) return raison;
    if (aligne) return "le dernier coup aligne quatre pions : la partie est finie";
    if (position.full()) return "la grille est pleine : la partie est finie";
    // Goes on with the same position, so the moves to replay are judged on the board the moves
    // make.
    if (auto raison = jouer(position, aligne, partie.a_retablir, "le coup à rétablir")) return raison;
    if (aligne) return "le dernier coup à rétablir aligne quatre pions : la partie serait finie";
    if (position.full()) return "les coups à rétablir remplissent la grille : la partie serait finie";
    return std::nullopt;
}

std::vector<int> cases(const Partie& partie) {
    // Number of pieces in each column so far, carried from the moves into the moves to replay.
    // Columns 3, 3, 4, 4 land in cells 0*9+3+1 = 4, then 13, 5 and 14.
    std::array<int, colonnes> hauteurs{};
    std::vector<int> places;
    for (const std::vector<int>* suite : {&partie.coups, &partie.a_retablir})
        for (int colonne : *suite) places.push_back(hauteurs[static_cast<std::size_t>(colonne)]++ * colonnes + colonne + 1);
    return places;
}

std::string ecrire(const Partie& partie) {
    if (auto raison = defaut(partie)) throw std::invalid_argument("not a game to keep: " + *raison);
    std::string texte = std::string(entete) + " " + std::to_string(version) + "\n";
    texte += "# Les coups : les colonnes jouées depuis la grille vide, de 1 (à gauche) à 9.\n";
    const auto champ = [&](Champ quel, const std::string& valeur) {
        texte += std::string(noms[quel]) + ":" + (valeur.empty() ? "" : " ") + valeur + "\n";
    };
    champ(adversaire, nom_adversaire(partie.adversaire));
    champ(ouvre, couleur(partie.rouge_ouvre));
    champ(trait, couleur(partie.rouge_joue()));
    champ(score_bleu, std::to_string(partie.score_bleu));
    champ(score_rouge, std::to_string(partie.score_rouge));
    champ(coups, colonnes_en_chiffres(partie.coups));
    champ(retablir, colonnes_en_chiffres(partie.a_retablir));
    texte += "fin\n";
    return texte;
}

Lu lire(std::string_view texte) {
    const auto non = [](std::string raison) { return Lu{std::nullopt, std::move(raison)}; };
    if (texte.empty()) return non("le fichier est vide");
    if (texte.size() > taille_maximale)
        return non("le fichier est trop gros (" + std::to_string(texte.size()) + " octets, pour " +
                   std::to_string(taille_maximale) + " au plus)");
    // Done before any quoting: cite and caractere cut the text by its lead bytes and rely on this
    // check.
    if (!texte_utf8(texte)) return non("ce n'est pas un fichier texte : il contient des octets binaires");
    if (texte.substr(0, 3) == "\xEF\xBB\xBF") texte.remove_prefix(3);
    if (texte.find_first_not_of(" \t\r\n") == std::string_view::npos) return non("le fichier est vide");
    // A CR alone ends no line: a file made so would be one line, its header holding all the rest.
    for (std::size_t cr = texte.find('\r'); cr != std::string_view::npos; cr = texte.find('\r', cr + 1))
        if (cr + 1 == texte.size() || texte[cr + 1] != '\n')
            return non("ses lignes finissent par un retour chariot seul (CR) : ce programme lit les fins de ligne LF ou CR LF");

    // The lines, numbered from 1, each without its end.
    struct Ligne {
        int numero;
        std::string_view texte;
    };
    // Blank and comment lines are kept so that the numbers in the reasons match those a text
    // editor shows. The views point into the caller's text.
    std::vector<Ligne> lignes;
    for (int numero = 1; !texte.empty(); ++numero) {
        const std::size_t fin = texte.find('\n');
        std::string_view une = texte.substr(0, fin);
        if (!une.empty() && une.back() == '\r') une.remove_suffix(1);
        lignes.push_back({numero, une});
        texte.remove_prefix(fin == std::string_view::npos ? texte.size() : fin + 1);
    }

    // The first line: the format and its version.
    const std::string_view premiere = sans_blancs(lignes.front().texte);
    // The word must end there: « varlune-partie2 » is no game at all, while « varlune-partie 2 »
    // goes on to the version test and is reported as an unknown format.
    if (premiere.substr(0, entete.size()) != entete || (premiere.size() > entete.size() && premiere[entete.size()] != ' '))
        return non("ce n'est pas une partie de Varlune : sa première ligne n'est pas « varlune-partie 1 »");
    const std::string_view numero_de_version = sans_blancs(premiere.substr(entete.size()));
    if (numero_de_version.empty())
        return non("sa première ligne ne donne pas la version du format : « varlune-partie 1 » est attendu");
    if (numero_de_version != std::to_string(version))
        return non("le format " + cite(numero_de_version) + " est inconnu : ce programme lit le format 1");

    // A file cut short has lost its last line, and any line may be cut anywhere: that comes first.
    bool fini = false;
    for (std::size_t n = 1; n < lignes.size(); ++n) fini = fini || sans_blancs(lignes[n].texte) == "fin";
    if (!fini) return non("le fichier est tronqué : il manque sa dernière ligne, « fin »");

    // An unset value means the field was not met, an empty one that it was there with nothing
    // after the colon, as retablir is when there is no move to replay.
    std::array<std::optional<std::string_view>, nombre_de_champs> valeurs;
    std::array<int, nombre_de_champs> ou{};
    fini = false;
    for (std::size_t n = 1; n < lignes.size(); ++n) {
        const auto [numero, brute] = lignes[n];
        const std::string_view une = sans_blancs(brute);
        // Tested before fini, so blank lines and comments may still follow the closing line.
        if (une.empty() || une.front() == '#') continue;
        if (fini) return non(ligne(numero) + "du texte suit la ligne « fin »");
        if (une == "fin") {
            fini = true;
            continue;
        }
        const std::size_t deux_points = une.find(':');
        if (deux_points == std::string_view::npos)
            return non(ligne(numero) + cite(une) + " n'est pas de la forme « champ: valeur »");
        const std::string_view nom = sans_blancs(une.substr(0, deux_points));
        std::size_t quel = 0;
        while (quel < noms.size() && noms[quel] != nom) ++quel;
        if (quel == noms.size()) return non(ligne(numero) + "le champ " + cite(nom) + " est inconnu");
        if (valeurs[quel]) return non(ligne(numero) + "le champ " + cite(nom) + " est donné deux fois");
        valeurs[quel] = sans_blancs(une.substr(deux_points + 1));
        ou[quel] = numero;
    }
    for (std::size_t quel = 0; quel < noms.size(); ++quel)
        if (!valeurs[quel]) return non("il manque le champ « " + std::string(noms[quel]) + " »");

    Partie partie;
    // adversaire
    {
        const std::string_view valeur = *valeurs[adversaire];
        // Two levels of optional: the outer one is empty for an unknown name, the inner one for a
        // game between two people.
        const std::optional<std::optional<engine::Level>> nomme = adversaire_nomme(valeur);
        if (!nomme)
            return non(ligne(ou[adversaire]) + "l'adversaire " + cite(valeur) + " est inconnu (" +
                       noms_d_adversaires() + ")");
        partie.adversaire = *nomme;
    }
    // ouvre, trait
    bool rouge_joue = false;
    for (auto [quel, rouge] : {std::pair<Champ, bool*>{ouvre, &partie.rouge_ouvre}, {trait, &rouge_joue}}) {
        const std::string_view valeur = *valeurs[quel];
        if (valeur != "bleu" && valeur != "rouge")
            return non(ligne(ou[quel]) + cite(valeur) + " n'est ni « bleu » ni « rouge »");
        *rouge = valeur == "rouge";
    }
    // the scores
    for (auto [quel, score] : {std::pair<Champ, std::int64_t*>{score_bleu, &partie.score_bleu}, {score_rouge, &partie.score_rouge}}) {
        const std::string_view valeur = *valeurs[quel];
        // Digits are required first because from_chars takes a minus sign too. After that, only a
        // number too large for 64 bits can make it fail.
        const bool chiffres = !valeur.empty() && valeur.find_first_not_of("0123456789") == std::string_view::npos;
        if (!chiffres) return non(ligne(ou[quel]) + "le score " + cite(valeur) + " n'est pas un nombre entier positif");
        const auto [fin, erreur] = std::from_chars(valeur.data(), valeur.data() + valeur.size(), *score);
        if (erreur != std::errc() || fin != valeur.data() + valeur.size())
            return non(ligne(ou[quel]) + "le score " + cite(valeur) +
                       " dépasse le plus grand que le jeu compte, 9223372036854775807");
    }
    // the moves
    for (auto [quel, suite] : {std::pair<Champ, std::vector<int>*>{coups, &partie.coups}, {retablir, &partie.a_retablir}}) {
        const std::string_view valeur = *valeurs[quel];
        for (std::size_t n = 0; n < valeur.size(); ++n) {
            const char c = valeur[n];
            // Every byte before this one was a single digit, so n + 1 is the move's number. In «
            // 44é5 » move 3 is refused, and caractere quotes both bytes of the é.
            if (c < '1' || c > '9') {
                return non(ligne(ou[quel]) + "le coup n° " + std::to_string(n + 1) + ", " + cite(caractere(valeur, n)) +
                           ", n'est pas une colonne de la grille (1 à 9)");
            }
            suite->push_back(c - '1');
        }
    }
    if (auto raison = defaut(partie)) return non(*raison);
    // The trait line only serves as a cross-check: blue opening and three moves give false !=
    // true, so red is to move, and « trait: bleu » is refused.
    if (rouge_joue != partie.rouge_joue())
        return non(ligne(ou[trait]) + "le trait est donné au joueur " + couleur(rouge_joue) +
                   " alors que les coups le donnent au joueur " + couleur(partie.rouge_joue()));
    return {std::move(partie), {}};
}

Lu ouvrir(const std::filesystem::path& chemin) {
    disque::Contenu contenu = disque::lire(chemin, taille_maximale);
    if (!contenu.octets) return {std::nullopt, std::move(contenu.raison)};
    return lire(*contenu.octets);
}

// The text is made before the disk is touched, so a game that ecrire throws for leaves the file as
// it was.
std::optional<std::string> enregistrer(const std::filesystem::path& chemin, const Partie& partie) {
    return disque::ecrire(chemin, ecrire(partie));
}

}  // namespace fichier
