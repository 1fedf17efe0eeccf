#include "window/moteur.h"

#include <array>
#include <cstdint>
#include <unordered_set>
#include <vector>

using namespace regles;

std::optional<engine::Position> position_de(const Plateau& plateau, bool rouge_a_jouer) {
    // Each column's pieces from the bottom up (red's true), and how many it holds.
    std::array<std::array<bool, rangees>, colonnes> piles{};
    std::array<int, colonnes> hauteurs{};
    int bleus = 0, rouges = 0;
    for (int index = 1; index <= cases; ++index) {  // row by row, from the bottom
        const toolkit::Colour couleur = plateau[index - 1];
        if (couleur != bleu && couleur != rouge) continue;
        const int c = colonne(index);
        if (rangee(index) != hauteurs[c]) return std::nullopt;  // above an empty cell
        piles[c][hauteurs[c]++] = couleur == rouge;
        ++(couleur == rouge ? rouges : bleus);
    }
    const int pions = bleus + rouges;
    if (pions == cases || bleus > rouges + 1 || rouges > bleus + 1) return std::nullopt;
    // Who opened: the player to move when both have as many pieces, the one with one more otherwise.
    if (bleus != rouges && rouge_a_jouer == (rouges > bleus)) return std::nullopt;
    const bool rouge_a_commence = bleus == rouges ? rouge_a_jouer : rouges > bleus;

    // An order of the columns, each played from the bottom up, in which the players alternate:
    // searched depth first, remembering the counts played in each column from which none goes on.
    std::array<int, colonnes> joues{};
    std::vector<int> ordre;
    ordre.reserve(pions);
    std::unordered_set<std::uint32_t> impasses;
    const auto chercher = [&](const auto& suite, bool rouge_joue) -> bool {
        if (static_cast<int>(ordre.size()) == pions) return true;
        std::uint32_t cle = 0;  // the counts played, in base rangees + 1
        for (int joue : joues) cle = cle * (rangees + 1) + static_cast<std::uint32_t>(joue);
        if (impasses.contains(cle)) return false;
        for (int c = 0; c < colonnes; ++c) {
            if (joues[c] == hauteurs[c] || piles[c][joues[c]] != rouge_joue) continue;
            ++joues[c];
            ordre.push_back(c);
            if (suite(suite, !rouge_joue)) return true;
            --joues[c];
            ordre.pop_back();
        }
        impasses.insert(cle);
        return false;
    };
    static_assert(colonnes * 3 <= 32 && rangees + 1 <= 8, "the counts played fit the key");
    if (!chercher(chercher, rouge_a_commence)) return std::nullopt;

    engine::Position position({colonnes, rangees});
    for (int c : ordre) position.play(c);
    if (position.has_four(position.current()) || position.has_four(position.current() ^ position.mask()))
        return std::nullopt;  // the game is over
    return position;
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
