/*
 * Runs the dialogs that set up a game between two machines and returns the player's choice,
 * without touching the network. demander() shows the games found, then asks for what is missing:
 * an address unless a listed game was picked, and the code in both cases. Closing any of these
 * dialogs gives up the whole choice. annoncer() shows a host what the other player has to type.
 */
#include "window/invitation.h"

namespace invitation {

namespace {

// At most three games found get a button of their own.
constexpr std::size_t boutons_de_parties = 3;

// A name from the network, as a button shows it: short, its & shown as such.
std::string bouton(const std::string& nom) {
    // Shortened before the & are doubled, so the cut cannot fall inside a pair: "A&B" becomes
    // "A&&B".
    std::string court = nom.substr(0, 40), fait;
    for (char c : court) fait += c == '&' ? std::string("&&") : std::string(1, c);
    return "Rejoindre « " + fait + " »";
}

// Asks until the text is valid or the player cancels.
template <class Lire>
auto demander_jusqu_a(toolkit::Form& form, const char* question, const std::string& refus, Lire lire)
    -> decltype(lire(std::string())) {
    // Holds the refused text, offered again so that the player corrects it instead of retyping it.
    std::string propose;
    for (;;) {
        const std::optional<std::string> tape = form.askText(titre, question, propose);
        if (!tape) return std::nullopt;
        // lire returns an empty optional for invalid text, so an empty result of the whole
        // function can only mean a cancel.
        if (auto lu = lire(*tape)) return lu;
        form.MsgBox(refus, toolkit::box::exclamation, titre);
        propose = *tape;
    }
}

}  // namespace

std::optional<Choix> demander(toolkit::Form& form, const std::vector<toolkit::HostedGame>& trouvees) {
    toolkit::Table table{titre,
                         trouvees.empty() ? "Aucune partie n'a été trouvée sur le réseau local. « Rejoindre une "
                                            "partie » en rejoint une à l'adresse donnée par l'hôte."
                                          : "Les parties hébergées sur le réseau local :",
                         {"Partie", "Adresse", "Port"},
                         {}};
    std::vector<std::string> actions{"&Héberger une partie", "&Rejoindre une partie…"};
    for (const toolkit::HostedGame& partie : trouvees) {
        table.rows.push_back({partie.name, partie.address, std::to_string(partie.port)});
        // Every game has its row, but only the first three a button: five games give five rows and
        // five buttons, the two fixed ones included. The others are joined by typing the address
        // in their row.
        if (actions.size() < 2 + boutons_de_parties) actions.push_back(bouton(partie.name));
    }
    const int action = form.showTable(table, actions);
    if (action < 0) return std::nullopt;
    Choix choix;
    if (action == 0) {
        // A host needs no address or code here, so those fields keep their initial values.
        choix.heberger = true;
        return choix;
    }
    if (action == 1) {
        const auto hote = demander_jusqu_a(
            form, "L'adresse de l'hôte (et son port, s'il n'est pas 4729) :",
            "Ce n'est pas une adresse : une adresse IPv4 (192.0.2.7) ou IPv6, ou le nom d'une machine, "
            "suivi s'il le faut de deux-points et du port (192.0.2.7:4729, [2001:db8::7]:4729).",
            [](const std::string& texte) { return adresse::lire(texte); });
        if (!hote) return std::nullopt;
        choix.hote = *hote;
    } else {
        // Buttons follow the order of trouvees after the two fixed ones: action 3 is trouvees[1].
        const toolkit::HostedGame& partie = trouvees[static_cast<std::size_t>(action - 2)];
        choix.hote = {partie.address, partie.port};
    }
    const auto code = demander_jusqu_a(form, "Le code à six chiffres que l'hôte montre :",
                                       "Le code est fait de six chiffres.", [](const std::string& texte) {
                                           // The code stays a text, as a number would lose its
                                           // leading zeros: "004217" is kept whole.
                                           return adresse::code_valide(texte) ? std::optional<std::string>(texte)
                                                                              : std::nullopt;
                                       });
    if (!code) return std::nullopt;
    choix.code = *code;
    return choix;
}

void annoncer(toolkit::Form& form, const std::vector<std::string>& adresses, int port, const std::string& code) {
    std::string liste;
    // The separator goes before each address but the first, so none trails at the end.
    for (const std::string& a : adresses) liste += (liste.empty() ? "" : ", ") + a;
    form.MsgBox("En attente d'un adversaire.\n\nAdresses : " + liste + "\nPort : " + std::to_string(port) +
                    "\nCode : " + code +
                    "\n\nL'autre joueur choisit « Jouer en réseau… » puis « Rejoindre une partie », et donne une "
                    "de ces adresses et ce code.",
                toolkit::box::information, titre);
}

}  // namespace invitation
