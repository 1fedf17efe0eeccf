#include "window/moteur.h"

using namespace regles;

std::optional<engine::Position> position_de(const Plateau& plateau, bool rouge_a_jouer) {
    // Each cell's bit in the engine's bitboards: a column's cells from the bottom up, with the bit
    // above each column left empty.
    engine::Bits bleus = 0, rouges = 0;
    int nombre_de_bleus = 0, nombre_de_rouges = 0;
    for (int index = 1; index <= cases; ++index) {
        const toolkit::Colour couleur = plateau[index - 1];
        if (couleur != bleu && couleur != rouge) continue;
        const engine::Bits bit = engine::Bits{1} << (colonne(index) * (rangees + 1) + rangee(index));
        if (couleur == bleu) {
            bleus |= bit;
            ++nombre_de_bleus;
        } else {
            rouges |= bit;
            ++nombre_de_rouges;
        }
    }
    if (nombre_de_bleus + nombre_de_rouges == cases) return std::nullopt;
    // Who opened: the player to move when both have as many pieces, the one with one more otherwise.
    if (nombre_de_bleus != nombre_de_rouges && rouge_a_jouer == (nombre_de_rouges > nombre_de_bleus))
        return std::nullopt;
    const bool rouge_a_commence = nombre_de_bleus == nombre_de_rouges ? rouge_a_jouer : nombre_de_rouges > nombre_de_bleus;
    return rouge_a_commence ? engine::Position::from_pieces({colonnes, rangees}, rouges, bleus)
                            : engine::Position::from_pieces({colonnes, rangees}, bleus, rouges);
}

Moteur::~Moteur() { stop(); }

void Moteur::reglages(std::chrono::milliseconds budget, std::optional<std::uint64_t> graine) {
    budget_ = budget;
    graine_ = graine;
}

std::uint64_t Moteur::start(const engine::Position& position, engine::Level level, Reponse reponse) {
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
    return numero;
}

void Moteur::stop() {
    if (thinker_) thinker_->stop();
    ++numero_;
    reponse_ = nullptr;
}

void Moteur::stop(std::uint64_t numero) {
    if (reponse_ && numero == numero_) stop();
}

void Moteur::arrivee(std::uint64_t numero, int colonne) {
    if (numero != numero_ || !reponse_) return;
    // The answer may start the next search, which sets a new one: this one is taken out first.
    const Reponse reponse = std::move(reponse_);
    reponse_ = nullptr;
    ++numero_;
    reponse(colonne);
}
