#include "window/choix.h"

#include "window/niveaux.h"

namespace {

// The settings' key of the opponent, and its value for two players (a level's is its name).
constexpr const char* cle_adversaire = "partie/adversaire";
// The settings' key of who opens a new game against the computer, and its two values.
constexpr const char* cle_ouvreur = "partie/ouvreur";
constexpr const char* ouvre_l_ordinateur = "ordinateur";
constexpr const char* ouvre_le_joueur = "joueur";
// The settings' key of the person's colour against the computer, and its two values.
constexpr const char* cle_couleur = "partie/couleur";
constexpr const char* couleur_rouge = "rouge";
constexpr const char* couleur_bleue = "bleu";

}  // namespace

Choix::Choix(toolkit::Form& form, const Menus& menus) : form_(form), menus_(menus) {
    adversaire_ = engine::level_named(form.readSetting(cle_adversaire));
    cocher_l_adversaire();
    const std::string ouvreur = form.readSetting(cle_ouvreur);
    if (ouvreur == ouvre_l_ordinateur || ouvreur == ouvre_le_joueur) ordinateur_ouvre_ = ouvreur == ouvre_l_ordinateur;
    if (ordinateur_ouvre_) form.checkMenuItem(*ordinateur_ouvre_ ? menus_.ordinateur_commence : menus_.vous_commencez);
    // The person's colour, blue until one is chosen, and then neither item bears the check mark.
    const std::string couleur = form.readSetting(cle_couleur);
    vous_rouge_ = couleur == couleur_rouge;
    if (couleur == couleur_rouge || couleur == couleur_bleue) form.checkMenuItem(vous_rouge_ ? menus_.vous_rouge : menus_.vous_bleu);
}

void Choix::adversaire(std::optional<engine::Level> niveau) {
    adversaire_ = niveau;
    cocher_l_adversaire();
    form_.writeSetting(cle_adversaire, nom_d_adversaire(niveau));
}

void Choix::ordinateur_ouvre(bool ordinateur) {
    ordinateur_ouvre_ = ordinateur;
    form_.checkMenuItem(ordinateur ? menus_.ordinateur_commence : menus_.vous_commencez);
    form_.writeSetting(cle_ouvreur, ordinateur ? ouvre_l_ordinateur : ouvre_le_joueur);
}

void Choix::vous_rouge(bool rouge) {
    vous_rouge_ = rouge;
    form_.checkMenuItem(rouge ? menus_.vous_rouge : menus_.vous_bleu);
    form_.writeSetting(cle_couleur, rouge ? couleur_rouge : couleur_bleue);
}

std::optional<bool> Choix::ouvreur_rouge() const {
    if (!adversaire_ || !ordinateur_ouvre_) return std::nullopt;
    return *ordinateur_ouvre_ == ordinateur_rouge();
}

void Choix::cocher(int item) { form_.checkMenuItem(item); }

void Choix::cocher_l_adversaire() {
    form_.checkMenuItem(adversaire_ ? menus_.niveaux[static_cast<std::size_t>(*adversaire_)] : menus_.deux_joueurs);
}
