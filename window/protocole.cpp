/*
 * Translates between lines and messages, with the reader as the single judge of what is valid. A
 * line is split into words, its first words and their count choose the form, and each field is
 * checked before a builder makes the message. Writing formats the fields of the message's kind,
 * then sends the line back through the reader, so a change to the format has to be made on both
 * sides. Nothing is remembered between calls: whether a message comes at the right moment is for
 * the caller to decide.
 */
#include "window/protocole.h"

#include <stdexcept>
#include <vector>

namespace protocole {

namespace {

// These give the ranges of the fields: a column goes to 9 and a move's number to 9 * 7 = 63.
constexpr int colonnes = 9, rangees = 7;

// The words of the line, split at single spaces; nothing when the line is longer than allowed,
// holds anything but printable ASCII, or has an empty word (two spaces, one at either end).
std::optional<std::vector<std::string_view>> mots(std::string_view ligne) {
    if (ligne.empty() || ligne.size() > longueur_max) return std::nullopt;
    std::vector<std::string_view> faits;
    std::size_t debut = 0;
    // Goes one step past the end so that the last word is closed like the others. A word that ends
    // where it starts is empty: for "depart " the last step finds i and debut both at 7, and the
    // line is refused.
    for (std::size_t i = 0; i <= ligne.size(); ++i) {
        if (i == ligne.size() || ligne[i] == ' ') {
            if (i == debut) return std::nullopt;
            // The words are views into the caller's line and are valid only as long as it is;
            // lire_mots copies those a message keeps.
            faits.push_back(ligne.substr(debut, i - debut));
            debut = i + 1;
        } else if (ligne[i] < 0x21 || ligne[i] > 0x7e) {
            // Where char is signed, a byte above 0x7f is negative and is caught by the lower
            // bound; where it is unsigned, by the upper one.
            return std::nullopt;
        }
    }
    return faits;
}

// A whole number from 1 to plus, written without a sign or a leading zero.
std::optional<int> nombre(std::string_view mot, int plus) {
    // Three digits at most keep the value under 1000, so the sum below cannot overflow. Refusing a
    // leading zero refuses 0 itself too.
    if (mot.empty() || mot.size() > 3 || mot[0] == '0') return std::nullopt;
    int valeur = 0;
    for (char c : mot) {
        if (c < '0' || c > '9') return std::nullopt;
        valeur = valeur * 10 + (c - '0');
    }
    if (valeur > plus) return std::nullopt;
    return valeur;
}

bool hexadecimal(std::string_view mot, std::size_t longueur) {
    if (mot.size() != longueur) return false;
    for (char c : mot)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::optional<bool> oui_non(std::string_view mot) {
    if (mot == "oui") return true;
    if (mot == "non") return false;
    return std::nullopt;
}

// Needs at least one word, which mots guarantees. The count is tested before any later word is
// read, and it is exact for each form, so a line with a word too many is no message.
std::optional<Message> lire_mots(const std::vector<std::string_view>& m) {
    const std::size_t n = m.size();
    if (m[0] == "varlune" && n >= 3) {
        // Versions other than the current one are read as well, so that the caller can tell
        // another version from a malformed line.
        const auto v = nombre(m[1], 999);
        if (!v) return std::nullopt;
        if (m[2] == "defi" && n == 4 && hexadecimal(m[3], longueur_defi)) {
            Message fait = defi(std::string(m[3]));
            // The builder put in version_courante; without this line a greeting of version 2 would
            // read as version 1.
            fait.version = *v;
            return fait;
        }
        if (m[2] == "preuve" && n == 5 && hexadecimal(m[3], longueur_preuve) &&
            hexadecimal(m[4], longueur_defi)) {
            Message fait = preuve(std::string(m[3]), std::string(m[4]));
            fait.version = *v;
            return fait;
        }
        return std::nullopt;
    }
    if (m[0] == "bienvenue" && n == 2 && hexadecimal(m[1], longueur_preuve))
        return bienvenue(std::string(m[1]));
    if (m[0] == "refus" && n == 2) {
        if (m[1] == "code") return refus(Refus::code);
        if (m[1] == "version") return refus(Refus::version);
        if (m[1] == "occupe") return refus(Refus::occupe);
        return std::nullopt;
    }
    if (m[0] == "coup" && n == 4) {
        const auto numero = nombre(m[1], colonnes * rangees);
        const auto colonne = nombre(m[2], colonnes);
        // The check has to hold as many pieces as the move's number: "coup 2 3 /b/r//////" passes
        // with its two pieces, and the same board under number 3 does not.
        if (!numero || !colonne || !controle_valide(m[3], *numero)) return std::nullopt;
        return coup(*numero, *colonne, std::string(m[3]));
    }
    if (m[0] == "demande" && n == 2 && m[1] == "nouvelle") return demande(Demande::nouvelle);
    if (m[0] == "demande" && n == 3 && m[1] == "annuler") {
        const auto numero = nombre(m[2], colonnes * rangees);
        if (!numero) return std::nullopt;
        return demande(Demande::annuler, *numero);
    }
    if (m[0] == "reponse" && n == 3 && m[1] == "nouvelle") {
        const auto oui = oui_non(m[2]);
        if (!oui) return std::nullopt;
        return reponse(Demande::nouvelle, *oui);
    }
    if (m[0] == "reponse" && n == 4 && m[1] == "annuler") {
        const auto numero = nombre(m[2], colonnes * rangees);
        const auto oui = oui_non(m[3]);
        if (!numero || !oui) return std::nullopt;
        return reponse(Demande::annuler, *oui, *numero);
    }
    if (m[0] == "depart" && n == 1) return depart();
    if (m[0] == "veille" && n == 1) return veille();
    return std::nullopt;
}

const char* mot(Refus pourquoi) {
    switch (pourquoi) {
        case Refus::code: return "code";
        case Refus::version: return "version";
        case Refus::occupe: return "occupe";
    }
    throw std::invalid_argument("protocole: refus inconnu");
}

}  // namespace

// Walks the text once, counting columns by their separators. For "/b/r//////" the eight slashes
// bring colonne to 8, the last column, and pieces to 2, so only numero 2 is accepted.
bool controle_valide(std::string_view controle, int numero) {
    int colonne = 0, hauteur = 0, pieces = 0;
    for (char c : controle) {
        if (c == '/') {
            // A ninth slash would open a tenth column.
            if (++colonne == colonnes) return false;
            hauteur = 0;
        } else if (c == 'b' || c == 'r') {
            if (++hauteur > rangees) return false;
            ++pieces;
        } else {
            return false;
        }
    }
    // The column test also refuses a text with too few slashes, the empty one included.
    return colonne == colonnes - 1 && pieces == numero;
}

std::optional<Message> lire(std::string_view ligne) {
    const auto m = mots(ligne);
    if (!m) return std::nullopt;
    return lire_mots(*m);
}

std::string ecrire(const Message& message) {
    std::string ligne;
    const std::string numero = std::to_string(message.numero);
    switch (message.genre) {
        case Genre::defi:
            ligne = "varlune " + std::to_string(message.version) + " defi " + message.defi;
            break;
        case Genre::preuve:
            ligne = "varlune " + std::to_string(message.version) + " preuve " + message.preuve + " " +
                    message.defi;
            break;
        case Genre::bienvenue: ligne = "bienvenue " + message.preuve; break;
        case Genre::refus: ligne = std::string("refus ") + mot(message.refus); break;
        case Genre::coup:
            ligne = "coup " + numero + " " + std::to_string(message.colonne) + " " + message.controle;
            break;
        case Genre::demande:
            // A new game's request is written without its number, so one that carries a number
            // other than 0 fails the comparison below.
            ligne = message.demande == Demande::nouvelle ? "demande nouvelle" : "demande annuler " + numero;
            break;
        case Genre::reponse:
            ligne = std::string(message.demande == Demande::nouvelle ? "reponse nouvelle " : "reponse annuler " + numero + " ") +
                    (message.oui ? "oui" : "non");
            break;
        case Genre::depart: ligne = "depart"; break;
        case Genre::veille: ligne = "veille"; break;
    }
    // What is written must read back as the same message: a field out of its range does not.
    const auto relu = lire(ligne);
    // Comparing whole messages also catches a field set that the kind does not write, as it comes
    // back at its default. A move in column 10 fails earlier: its line is not read at all.
    if (!relu || !(*relu == message)) throw std::invalid_argument("protocole: message mal formé : " + ligne);
    return ligne;
}

// Like the other builders, it checks nothing and leaves unused fields at their defaults; a wrong
// length shows up only when ecrire throws.
Message defi(std::string nonce) {
    Message m;
    m.genre = Genre::defi;
    m.version = version_courante;
    m.defi = std::move(nonce);
    return m;
}

Message preuve(std::string mac, std::string nonce) {
    Message m;
    m.genre = Genre::preuve;
    m.version = version_courante;
    m.preuve = std::move(mac);
    m.defi = std::move(nonce);
    return m;
}

Message bienvenue(std::string mac) {
    Message m;
    m.genre = Genre::bienvenue;
    m.preuve = std::move(mac);
    return m;
}

Message refus(Refus pourquoi) {
    Message m;
    m.genre = Genre::refus;
    m.refus = pourquoi;
    return m;
}

Message coup(int numero, int colonne, std::string controle) {
    Message m;
    m.genre = Genre::coup;
    m.numero = numero;
    m.colonne = colonne;
    m.controle = std::move(controle);
    return m;
}

Message demande(Demande quoi, int numero) {
    Message m;
    m.genre = Genre::demande;
    m.demande = quoi;
    m.numero = numero;
    return m;
}

Message reponse(Demande quoi, bool oui, int numero) {
    Message m;
    m.genre = Genre::reponse;
    m.demande = quoi;
    m.oui = oui;
    m.numero = numero;
    return m;
}

Message depart() {
    Message m;
    m.genre = Genre::depart;
    return m;
}

Message veille() {
    Message m;
    m.genre = Genre::veille;
    return m;
}

}  // namespace protocole
