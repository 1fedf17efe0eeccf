/*
 * Checks typed text by its form alone, without looking up any host. lire() cuts it into a name and
 * port digits, filling in the default port when none is typed, then puts both through the same
 * checks.
 */
#include "window/adresse.h"

#include <algorithm>

namespace adresse {

namespace {

bool chiffres(const std::string& texte) {
    return !texte.empty() && std::all_of(texte.begin(), texte.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Letters, digits, dots, dashes and colons (IPv6), and the zone of a link-local address after %.
bool nom_valide(const std::string& nom) {
    return !nom.empty() && nom.size() <= 253 && std::all_of(nom.begin(), nom.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
               c == ':' || c == '%' || c == '_';
    });
}

}  // namespace

std::optional<int> port(const std::string& texte) {
    // The length check keeps std::stoi from throwing on a number too large for int; leading zeros
    // count, so "04729" gives 4729 but "004729" is refused.
    if (!chiffres(texte) || texte.size() > 5) return std::nullopt;
    const int valeur = std::stoi(texte);
    if (valeur > 65535) return std::nullopt;
    return valeur;
}

std::optional<Hote> lire(const std::string& texte) {
    std::string nom = texte, reste;
    if (!texte.empty() && texte.front() == '[') {
        const std::size_t fin = texte.find(']');
        if (fin == std::string::npos) return std::nullopt;
        nom = texte.substr(1, fin - 1);
        reste = texte.substr(fin + 1);
        if (!reste.empty() && reste.front() != ':') return std::nullopt;
        // Drops the colon: "[::1]:80" leaves "80", while "[::1]:" leaves nothing, which port()
        // refuses.
        if (!reste.empty()) reste.erase(0, 1);
        else reste = std::to_string(port_par_defaut);
    } else if (std::count(texte.begin(), texte.end(), ':') == 1) {
        const std::size_t deux_points = texte.find(':');
        nom = texte.substr(0, deux_points);
        reste = texte.substr(deux_points + 1);
    } else {
        reste = std::to_string(port_par_defaut);  // a name, an IPv4 address, or an IPv6 one without a port
    }
    const std::optional<int> numero = port(reste);
    if (!nom_valide(nom) || !numero || *numero == 0) return std::nullopt;
    return Hote{nom, *numero};
}

bool code_valide(const std::string& code) { return code.size() == 6 && chiffres(code); }

}  // namespace adresse
