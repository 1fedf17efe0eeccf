#include "window/moteur.h"

#include <array>
#include <string>
#include <string_view>

using namespace regles;

std::optional<engine::Position> position_de(const varlune& jeu) {
    std::array<std::string, rangees> lignes;
    int bleus = 0, rouges = 0;
    for (int index = 1; index <= cases; ++index) {
        const toolkit::Colour couleur = jeu.grille(index).BackColor();
        bleus += couleur == bleu;
        rouges += couleur == rouge;
        lignes[rangees - 1 - rangee(index)] += couleur == bleu ? 'B' : couleur == rouge ? 'R' : '.';
    }
    if (bleus + rouges == cases) return std::nullopt;
    // Who opened the game: the player to move when both have as many pieces, the one with one
    // more otherwise.
    const bool rouge_a_commence = bleus == rouges ? jeu.tour : rouges > bleus;
    const bool rouge_joue = bleus == rouges ? rouge_a_commence : !rouge_a_commence;
    if (rouge_joue != jeu.tour) return std::nullopt;
    std::array<std::string_view, rangees> vues;
    for (int ligne = 0; ligne < rangees; ++ligne) vues[ligne] = lignes[ligne];
    return engine::Position::from_rows({colonnes, rangees}, vues, rouge_a_commence ? 'R' : 'B',
                                       rouge_a_commence ? 'B' : 'R');
}

Moteur::~Moteur() { stop(); }

void Moteur::reglages(std::chrono::milliseconds budget, std::optional<std::uint64_t> graine) {
    budget_ = budget;
    graine_ = graine;
}

void Moteur::start(const engine::Position& position, engine::Level level, Reponse reponse) {
    stop();
    if (!thinker_) thinker_ = std::make_unique<engine::Thinker>();
    reponse_ = std::move(reponse);
    const std::uint64_t numero = numero_;
    thinker_->start(position, {level, budget_, graine_},
                    [&form = form_, moi = std::weak_ptr(moi_), numero](const engine::Choice& choix) {
                        // On the search's thread: only the window's post() is safe here.
                        form.post([moi, numero, colonne = choix.column] {
                            if (auto vivant = moi.lock()) (*vivant)->arrivee(numero, colonne);
                        });
                    });
}

void Moteur::stop() {
    if (thinker_) thinker_->stop();
    ++numero_;
    reponse_ = nullptr;
}

void Moteur::arrivee(std::uint64_t numero, int colonne) {
    if (numero != numero_ || !reponse_) return;
    // The answer may start the next search, which sets a new one: this one is taken out first.
    const Reponse reponse = std::move(reponse_);
    reponse_ = nullptr;
    ++numero_;
    reponse(colonne);
}
